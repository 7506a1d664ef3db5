#pragma once
// The last stage of the mix: the 32-bit sum of every effect and the music becomes 16-bit
// output. Up to the knee (-3 dBFS) a sample passes unchanged, bit for bit; above it the curve
// bends smoothly towards the ceiling (-1 dBFS) and never reaches past it, so that an unlucky
// pile-up of sounds is rounded off instead of clipped, and no output peaks above -1 dBFS.
#include <cstdint>

// 32768 * 10^(-3/20), rounded down: the largest sample that passes unchanged.
constexpr int32_t SOFT_LIMIT_KNEE = 23197;
// 32768 * 10^(-1/20), rounded down: the largest sample at or below -1 dBFS.
constexpr int32_t SOFT_LIMIT_CEILING = 29204;

int16_t soft_limit(int32_t sample);
void soft_limit(const int32_t* in, int16_t* out, int count);
