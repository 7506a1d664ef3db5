#pragma once
// Polled controls: a keyboard key together with an optional joystick input, with one edge
// state per virtual key.

#include <cstdint>

// Joystick codes: 1 to 6 name joystick 1's buttons, 20 to 23 its stick directions; JOY_NONE
// (and any other value) means no joystick input.
constexpr int JOY_NONE = -1;
constexpr int DIR_RIGHT = 20;
constexpr int DIR_LEFT = 21;
constexpr int DIR_UP = 22;
constexpr int DIR_DOWN = 23;
// The controller's Back (Select) button, which game buttons 1..6 never are.
constexpr int JOY_PAD_BACK = 30;

// What key_state adds up: 0 up, 1 held, 11 pressed just now, 20 released just now. Test
// result / 10 == 1 for a press, result / 10 == 2 for a release, result % 10 == 1 for down.
constexpr int KS_HELD = 1;
constexpr int KS_PRESSED = 10;
constexpr int KS_RELEASED = 20;

// 1 when the control on that virtual key was last seen down. All start held, so that a key
// held through start-up is not taken as a fresh press.
extern int32_t key_held[256];
void mark_all_keys_held();

// The state of the control (virtual key 0..255, joystick code); updates the key's edge
// state, so a second query of the same key in one pass gives 1 where the first gave 11, and
// 0 where the first gave 20. A key outside 0..255 reads as up.
int key_state(int key, int joy_code);

// Whether key_state(key, joy_code) would now report a press or a release: the control is down
// while last seen up, or up while last seen down. Moves no edge. A key outside 0..255: false.
bool key_edge_waiting(int key, int joy_code);

// 1 while the direction (DIR_*) is held on the arrow keys or the stick, else 0; no edge
// state.
int dir_held(int direction);
