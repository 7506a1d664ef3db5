#include "platform/joystick.h"

#include "platform/headless/headless_state.h"

namespace platform {

bool joystick_read(JoystickState& out)
{
    const auto& s = headless::detail::state();
    if (!s.joystick_present) return false;
    out = s.joystick;
    return true;
}

void joystick_config_changed() {}

}  // namespace platform
