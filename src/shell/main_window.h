#pragma once
// The game's one window: its handle and its window procedure.

#include <cstdint>

// A window handle; 0 means no window. The game has exactly one window.
using WindowHandle = int32_t;

// The game's window from its creation (start-up step 5) until shutdown destroys it.
extern WindowHandle hwnd_main;

// Appends a message to the window's queue (as PostMessage). Safe from any thread. Does
// nothing when window is 0.
void post_window_message(WindowHandle window, uint32_t code, uintptr_t wparam, intptr_t lparam);

// The window procedure: seeds the random generator and tests F10 on creation, shuts the game
// down on close, restores the surfaces when the game is switched back to, swallows key
// messages (the keyboard is polled) and loops the music on the sequencer's notification.
intptr_t window_proc(uint32_t code, uintptr_t wparam, intptr_t lparam);
