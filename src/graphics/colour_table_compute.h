#pragma once
// Computing the colour tables from a palette (what the cache file saves).
#include <cstdint>

#include "platform/surface.h"

// Step k (0..255) of colour ramp t (1..13) as red, green, blue.
void colour_ramp_step(int t, int k, int rgb[3]);

// Fills blend_table, tint_tables and ramp_tables from the 256 colours of palette. Gives the
// same tables as asking nearest_colour one entry at a time, only much faster.
void compute_colour_tables(const platform::PaletteEntry* palette);
