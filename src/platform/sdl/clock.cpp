#include "platform/clock.h"

#include <SDL.h>

#include <ctime>
#include <optional>
#include <thread>

#include "platform/real_backend.h"

namespace platform {
namespace {

// Milliseconds since the machine started, wrapping at 2^32 as a 32-bit system counter
// does: never near 0 while the game runs (0 is how the game marks a timer not started).
std::uint32_t system_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

struct PassClock {
    bool on = false;
    bool started = false;  // the first pass has begun
    std::uint32_t offset = 0;  // system_ms() - offset is the clock
    std::uint32_t now = 0;  // the value every reading of this pass gets
};
PassClock pass_clock;

std::optional<std::int64_t> fixed_calendar_seconds;

}  // namespace

std::uint32_t time_get_time() { return pass_clock.on ? pass_clock.now : system_ms(); }

void sleep_ms(std::uint32_t ms)
{
    SDL_Delay(ms);
    if (pass_clock.on) pass_clock.now += ms;
}

std::int64_t calendar_seconds()
{
    return fixed_calendar_seconds ? *fixed_calendar_seconds : static_cast<std::int64_t>(std::time(nullptr));
}

namespace sdl {

std::uint32_t system_ms_at(std::uint32_t clock_ms)
{
    // Before its first pass the pass clock stands still; nothing is due on it then.
    if (!pass_clock.on) return clock_ms;
    return pass_clock.started ? clock_ms + pass_clock.offset : system_ms();
}

bool pass_clock_on() { return pass_clock.on; }

}  // namespace sdl

namespace real {

void set_calendar_seconds(std::int64_t seconds) { fixed_calendar_seconds = seconds; }

void use_pass_clock(std::uint32_t start)
{
    pass_clock = PassClock{true, false, 0, start};
}

std::uint32_t begin_pass()
{
    PassClock& c = pass_clock;
    if (!c.on) return system_ms();
    if (!c.started) {
        c.started = true;
        c.offset = system_ms() - c.now;
        return c.now;
    }
    // A pass never shares its millisecond with the one before: the script that replays the
    // session has exactly one pass per millisecond it names.
    std::uint32_t t = system_ms() - c.offset;
    while (static_cast<std::int32_t>(t - c.now) <= 0) {
        std::this_thread::yield();
        t = system_ms() - c.offset;
    }
    c.now = t;
    return t;
}

std::uint32_t pass_clock_now() { return time_get_time(); }

void set_pass_clock(std::uint32_t now) { pass_clock = PassClock{true, false, 0, now}; }

}  // namespace real
}  // namespace platform
