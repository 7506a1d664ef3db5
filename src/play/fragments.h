// Explosion fragments: short bursts of a nine-picture strip, started by enemies and by
// breakable map objects.
#pragma once

#include <cstdint>

// Starts up to `count` fragments around the world point (x, y): every fragment but the
// last is scattered up to 28 pixels from it, the last lies exactly on it. A full pool
// drops the rest.
void spawn_fragments(int32_t x, int32_t y, int32_t count);

// Once per logic frame: each picture shows for two frames; a fragment ends after picture 8.
void animate_fragments();

// On every pass, after the shots.
void draw_fragments();

// Stage set-up: every fragment inactive.
void clear_fragments();
