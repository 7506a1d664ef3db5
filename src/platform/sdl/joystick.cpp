// Joystick 1: the first game controller SDL finds, or else the first joystick.
//
// On a game controller the D-pad and the left stick are the stick, and A, B, X, Y, the left
// and the right shoulder are buttons 1 to 6. A plain joystick gives its first two axes, its
// first hat and its first six buttons.

#include "platform/joystick.h"

#include <algorithm>
#include <optional>

#include "platform/real_backend.h"
#include "platform/sdl/sdl_video.h"

namespace platform {
namespace sdl {
namespace {

SDL_GameController* controller = nullptr;
SDL_Joystick* joystick = nullptr;
SDL_JoystickID instance = -1;
bool subsystem_ready = false;
bool disabled = false;

// Game buttons 1 to 6 on a game controller.
SDL_GameControllerButton button_order[6] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                            SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                                            SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};

bool last_read_ok = false;
JoystickState last_read;
// What a replay gives every read instead of the device.
std::optional<JoystickState> replayed_joystick;

void close_device()
{
    if (controller)
        SDL_GameControllerClose(controller);
    else if (joystick)
        SDL_JoystickClose(joystick);
    controller = nullptr;
    joystick = nullptr;
    instance = -1;
}

void open_first_device()
{
    close_device();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    if (controller) {
        joystick = SDL_GameControllerGetJoystick(controller);
    } else {
        for (int i = 0; i < count && !joystick; ++i) joystick = SDL_JoystickOpen(i);
    }
    if (joystick) instance = SDL_JoystickInstanceID(joystick);
}

bool ensure_subsystem()
{
    if (!subsystem_ready) subsystem_ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
    return subsystem_ready;
}

// A signed axis reading as the unsigned 0..65535 range, 32767 or 32768 at rest.
std::uint32_t unsigned_axis(Sint16 value) { return static_cast<std::uint32_t>(static_cast<int>(value) + 32768); }

}  // namespace

void joystick_device_event(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
        // A controller that is plugged in while none is in use becomes joystick 1; a game
        // controller also replaces a plain joystick.
        if (!joystick || (!controller && SDL_IsGameController(e.cdevice.which))) open_first_device();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
        if (e.cdevice.which == instance) {
            close_device();
            open_first_device();
        }
        break;
    default: break;
    }
}

}  // namespace sdl

namespace {

bool read_device(JoystickState& out)
{
    using namespace sdl;
    if (disabled || !ensure_subsystem()) return false;
    if (!joystick) open_first_device();
    if (!joystick) return false;
    if (!SDL_JoystickGetAttached(joystick)) {
        close_device();
        return false;
    }
    JoystickState s;
    std::uint32_t buttons = 0;
    bool left = false, right = false, up = false, down = false;
    if (controller) {
        s.x = unsigned_axis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
        s.y = unsigned_axis(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        left = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        right = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        up = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
        down = SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        for (int i = 0; i < 6; ++i)
            if (SDL_GameControllerGetButton(controller, button_order[i])) buttons |= 1u << i;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b)
            if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b))) s.pad_buttons |= 1u << b;
    } else {
        if (SDL_JoystickNumAxes(joystick) >= 2) {
            s.x = unsigned_axis(SDL_JoystickGetAxis(joystick, 0));
            s.y = unsigned_axis(SDL_JoystickGetAxis(joystick, 1));
        }
        if (SDL_JoystickNumHats(joystick) >= 1) {
            const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
            left = hat & SDL_HAT_LEFT;
            right = hat & SDL_HAT_RIGHT;
            up = hat & SDL_HAT_UP;
            down = hat & SDL_HAT_DOWN;
        }
        const int n = std::min(SDL_JoystickNumButtons(joystick), 6);
        for (int i = 0; i < n; ++i)
            if (SDL_JoystickGetButton(joystick, i)) buttons |= 1u << i;
    }
    // The D-pad pushes the stick all the way.
    if (left) s.x = 0;
    if (right) s.x = 65535;
    if (up) s.y = 0;
    if (down) s.y = 65535;
    s.buttons = buttons;
    out = s;
    return true;
}

}  // namespace

void sdl::end_replayed_joystick() { sdl::replayed_joystick.reset(); }

bool joystick_read(JoystickState& out)
{
    if (sdl::replayed_joystick && !sdl::disabled) {
        out = *sdl::replayed_joystick;
        sdl::last_read_ok = true;
        sdl::last_read = out;
        return true;
    }
    sdl::last_read_ok = read_device(out);
    if (sdl::last_read_ok) sdl::last_read = out;
    return sdl::last_read_ok;
}

void joystick_config_changed()
{
    if (!sdl::disabled && sdl::ensure_subsystem()) sdl::open_first_device();
}

void set_controller_buttons(const int (&buttons)[6])
{
    for (int i = 0; i < 6; ++i) sdl::button_order[i] = static_cast<SDL_GameControllerButton>(buttons[i]);
}

namespace real {

void disable_joystick() { sdl::disabled = true; }

void replay_joystick(const JoystickState& state) { sdl::replayed_joystick = state; }

bool last_joystick_reading(JoystickState& out)
{
    if (sdl::last_read_ok) out = sdl::last_read;
    return sdl::last_read_ok;
}

}  // namespace real

}  // namespace platform
