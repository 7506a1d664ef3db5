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
    JoystickState joystick{};
    std::atomic<bool> sound_available{true};
    bool display_available = true;
    bool window_exists = false;
    bool active = true;
    Screen shown;  // the last presented screen, kept when the display goes
    std::vector<std::string> message_boxes;
};

State& state();

// Copies the primary surface and palette into state().shown.
void capture_screen();

}  // namespace platform::headless::detail
