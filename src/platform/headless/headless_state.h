#pragma once
// The headless backend's state, shared by its service files.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/joystick.h"

namespace platform::headless::detail {

struct State {
    std::atomic<std::uint32_t> time{CLOCK_START};
    std::int64_t calendar_seconds = 1;
    bool joystick_present = true;
    JoystickState joystick{};  // its buttons beyond 6 set directly; 1..6 come from pad_raw
    std::uint32_t pad_raw = 0;  // the controller's buttons down, by SDL's numbers
    int controller_buttons[6] = {0, 1, 2, 3, 9, 10};  // a b x y leftshoulder rightshoulder
    bool fullscreen = false;
    int window_scale = 0;  // 0: never set by the game
    std::atomic<bool> sound_available{true};
    bool display_available = true;
    bool window_exists = false;
    bool active = true;
    Screen shown;  // the last presented screen, kept when the display goes
    std::vector<std::string> message_boxes;
    Rest rest = nullptr;
};

State& state();

// The SDL scancode of the key the scripts name by this virtual key, or -1.
int scancode_for_script_key(int vk);

// Copies the primary surface and palette into state().shown.
void capture_screen();

}  // namespace platform::headless::detail
