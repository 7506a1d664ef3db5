#include "platform/joystick.h"

namespace platform {

bool joystick_read(JoystickState&) { return false; }
void joystick_config_changed() {}

}  // namespace platform
