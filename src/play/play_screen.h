// The play screen, drawn on every pass back to front.
#pragma once

// Background, map objects, the player, enemies, charge aura, shots, fragments, status
// display, stage title, pause overlay and frame rate; then the picture is presented.
void draw_play_screen();
