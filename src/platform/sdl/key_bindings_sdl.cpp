// The player's key bindings over SDL's keys.

#include "platform/key_bindings.h"
#include "platform/real_backend.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_video.h"

namespace platform {

namespace sdl {

int game_key(const SDL_Keysym& key) { return key_after_bindings(static_cast<int>(key.scancode), virtual_key(key.sym, key.scancode)); }

}  // namespace sdl

namespace real {

int scancode_from_name(const char* name)
{
    const SDL_Scancode sc = SDL_GetScancodeFromName(name);
    return sc == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(sc);
}

}  // namespace real
}  // namespace platform
