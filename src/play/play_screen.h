// The play screen, drawn on every pass back to front.
#pragma once

#include <cstdint>

// Background, map objects, the player, enemies, charge aura, shots, fragments, status
// display, stage title, pause overlay and frame rate; then the picture is presented.
void draw_play_screen();

// Whether passes draw the play screen; on from the start. With it off a pass draws and
// presents nothing but still makes every change to the game that its drawing makes: the
// hurt period's timer, the enemies' returns and timers (with their points, sounds and
// explosions), the figures kept in range and the score's extra life. For playing without a
// screen to look at (the stage solver's search).
void set_play_drawing(bool on);
bool play_drawing();

// Milliseconds from now until the drawing ends the character's hurt period (0 when it would
// now); a large number when no such period runs.
uint32_t player_drawing_ms_until_due(uint32_t now);
