#pragma once
// The 640 x 480 x 8 display: a primary surface with one back buffer, the 256-entry palette,
// off-screen surfaces and the video-memory figures.
//
// What the player sees is the primary surface through the palette. The game draws into the
// back buffer and shows it with display_flip (the two exchange their pixels) or by copying
// it onto the primary with blit_fast; either way the screen follows the primary.

#include <cstdint>

#include "platform/surface.h"

namespace platform {

// Opens the display driver. Fails when there is no display to show the game on.
bool display_create();

// Sets width x height at bits per pixel (only 8 is offered) and takes the screen.
bool display_set_mode(int width, int height, int bits_per_pixel);

// Creates the primary surface with one attached back buffer, both of the mode's size.
bool display_create_primary();
Surface* display_primary();
Surface* display_back_buffer();  // the back buffer attached to the primary

// The palette object: created from 256 entries and attached to the primary.
bool display_create_palette(const PaletteEntry* entries);
bool display_set_palette(int first, int count, const PaletteEntry* entries);
// The palette as it is shown now (all black before one was set).
const PaletteEntry* display_palette();
void display_release_palette();

// Nearest entry of the display palette to a colour (how pictures and text colours are mapped).
std::uint8_t display_nearest_index(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// A new off-screen surface counted against video memory; null when it cannot be made.
Surface* display_create_surface(int width, int height);
void display_release_surface(Surface* surface);

// Exchanges primary and back buffer and shows the new primary.
bool display_flip();

// Shows the primary surface as it is now (after a blit onto it). blit_fast onto the primary
// is also noticed on the next message pump; this shows it at once.
void display_show_primary();

bool display_primary_is_lost();
bool display_restore_primary();  // restores the back buffer with it

// Releases the primary surface (and its back buffer).
void display_release_primary();
// Gives the screen back; releases whatever is still held.
void display_release();
bool display_exists();

// Where a width x height picture goes on an output of out_width x out_height pixels: scaled
// by the largest whole factor that fits and centred (the rest stays black). An output
// smaller than the picture gets it shrunk to fit, keeping its shape.
Rect display_fit_rect(int out_width, int out_height, int width, int height);

// Video memory in bytes: the total, and what the surfaces now held leave free.
struct VideoMemory {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};
VideoMemory display_video_memory();

}  // namespace platform
