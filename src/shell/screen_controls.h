#pragma once
// The menu controls every screen reads, as "pressed just now" tests. Each call queries the
// key once, so it changes that key's edge state.
#include <initializer_list>

#include "input/bindings.h"
#include "input/key_results.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"

// A control as key_state reads it: a virtual key with its joystick input.
struct MenuControl {
    int key;
    int joy_code;
};

inline constexpr MenuControl MENU_DOWN{VK_DOWN, DIR_DOWN};
inline constexpr MenuControl MENU_UP{VK_UP, DIR_UP};
inline constexpr MenuControl MENU_LEFT{VK_LEFT, DIR_LEFT};
inline constexpr MenuControl MENU_RIGHT{VK_RIGHT, DIR_RIGHT};
inline constexpr MenuControl MENU_ESCAPE{VK_ESCAPE, JOY_NONE};
// F1, or the gamepad's Back (Select) button: opens the options screen, and leaves it.
inline constexpr MenuControl MENU_OPTIONS{VK_F1, JOY_PAD_BACK};
// The fire binding confirms.
inline MenuControl menu_confirm() { return {key_bindings[BIND_Z].key, key_bindings[BIND_Z].joy_code}; }

inline bool control_pressed(MenuControl control) { return key_pressed(key_state(control.key, control.joy_code)); }

inline bool confirm_pressed() { return control_pressed(menu_confirm()); }
inline bool down_pressed() { return control_pressed(MENU_DOWN); }
inline bool up_pressed() { return control_pressed(MENU_UP); }
inline bool escape_pressed() { return control_pressed(MENU_ESCAPE); }
inline bool options_key_pressed() { return control_pressed(MENU_OPTIONS); }
inline bool left_pressed() { return control_pressed(MENU_LEFT); }
inline bool right_pressed() { return control_pressed(MENU_RIGHT); }

// Whether none of the controls has a press or a release waiting for its next query: reading
// them all again would change no edge state and report no press.
inline bool controls_settled(std::initializer_list<MenuControl> controls)
{
    for (const MenuControl& control : controls)
        if (key_edge_waiting(control.key, control.joy_code)) return false;
    return true;
}
