#pragma once
// Names of keyboard positions and gamepad buttons, as the settings file spells them: SDL's
// scancode names ("Z", "Left", "Space", "F1") and SDL's game controller button names ("a",
// "leftshoulder", "back"). Numbers are SDL's scancodes and controller buttons on both backends;
// the headless backend knows the keys its scripts can press and every button.

namespace platform {

// -1 for a name that is not known.
int scancode_from_name(const char* name);
int pad_button_from_name(const char* name);

// "" for a number that has no name.
const char* scancode_name(int scancode);
const char* pad_button_name(int button);

// The controller buttons the game knows (SDL's a .. dpright).
inline constexpr int PAD_BUTTON_COUNT = 15;

}  // namespace platform
