// The player's key bindings over SDL's keys.

#include "platform/key_bindings.h"
#include "platform/key_names.h"
#include "platform/real_backend.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_video.h"

namespace platform {

namespace sdl {

int game_key(const SDL_Keysym& key) { return key_after_bindings(static_cast<int>(key.scancode), virtual_key(key.sym, key.scancode)); }

int game_key_event(const SDL_Keysym& key, bool down)
{
    return key_event_vk(static_cast<int>(key.scancode), virtual_key(key.sym, key.scancode), down);
}

}  // namespace sdl

int scancode_from_name(const char* name)
{
    const SDL_Scancode sc = SDL_GetScancodeFromName(name);
    return sc == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(sc);
}

const char* scancode_name(int scancode)
{
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return "";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

int pad_button_from_name(const char* name)
{
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
    return b == SDL_CONTROLLER_BUTTON_INVALID || b >= PAD_BUTTON_COUNT ? -1 : static_cast<int>(b);
}

const char* pad_button_name(int button)
{
    if (button < 0 || button >= PAD_BUTTON_COUNT) return "";
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? name : "";
}
}  // namespace platform
