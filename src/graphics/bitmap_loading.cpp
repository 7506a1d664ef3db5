// Pictures from BMP files into the slots.
#include "graphics/display.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/paths.h"

int load_bitmap(int slot, const char* file, int width, int height)
{
    if (slot < 0 || slot >= SURFACE_SLOTS) return 0;
    create_surface(slot, width, height);
    platform::Image image;
    if (file == nullptr || !platform::bmp_load_file(platform::resolve_path(file), image)) return 0;
    platform::Surface* surface = surfaces[slot];
    if (surface == nullptr) return 0;  // no surface could be made: nothing was loaded
    // Each picture colour becomes the nearest entry of the palette now on screen; a picture
    // drawn on the game's own palette keeps its indices, index 0 staying transparent.
    platform::image_copy_to_surface(image, *surface, width, height, platform::display_palette());
    surface->set_colour_key(COLOUR_KEY, COLOUR_KEY);
    return 1;
}

void load_fixed_bitmaps()
{
    load_bitmap(SURF_CHR, "bmp\\chr.bmp", 640, 384);
    load_bitmap(SURF_BEAM, "bmp\\beam.bmp", 385, 195);
    load_bitmap(SURF_CHIP, "bmp\\chip.bmp", 320, 320);
    load_bitmap(SURF_EXPLODE, "bmp\\explode.bmp", 320, 320);
    load_bitmap(SURF_ENEMY, "bmp\\enemy.bmp", 480, 480);
    load_bitmap(SURF_TITLE, "bmp\\title.bmp", 320, 320);
    load_bitmap(SURF_OVER, "bmp\\over.bmp", 320, 320);
    load_bitmap(SURF_CONG, "bmp\\cong.bmp", 320, 320);
}
