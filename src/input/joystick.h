#pragma once
// Joystick 1, read once per main-loop pass so that every query of a pass sees the same
// state.

#include <cstdint>

// Stick direction, each -1, 0 or +1 (X: -1 left; Y: -1 up), and buttons 1 to 6
// (joy_buttons[n - 1]), 1 while down.
extern int32_t joy_dir_x;
extern int32_t joy_dir_y;
extern int32_t joy_buttons[6];
// Every button of a game controller, by SDL's numbers (platform/key_names.h), bit b for
// button b down: the options screen asks for a button with it. 0 without a controller.
extern uint32_t joy_pad_buttons;
// The controller button that opens the options screen from the title (Back, or Select).
constexpr int PAD_BUTTON_BACK = 4;

// The stick's resting position, taken at start-up.
extern int32_t joy_rest_x;
extern int32_t joy_rest_y;

// Looks for the joystick and records its resting position (0, 0 when it cannot be read).
void joystick_init();

// Reads the stick and buttons. A failed read leaves the stick direction as it was and lets
// every button up. The stick counts once it has travelled half-way from rest towards an end.
void poll_joystick();
