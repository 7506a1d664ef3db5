#include "platform/clock.h"

#include <SDL.h>

#include <ctime>

namespace platform {

std::uint32_t time_get_time() {
    // Milliseconds since the machine started, wrapping at 2^32 as a 32-bit system counter
    // does: never near 0 while the game runs (0 is how the game marks a timer not started).
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

void sleep_ms(std::uint32_t ms) { SDL_Delay(ms); }

std::int64_t calendar_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace platform
