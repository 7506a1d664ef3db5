#pragma once
// A probe for measuring the real game: with PIPOLA_FRAME_LOG=FILE set, each of these is
// written to FILE as one line "KIND MICROSECONDS VALUE" (microseconds of CLOCK_MONOTONIC):
//   frame     a picture the game presented, VALUE a hash of it (in the pass that drew it)
//   present   the presenter put a picture on the screen, VALUE how many so far
//   wait      the loop rested, VALUE for how many microseconds
//   late      a rest ended after its frame's millisecond had begun, VALUE microseconds past it
//   callback  the audio callback ran, VALUE for how many microseconds
//   underruns at sound close, how often the music rendered ahead was not ready
// Off unless the variable is set.

#include <cstdint>

namespace platform::sdl {

bool frame_log_enabled();
// Microseconds on the game clock's own time base.
std::uint64_t frame_log_now_us();
void frame_log(const char* kind, std::uint64_t value);
// A hash of width x height bytes, for telling pictures apart.
std::uint64_t frame_log_hash(const std::uint8_t* pixels, int pitch, int width, int height);

}  // namespace platform::sdl
