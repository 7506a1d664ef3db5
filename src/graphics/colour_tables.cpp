// Loading the palette and building the colour tables over it.
#include "graphics/colour_tables.h"

#include <cstdio>

#include "graphics/colour_table_cache.h"
#include "graphics/colour_table_compute.h"
#include "graphics/deferred_drawing.h"
#include "graphics/display.h"
#include "platform/display.h"
#include "platform/paths.h"

uint8_t blend_table[256][256];
uint32_t colour_tables_generation = 0;
uint8_t tint_tables[COLOUR_TABLE_COUNT][256];
uint8_t ramp_tables[COLOUR_TABLE_COUNT][256];

int nearest_colour(int red, int green, int blue)
{
    int best = COLOUR_DISTANCE_START;
    int result = 255;
    for (int p = 0; p < 256; ++p) {
        const int dr = palette_entries[p].red - red;
        const int dg = palette_entries[p].green - green;
        const int db = palette_entries[p].blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            result = p;
        }
    }
    return result;
}

int load_palette_file(const char* name)
{
    std::FILE* file = platform::open_data_file(name);
    if (file == nullptr) return 0;
    // The headers are not looked at: the colour table always follows the 54 header bytes.
    // A file that ends early reads as 255, like every short read of the game's byte files.
    for (int i = 0; i < 54; ++i) std::fgetc(file);
    for (int i = 0; i < 256; ++i) {
        int bytes[4];
        for (int& byte : bytes) {
            const int c = std::fgetc(file);
            byte = c == EOF ? 255 : c;
        }
        palette_entries[i].red = static_cast<uint8_t>(bytes[2]);
        palette_entries[i].green = static_cast<uint8_t>(bytes[1]);
        palette_entries[i].blue = static_cast<uint8_t>(bytes[0]);
        palette_entries[i].flags = static_cast<uint8_t>(bytes[3]);
    }
    std::fclose(file);
    platform::display_set_palette(0, 256, palette_entries);
    return 1;
}

int build_colour_tables(const char* bitmap_name, const char* cache_name)
{
    if (!load_palette_file(bitmap_name)) return 0;
    drawing_flush();  // blended steps waiting mix through the tables as they were asked for
    ++colour_tables_generation;
    if (read_colour_cache(cache_name)) return 1;
    compute_colour_tables(palette_entries);
    write_colour_cache(cache_name);
    return 1;
}
