#pragma once
// The lookup tables that let an 8-bit screen mix colours: for any two palette indices the
// index nearest to their average, a negative table, thirteen colour ramps and thirteen tints
// over those ramps. They are built once at start-up from "pal.bmp" and cached in "palfile.dat".
#include <cstdint>

constexpr int COLOUR_TABLE_COUNT = 14;  // tint and ramp tables; table 0 of the tints is the negative
constexpr int COLOUR_CACHE_SIZE = 39552;  // bytes of "palfile.dat"
constexpr int COLOUR_DISTANCE_START = 195075;  // 3 x 255 x 255, farther than any two palette colours

// blend_table[a][b]: the palette index nearest to the midpoint of colours a and b;
// symmetric, and blend_table[a][a] = a.
extern uint8_t blend_table[256][256];
// Moves on each time the tables are loaded or computed.
extern uint32_t colour_tables_generation;
// tint_tables[0][i]: nearest to the negative of colour i; tint_tables[t][i], t = 1..13: the
// index among ramp t's entries nearest to colour i.
extern uint8_t tint_tables[COLOUR_TABLE_COUNT][256];
// ramp_tables[t][k], t = 1..13: the index nearest to step k of ramp t; table 0 stays zero.
extern uint8_t ramp_tables[COLOUR_TABLE_COUNT][256];

// The palette index nearest to (red, green, blue) by squared distance; ties go to the lowest
// index, and 255 comes back only when no entry is strictly closer than 3 x 255 x 255.
int nearest_colour(int red, int green, int blue);

// Reads the 256-entry colour table at offset 54 of a BMP file into palette_entries and pushes
// it into the display palette. 1 on success, 0 when the file cannot be opened.
int load_palette_file(const char* name);

// Loads the palette, then reads the tables from the cache file or, when it is missing, computes
// them and writes the cache. 1 when the palette was loaded, 0 when the bitmap cannot be opened.
int build_colour_tables(const char* bitmap_name, const char* cache_name);
