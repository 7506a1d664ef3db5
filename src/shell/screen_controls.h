#pragma once
// The menu controls every screen reads, as "pressed just now" tests. Each call queries the
// key once, so it changes that key's edge state.
#include "input/bindings.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"

inline bool pressed_now(int state) { return state / 10 == 1; }
inline bool confirm_pressed() { return pressed_now(binding_state(BIND_Z)); }
inline bool down_pressed() { return pressed_now(key_state(VK_DOWN, DIR_DOWN)); }
inline bool up_pressed() { return pressed_now(key_state(VK_UP, DIR_UP)); }
inline bool escape_pressed() { return pressed_now(key_state(VK_ESCAPE, JOY_NONE)); }
