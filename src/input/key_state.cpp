// Edge detection over polled keys: the edge state belongs to the virtual key, so every query
// of a key moves it, whoever asks.
#include "input/key_state.h"

#include "input/joystick.h"
#include "input/virtual_keys.h"
#include "platform/keyboard.h"

int32_t key_held[256];

void mark_all_keys_held()
{
    for (int32_t& held : key_held) held = 1;
}

static bool joystick_down(int joy_code)
{
    switch (joy_code) {
    case DIR_RIGHT: return joy_dir_x == 1;
    case DIR_LEFT: return joy_dir_x == -1;
    case DIR_UP: return joy_dir_y == -1;
    case DIR_DOWN: return joy_dir_y == 1;
    case JOY_PAD_BACK: return (joy_pad_buttons >> PAD_BUTTON_BACK & 1u) != 0;
    default: return joy_code >= 1 && joy_code <= 6 && joy_buttons[joy_code - 1] != 0;
    }
}

static bool key_down(int key)
{
    return platform::get_key_state(key) < 0;
}

static bool control_down(int key, int joy_code)
{
    return key_down(key) || joystick_down(joy_code);
}

int key_state(int key, int joy_code)
{
    if (key < 0 || key > 255) return 0;
    int result = 0;
    const bool down = control_down(key, joy_code);
    if (down && key_held[key] == 0) {
        key_held[key] = 1;
        result += KS_PRESSED;
    }
    if (!down && key_held[key] == 1) {
        key_held[key] = 0;
        result += KS_RELEASED;
    }
    if (key_held[key] == 1) result += KS_HELD;
    return result;
}

bool key_edge_waiting(int key, int joy_code)
{
    if (key < 0 || key > 255) return false;
    return control_down(key, joy_code) != (key_held[key] == 1);
}

int dir_held(int direction)
{
    switch (direction) {
    case DIR_RIGHT: return joy_dir_x == 1 || key_down(VK_RIGHT) ? 1 : 0;
    case DIR_LEFT: return joy_dir_x == -1 || key_down(VK_LEFT) ? 1 : 0;
    case DIR_UP: return joy_dir_y == -1 || key_down(VK_UP) ? 1 : 0;
    case DIR_DOWN: return joy_dir_y == 1 || key_down(VK_DOWN) ? 1 : 0;
    default: return 0;
    }
}
