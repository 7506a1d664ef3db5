// The contact pass's shortcuts. Most map objects lie where nothing can touch them in a frame:
// away from the character, from every enemy and from every flying shot. The pass passes over
// those (a falling trap it never passes over: it moves and is set off from afar), and for the
// others it looks up the enemies within reach in its files of them by column
// (enemy_contacts.cpp) instead of trying every enemy slot.
#pragma once

#include <cstdint>

// Whether the contact pass takes its shortcuts; on from the start. Off, it tests every enemy
// slot against every map object, which gives the same result more slowly and is kept for
// holding the shortcuts against it.
void use_contact_shortcuts(bool on);
bool contact_shortcuts();

// Which columns of map objects an enemy may reach in this pass, a bit per column of 32 pixels,
// columns taken modulo 256: set for every column that holds a world X within 24 pixels of an
// enemy's X. Filled with the enemy files at the start of the pass; while the files are not
// known (the enemies were updated in the middle of the pass) every column counts as reached.
constexpr int32_t ENEMY_COLUMN_FILES = 256;
extern uint64_t enemy_reach_columns[ENEMY_COLUMN_FILES / 64];
extern bool enemy_reach_known;

// The enemies' rules reach only objects within ENEMY_REACH_SIDEWAYS pixels of the enemy's X,
// and whose world Y lies strictly between ENEMY_REACH_ABOVE pixels above the enemy's Y and
// ENEMY_REACH_BELOW below its feet.
constexpr int32_t ENEMY_REACH_SIDEWAYS = 24;
constexpr int32_t ENEMY_REACH_ABOVE = 40;
constexpr int32_t ENEMY_REACH_BELOW = 4;
// The heights an enemy of height h (of any sign) at world Y ey reaches: an object's world Y
// strictly between `above` and `below`.
struct HeightReach {
    int32_t above;
    int32_t below;
};
inline HeightReach enemy_height_reach(int32_t ey, int32_t h)
{
    return {ey + (h < 0 ? h : 0) - ENEMY_REACH_ABOVE, ey + (h > 0 ? h : 0) + ENEMY_REACH_BELOW};
}
// Counts the times the pass set an enemy down at another height, which moves its reach.
extern uint32_t enemy_landings;

inline bool enemy_may_reach(int32_t obj_x)
{
    if (!enemy_reach_known) return true;
    const uint32_t column = static_cast<uint32_t>(obj_x >> 5) & (ENEMY_COLUMN_FILES - 1);
    return (enemy_reach_columns[column >> 6] >> (column & 63) & 1) != 0;
}
