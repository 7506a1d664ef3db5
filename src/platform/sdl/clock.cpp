#include "platform/clock.h"

#include <SDL.h>

#include <ctime>

namespace platform {

std::uint32_t time_get_time() {
    // SDL's tick counter starts at its initialisation; the 64-bit one never wraps, and its
    // low 32 bits wrap exactly as a 32-bit millisecond counter does.
    return static_cast<std::uint32_t>(SDL_GetTicks64());
}

void sleep_ms(std::uint32_t ms) { SDL_Delay(ms); }

std::int64_t calendar_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace platform
