// The window handle and posting to the window's queue.
#include "core/window_handle.h"

#include "platform/window.h"

WindowHandle hwnd_main = 0;

void post_window_message(WindowHandle window, uint32_t code, uintptr_t wparam, intptr_t lparam)
{
    if (window == 0) return;
    platform::post_message(code, wparam, lparam);
}
