#pragma once
// The copies that draw every picture: slot rectangles into the back buffer.
// Rectangles are (left, top)-(right, bottom), right and bottom exclusive, in the slot's
// pixels; positions are signed screen pixels. An empty slot draws nothing.

#include <cstdint>

// The screen clipping of the plain copies: the rectangle and position cut to the 640 x 480
// screen. False when nothing of it is left to draw.
bool clip_to_screen(int& x, int& y, int& left, int& top, int& right, int& bottom);

// Colour-keyed copy of the slot rectangle to (x, y), clipped to the 640 x 480 screen:
// palette index 0 is not drawn.
void draw_sprite(int x, int y, int slot, int left, int top, int right, int bottom);

// The same clipping, every pixel copied.
void draw_opaque(int x, int y, int slot, int left, int top, int right, int bottom);

// Scales the slot rectangle to width x height (through SURF_WORK) and draws it colour-keyed
// and clipped at (x, y).
void draw_stretched(int x, int y, int slot, int left, int top, int right, int bottom, int width, int height);
