#pragma once
// Two copies of a slot rectangle into the back buffer that change colours pixel by pixel,
// working on the palette indices of the locked back buffer and the locked slot. Both read
// the back buffer as it stands, so whatever lies beneath must be drawn first.
//
// key is the palette index left out (the colour key), or negative to draw every pixel.
// Both return 1 when drawn, 0 when the rectangle lies off the screen or a lock fails.

// Mixes the picture half and half with what is on screen, through blend_table.
int draw_blended(int x, int y, int slot, int left, int top, int right, int bottom, int key);

// Adds shift to every palette index of the picture (modulo 256), clipped like draw_sprite.
int draw_shifted(int x, int y, int slot, int left, int top, int right, int bottom, int key, int shift);
