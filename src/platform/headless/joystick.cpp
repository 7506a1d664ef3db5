#include "platform/joystick.h"

#include "platform/headless/headless_state.h"

namespace platform {

bool joystick_read(JoystickState& out)
{
    const auto& s = headless::detail::state();
    if (!s.joystick_present) return false;
    out = s.joystick;
    out.pad_buttons = s.pad_raw;
    for (int n = 0; n < 6; ++n)
        if ((s.pad_raw >> s.controller_buttons[n] & 1u) != 0) out.buttons |= 1u << n;
    return true;
}

void joystick_config_changed() {}

void set_controller_buttons(const int (&buttons)[6])
{
    for (int n = 0; n < 6; ++n) headless::detail::state().controller_buttons[n] = buttons[n] >= 0 && buttons[n] < 32 ? buttons[n] : 0;
}

}  // namespace platform
