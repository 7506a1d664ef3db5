#pragma once
// A probe for measuring the real game: with PIPOLA_FRAME_LOG=FILE set, every frame handed to
// the presenter and every present is written to FILE as one line "KIND MICROSECONDS VALUE"
// (KIND "frame" with a hash of the picture, "present" with the number of frames shown, "wait"
// with the microseconds the loop rested). Off unless the variable is set.

#include <cstdint>

namespace platform::sdl {

bool frame_log_enabled();
// Microseconds on the game clock's own time base.
std::uint64_t frame_log_now_us();
void frame_log(const char* kind, std::uint64_t value);
// A hash of width x height bytes, for telling pictures apart.
std::uint64_t frame_log_hash(const std::uint8_t* pixels, int pitch, int width, int height);

}  // namespace platform::sdl
