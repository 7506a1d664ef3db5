#pragma once
// How far away a clock stamp is, for telling the main loop when play next has work to do.
#include <cstdint>

// Milliseconds from now until the clock shows `stamp`: 0 when it does already or is past it.
inline uint32_t ms_until(uint32_t stamp, uint32_t now)
{
    const int32_t left = static_cast<int32_t>(stamp - now);
    return left <= 0 ? 0 : static_cast<uint32_t>(left);
}

// The first whole number of milliseconds that passes a `elapsed >= period` test.
constexpr uint32_t first_ms_at_least(double period)
{
    return static_cast<uint32_t>(period) + (period > static_cast<uint32_t>(period) ? 1u : 0u);
}
