#pragma once
// Direct pixel access to the back buffer, and the line drawn through it.

#include <cstdint>

// Valid only between lock_back_buffer and unlock_back_buffer: pixel (x, y) is the byte at
// back_pixels + y * back_pitch + x.
extern uint8_t* back_pixels;
extern int32_t back_pitch;

// Locks the whole back buffer: 1 locked (back_pixels and back_pitch set), 0 failed (both
// left as they were; the caller must then neither draw lines nor unlock).
int lock_back_buffer();
void unlock_back_buffer();

// A Bresenham line in palette index colour into the locked back buffer. Refused (0, nothing
// drawn) when an end lies outside 0..640 x 0..480, bounds included; pixels off the screen
// are skipped. A mostly horizontal line includes its end pixel; a mostly vertical one (also
// dx = dy) stops one row short of it.
int draw_line(int x0, int y0, int x1, int y1, int colour);

// The same line as a step of the picture, needing no lock: 0 (nothing drawn) when an end lies
// outside, or when the back buffer could not be locked (lost, or locked by someone).
int draw_screen_line(int x0, int y0, int x1, int y1, int colour);

// The line's pixels, drawn into any 640 x 480 block of pixels.
void draw_line_into(uint8_t* pixels, int32_t pitch, int x0, int y0, int x1, int y1, uint8_t colour);
