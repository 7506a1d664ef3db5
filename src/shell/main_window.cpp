// The window procedure. The window is only a frame for the display and a message queue: the
// keyboard is polled, so key messages are swallowed here.
#include "shell/main_window.h"

#include "audio/music.h"
#include "core/random.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "shell/shutdown.h"

intptr_t window_proc(uint32_t code, uintptr_t wparam, intptr_t lparam)
{
    switch (code) {
    case platform::WM_CREATE:
        random_seed(static_cast<uint32_t>(platform::calendar_seconds()));
        // Holding F10 while the game starts selects page flipping for the whole run.
        if (platform::get_key_state(platform::VK_F10) < 0) page_flip_mode = 1;
        return platform::def_window_proc(code, wparam, lparam);
    case platform::WM_DESTROY:
        platform::post_quit_message(0);
        return 1;
    case platform::WM_CLOSE:
        // A close that was already queued when the first one shut the game down finds no
        // window left and does nothing.
        if (hwnd_main != 0) shutdown_game();
        return 1;
    case platform::WM_ACTIVATEAPP:
        // Activation can come while the window is being created, before the display exists.
        if (wparam != 0 && platform::display_exists()) {
            restore_surfaces();
            load_fixed_bitmaps();
            return 1;
        }
        return platform::def_window_proc(code, wparam, lparam);
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
        return 1;
    case platform::MM_MCINOTIFY:
        music_notified(wparam);
        return platform::def_window_proc(code, wparam, lparam);
    default:
        return platform::def_window_proc(code, wparam, lparam);
    }
}
