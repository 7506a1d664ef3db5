// A coarse, cautious model of how far the hero gets through a map: it stands on cells, walks,
// falls, and jumps at most as high and as far as the stage's gravity allows with room to
// spare. When it reaches the goal here, a player can reach it in the game.
#pragma once
#include <string>
#include <vector>

namespace asset_check {

struct ReachResult {
    bool goal_reached = false;
    int standing_places = 0;  // how many places the model could stand on
    int furthest_column = -1;  // the rightmost column it stood on
};

// rows as the stage file gives them (row 0 = the rest of the gravity line).
ReachResult reach_goal(const std::vector<std::string>& rows, int gravity);

}  // namespace asset_check
