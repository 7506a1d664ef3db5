#pragma once
// The game's window procedure. The handle itself is core/window_handle.h.

#include <cstdint>

#include "core/window_handle.h"

// The window procedure: seeds the random generator and tests F10 on creation, shuts the game
// down on close, restores the surfaces when the game is switched back to, swallows key
// messages (the keyboard is polled) and loops the music on the sequencer's notification.
intptr_t window_proc(uint32_t code, uintptr_t wparam, intptr_t lparam);
