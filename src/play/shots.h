// Shots and charging.
#pragma once

#include <cstdint>

#include "play/play_types.h"

struct MapObj;

// Raises the charge level while the fire key is held (its second query of the frame).
void build_charge();

// Starts one shot of the charge level from the character in play, paying its energy, and
// steps the charge down through a volley after a full charge.
void fire_shot();

// Once per logic frame: the shots' pictures.
void animate_shots();

// Once per shot step: moves every shot and frees the ones that left the screen.
void move_shots();

// For the map object o at screen X ox and world Y oy: every active shot with a corner inside
// the object's closed 32 x 32 square gets the object's reaction to shots.
// Tests the shots in slots below `slots` (see shot_slots_in_use) against one map object, and
// gives the number of hits (a reaction may turn a shot, move it, weaken it or end it).
int32_t shot_hit_test(MapObj& o, int32_t ox, int32_t oy, int32_t slots = MAX_SHOTS);

// The screen X, first to last, that an object's left edge must lie in for one of the flying
// shots in slots below `slots` to hit it: each shot reaches from 32 pixels before its left
// edge to its right edge. Empty (first > last) when none flies.
struct ShotReach {
    int32_t first;
    int32_t last;
};
ShotReach shot_reach(int32_t slots);

// One past the last slot of a flying shot, 0 when none flies. A hit can end a shot but none
// starts during the contact pass, so the shots its objects can meet all lie below this as it
// stood when the pass began.
int32_t shot_slots_in_use();

// Energy a shot of this level costs: 2, 6, 12 or 30.
constexpr int32_t shot_cost(int32_t level) { return (level + 1) * (level + 2); }

// Forgets every shot (stage set-up).
void clear_shots();
