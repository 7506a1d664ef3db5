#pragma once
// What a run found by the search asks of the player, read off a replay of it in this process.

#include <cstdint>
#include <vector>

#include "solve/game_snapshot.h"

namespace solve {

struct RunReadout {
    bool reached_goal = false;  // the last frame of the run touched the goal
    int frames = 0;  // logic frames of the run
    int jumps = 0;  // jumps started with the jump key
    bool dash = false;  // the run scrolled at dash speed
    int32_t least_hp = 0;  // the fewest hit points the character had on the way
    int hits = 0;  // the times the character lost hit points
};

// Restores `start` (the state as the stage began) and plays `frame_keys` from it.
RunReadout replay_run(const Snapshot& start, const std::vector<uint8_t>& frame_keys);

}  // namespace solve
