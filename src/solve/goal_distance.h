#pragma once
// How far the character still has to go to the goal, along the open cells of the map rather
// than straight through its walls: a distance field over the places of the 32 x 64 body on the
// map's grid, worked out once from the stage's map as it begins.
//
// Blocks that play can open (breakable, stink and switch walls, flip blocks) count as open,
// and so do moving ones: the field only says which way to go, the search finds out whether
// the way can be taken. Going up costs more than going sideways, and falling less.

#include <cstdint>

namespace solve {

// Builds the field for the current stage. False when the stage has no goal.
bool goal_distance_begin();

// Estimated pixels of travel from the body at world (x, y) to touching a goal.
int32_t goal_distance(int32_t x, int32_t y);

// Whether no open way at all leads from the body at (x, y) to a goal. The field's open cells
// take in every cell a body can ever pass, so then no run exists.
bool goal_distance_is_far(int32_t x, int32_t y);

}  // namespace solve
