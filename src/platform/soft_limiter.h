#pragma once
// The last stage of the mix: the 32-bit sum of every effect and the music becomes 16-bit
// output. Below the knee (-1 dBFS) a sample passes unchanged, bit for bit; above it the curve
// bends smoothly towards full scale and never reaches past it, so that an unlucky pile-up of
// sounds is rounded off instead of hard-clipped.
#include <cstdint>

// 32768 * 10^(-1/20), rounded down: the largest sample at or below -1 dBFS.
constexpr int32_t SOFT_LIMIT_KNEE = 29204;

int16_t soft_limit(int32_t sample);
void soft_limit(const int32_t* in, int16_t* out, int count);
