// The play screen, drawn on every pass back to front.
#pragma once

#include <cstdint>

// Background, map objects, the player, enemies, charge aura, shots, fragments, status
// display, stage title, pause overlay and frame rate; then the picture is presented.
void draw_play_screen();

// Milliseconds from now until the drawing ends the character's hurt period (0 when it would
// now); a large number when no such period runs.
uint32_t player_drawing_ms_until_due(uint32_t now);
