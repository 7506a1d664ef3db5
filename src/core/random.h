#pragma once
// The one pseudo-random generator of the game: a linear congruential generator,
// state = state * 214013 + 2531011 (mod 2^32), result = (state >> 16) & 0x7FFF.

#include <cstdint>

extern uint32_t random_state;  // starts at 1

// Seeds the generator; the window does it once, on creation, with the calendar time.
void random_seed(uint32_t seed);

// The next number, 0 to 32767. Callers take it modulo small numbers.
int32_t random_next();
