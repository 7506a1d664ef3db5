#pragma once
// The 640 x 480 x 8 screen: the display palette, the eleven surface slots that hold the
// game's pictures, picture loading, presenting the back buffer and bringing lost surfaces
// back after the game was switched away from.

#include <cstdint>

#include "core/window_handle.h"
#include "platform/surface.h"

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

enum SurfaceSlot : int32_t {
    SURF_CHR = 0,  // 640 x 384 "bmp\chr.bmp": characters, also the menu cursor
    SURF_BEAM = 1,  // 385 x 195 "bmp\beam.bmp"
    SURF_CHIP = 2,  // 320 x 320 "bmp\chip.bmp": map tiles
    SURF_BG_UPPER = 3,  // 320 x 240 upper half of the stage background
    SURF_BG_LOWER = 4,  // 320 x 240 lower half
    SURF_EXPLODE = 5,  // 320 x 320 "bmp\explode.bmp"
    SURF_ENEMY = 6,  // 480 x 480 "bmp\enemy.bmp"
    SURF_TITLE = 7,  // 320 x 320 "bmp\title.bmp"
    SURF_OVER = 8,  // 320 x 320 "bmp\over.bmp"
    SURF_CONG = 9,  // 320 x 320 "bmp\cong.bmp"
    SURF_WORK = 10,  // 640 x 480 scratch surface of the scaled copy
};
constexpr int SURFACE_SLOTS = 11;

// Palette index 0 is the transparent colour of every slot.
constexpr uint8_t COLOUR_KEY = 0;

// The 256 colours of the display palette (red, green, blue, flags). The colour tables fill
// it and push it into the display palette.
extern platform::PaletteEntry palette_entries[256];

// The slots; null while empty. Start-up marks them all empty.
extern platform::Surface* surfaces[SURFACE_SLOTS];

// Set when F10 is held while the window is created: present flips the primary chain instead
// of copying the back buffer onto the primary.
extern int32_t page_flip_mode;

// Sets up the display: mode, primary with one back buffer, palette (from palette_entries)
// and SURF_WORK. 1 on success, 0 when the display driver cannot be opened.
int init_display(WindowHandle window, int width, int height);

// Releases every slot, the palette, the primary surface and the display.
void release_display();

// Puts a new, empty width x height surface with the colour key into the slot, releasing the
// surface it held. The slot stays empty when the surface cannot be made.
void create_surface(int slot, int width, int height);

// create_surface, then copies the picture file's top-left width x height corner into it,
// each colour becoming the nearest display palette entry. 1 on success; 0 when the file
// cannot be loaded, leaving the new surface's pixels unset. The path is as data files write
// it ("bmp\chr.bmp").
int load_bitmap(int slot, const char* file, int width, int height);

// The eight fixed pictures, in the order of slots 0, 1, 2, 5, 6, 7, 8, 9.
void load_fixed_bitmaps();

// Shows the back buffer; when clear is 1, then fills the back buffer with palette index
// colour.
void present(int clear, int colour);

// present for a picture that is not the game's own (a replay's status line over the game's
// picture): new_pictures_presented does not count it.
void present_uncounted(int clear, int colour);

// The presents so far whose picture differed from the one before: the pictures a player saw
// change (play draws on every pass, mostly the same picture again).
extern uint32_t new_pictures_presented;

// Restores lost surfaces, then present(1, 0). Steps still waiting from before the switch are
// carried out first, onto the lost surfaces, so that none of them shows after it. The pixels
// of a restored surface are not defined: the caller reloads the fixed pictures.
void restore_surfaces();

// The back buffer everything is drawn into; null before init_display and after
// release_display.
platform::Surface* back_buffer();
