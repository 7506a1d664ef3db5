#pragma once
// The search for a run through the stage that play is on (solve_game.h has started it).
//
// A node is the whole game state after a run of held-key combinations; its children hold one
// more combination for a few frames each. Each search is best-first: it goes on from the node
// that looks closest to the goal, counted in frames of running still needed along the open
// cells of the map (goal_distance.h), with a small weight on the frames already spent and a
// penalty that grows each time it goes on from the same 32 x 32 place with the map as it is,
// which sends it elsewhere once a place has been tried enough (behind a wall, to a switch,
// back for a run-up). States already seen (the same place, motion phase, keys that count,
// changes on the map and enemies left) are not searched again. Several such searches, told
// apart by how finely they see places and by their weights, take turns on one budget.

#include <cstdint>
#include <functional>
#include <vector>

namespace solve {

struct SearchOptions {
    int64_t budget_frames = 3000000;
    // Called now and then with the frames searched so far.
    std::function<void(int64_t)> progress;
    // Called with each run found (it may play the game); a run it refuses does not end the
    // search: that way of searching stops and the others go on for a run it takes. When it
    // takes none, the search ends as it would have, with the last run refused kept.
    std::function<bool(const std::vector<uint8_t>&)> accept;
};

struct SearchResult {
    enum class Outcome { finished,
                         exhausted,
                         budget };
    Outcome outcome = Outcome::exhausted;
    std::vector<uint8_t> frame_keys;  // the held keys of each logic frame of the run found
    int refused = 0;  // runs found that `accept` refused
    int64_t frames_searched = 0;
    // The place nearest the goal that the character reached, in world pixels.
    int32_t furthest_x = 0;
    int32_t furthest_y = 0;
};

SearchResult search_stage(const SearchOptions& options);

// The character's place in world pixels.
int32_t player_world_x();
int32_t player_world_y();

}  // namespace solve
