#pragma once
// The pipola-headless script that plays a run the search found.

#include <cstdint>
#include <string>
#include <vector>

namespace solve {

// A script that seeds the random generator with `seed` (its `seed` line, which a replay needs:
// the seed decides the enemies' facings), starts play on `stage_arg` (FILE:N, as `stage`
// takes it), passes every
// millisecond (`step 1`), puts the held keys down and up at the logic frames where
// `frame_keys` changes them, and writes `dump_file` right after the last frame of the run.
// Logic frame k of the run is the one at 17 k milliseconds into play.
std::string run_script(const std::string& stage_arg, int64_t seed, const std::vector<uint8_t>& frame_keys,
                       const std::string& dump_file);

}  // namespace solve
