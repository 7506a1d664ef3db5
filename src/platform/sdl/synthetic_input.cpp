#include "platform/sdl/synthetic_input.h"

#include <SDL.h>

#include "platform/sdl/keymap.h"

namespace platform::sdl {

bool queue_key_event(int virtual_key_code, bool down)
{
    for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        const SDL_Keycode symbol = SDL_GetKeyFromScancode(scancode);
        if (virtual_key(symbol, scancode) != virtual_key_code) continue;
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = symbol;
        return SDL_PushEvent(&event) == 1;
    }
    return false;
}

}  // namespace platform::sdl
