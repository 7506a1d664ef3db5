// What each kind of map object does: the hooks the contact pass calls for the object o of
// its turn. ox is o's screen X (o.x + scroll_x as the pass took it), oy its world Y, and
// px, py the body's position as the pass began.
#pragma once

#include <cstdint>

struct MapObj;
struct Shot;

// A triggered falling trap drops 4 pixels a frame, through everything, for good.
void fall_trap_step(MapObj& o);

// A falling trap starts to fall once the body passes beneath it.
void fall_trap_trigger(MapObj& o, int32_t ox, int32_t oy, int32_t px, int32_t py);

// The stink object pushes the character away, walls or not.
void stink_push(MapObj& o, int32_t ox, int32_t oy, int32_t px, int32_t py);

// The object's reaction to the shot s that hit it; w is the shot's width when the hit was
// found.
void object_shot_effect(MapObj& o, Shot& s, int32_t w);

// The object's reaction to the player touching it; contact is where o lies (CONTACT_*).
void object_contact_effect(MapObj& o, int32_t contact);
