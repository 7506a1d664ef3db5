#pragma once
// The game's one window as the rest of the game refers to it: its handle and its queue.

#include <cstdint>

// A window handle; 0 means no window. The game has exactly one window.
using WindowHandle = int32_t;

// The game's window, from the moment start-up creates it until shutdown destroys it.
extern WindowHandle hwnd_main;

// Appends a message to the window's queue (as PostMessage). Safe from any thread. Does
// nothing when window is 0.
void post_window_message(WindowHandle window, uint32_t code, uintptr_t wparam, intptr_t lparam);
