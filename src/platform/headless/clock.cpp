#include "platform/clock.h"

#include "platform/headless/headless_state.h"

namespace platform {

std::uint32_t time_get_time() { return headless::detail::state().time.load(); }

// Virtual time: a sleep passes at once.
void sleep_ms(std::uint32_t ms) { headless::detail::state().time += ms; }

std::int64_t calendar_seconds() { return headless::detail::state().calendar_seconds; }

}  // namespace platform
