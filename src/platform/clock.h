#pragma once
// The millisecond clock and the sleep the game paces itself with.

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary origin; wraps around after 2^32 ms. Compare stamps by
// unsigned 32-bit difference, never by order.
std::uint32_t time_get_time();

// Blocks the calling thread for at least ms milliseconds.
void sleep_ms(std::uint32_t ms);

// The calendar time in whole seconds since 1970 (the random generator's seed).
std::int64_t calendar_seconds();

}  // namespace platform
