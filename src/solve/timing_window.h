#pragma once
// How tightly a run found by the search has to be timed: for each change of the held keys
// (after the first frame), how many frames earlier and later it could come with every other
// change where it was and the run still reach the goal, found by replaying the shifted run
// from a snapshot taken just before the change, until it reaches the goal or gets back onto
// the run's path (timing_window.cpp says when it does). A change moves at most MAX_SHIFT frames each
// way and never up to a neighbouring change (each stretch of held keys keeps a frame; a side
// that a neighbour stops counts as wide as it got), so a window is at most 2 MAX_SHIFT + 1
// frames wide.

#include <cstdint>
#include <vector>

#include "solve/game_snapshot.h"

namespace solve {

constexpr int MAX_SHIFT = 8;

struct TimingWindow {
    bool found = false;  // the run has a key change to time
    int frames = 0;  // the frames the change can come at: earlier + later + 1
    int earlier = 0;
    int later = 0;
    int frame = 0;  // the logic frame of the run the change comes at
    uint8_t keys_before = 0;  // the held keys before and after the change
    uint8_t keys_after = 0;
    int32_t x = 0;  // the character's place, in world pixels, as the change comes
    int32_t y = 0;
};

// The narrowest window of the run `frame_keys` played from `start` (the state as the stage
// began); of windows as narrow, the last in the run. (A shifted change moves the rest of the
// run with it, so an early change can fail where a later one is tight; the later one is the
// place to look at.) Leaves the game in some state of the replays.
TimingWindow narrowest_window(const Snapshot& start, const std::vector<uint8_t>& frame_keys);

}  // namespace solve
