// Joystick 1: the stick as one of three positions per axis, and six buttons.
#include "input/joystick.h"

#include "platform/joystick.h"

int32_t joy_dir_x = 0;
int32_t joy_dir_y = 0;
int32_t joy_buttons[6];
uint32_t joy_pad_buttons = 0;
int32_t joy_rest_x = 0;
int32_t joy_rest_y = 0;

// Whether the resting position came from a real reading. A pad plugged in after start-up
// gives its first reading as the resting position instead: measured against (0, 0) every
// stick position would count as pushed right and down.
static bool rest_known = false;

void joystick_init()
{
    platform::joystick_config_changed();
    platform::JoystickState state;
    if (platform::joystick_read(state)) {
        joy_rest_x = static_cast<int32_t>(state.x);
        joy_rest_y = static_cast<int32_t>(state.y);
        rest_known = true;
    } else {
        joy_rest_x = 0;
        joy_rest_y = 0;
        rest_known = false;
    }
}

// -1 at or below half the resting value, +1 at or beyond one and a half times it.
static int32_t axis_direction(int32_t value, int32_t rest)
{
    if (value <= rest / 2) return -1;
    if (value >= rest + rest / 2) return 1;
    return 0;
}

void poll_joystick()
{
    platform::JoystickState state;
    if (!platform::joystick_read(state)) {
        // The stick keeps its last direction; the buttons count as up at once.
        for (int32_t& button : joy_buttons) button = 0;
        joy_pad_buttons = 0;
        return;
    }
    if (!rest_known) {
        joy_rest_x = static_cast<int32_t>(state.x);
        joy_rest_y = static_cast<int32_t>(state.y);
        rest_known = true;
    }
    joy_dir_x = axis_direction(static_cast<int32_t>(state.x), joy_rest_x);
    joy_dir_y = axis_direction(static_cast<int32_t>(state.y), joy_rest_y);
    for (int n = 0; n < 6; ++n) joy_buttons[n] = (state.buttons >> n & 1u) != 0 ? 1 : 0;
    joy_pad_buttons = state.pad_buttons;
}
