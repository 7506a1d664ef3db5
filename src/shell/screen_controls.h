#pragma once
// The menu controls every screen reads, as "pressed just now" tests. Each call queries the
// key once, so it changes that key's edge state.
#include "input/bindings.h"
#include "input/key_results.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"

inline bool confirm_pressed() { return key_pressed(binding_state(BIND_Z)); }
inline bool down_pressed() { return key_pressed(key_state(VK_DOWN, DIR_DOWN)); }
inline bool up_pressed() { return key_pressed(key_state(VK_UP, DIR_UP)); }
inline bool escape_pressed() { return key_pressed(key_state(VK_ESCAPE, JOY_NONE)); }
// F1, or the gamepad's Back (Select) button: opens the options screen, and leaves it.
inline bool options_key_pressed() { return key_pressed(key_state(VK_F1, JOY_PAD_BACK)); }
inline bool left_pressed() { return key_pressed(key_state(VK_LEFT, DIR_LEFT)); }
inline bool right_pressed() { return key_pressed(key_state(VK_RIGHT, DIR_RIGHT)); }
