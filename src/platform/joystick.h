#pragma once
// Joystick 1: two axes of 0..65535 (32767 at rest) and six buttons.

#include <cstdint>

namespace platform {

struct JoystickState {
    std::uint32_t x = 32767;
    std::uint32_t y = 32767;
    std::uint32_t buttons = 0;  // bit n-1: button n down
    // Every button of a game controller by its own number (bit b: SDL's controller button b,
    // platform/key_names.h), whatever game button it gives; 0 on a plain joystick.
    std::uint32_t pad_buttons = 0;
};

// The controller buttons (SDL's numbers) that give game buttons 1..6.
void set_controller_buttons(const int (&buttons)[6]);

// Reads joystick 1. Returns false when there is none (or it stopped answering); out is
// left alone then.
bool joystick_read(JoystickState& out);

// Looks for newly attached or removed controllers.
void joystick_config_changed();

}  // namespace platform
