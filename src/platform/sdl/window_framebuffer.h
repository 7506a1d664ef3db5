#pragma once
// A palette picture drawn into a window's own framebuffer, as the presenter does when it draws
// on the processor: at the largest scale that fits (as display_fit_rect gives it), centred on
// black. A whole scale into 32-bit pixels is converted, scaled and placed in one pass; any other
// size or pixel layout goes through a staging surface and SDL's scaling blit.

#include <SDL.h>

#include <cstdint>

#include "platform/surface.h"

namespace platform::sdl {

struct IndexedPicture {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    const PaletteEntry* palette = nullptr;
};

// Draws the picture into screen, painting everything around it black. staging holds the
// surface of the slow way between calls (null at first; the caller frees it at the end). A
// picture without pixels leaves the whole screen black.
void draw_into_framebuffer(SDL_Surface& screen, const IndexedPicture& picture, SDL_Surface*& staging);

// The rows from the first to the last where two pictures of one size (and pitch) differ; a
// count of 0 when they are the same.
struct RowSpan {
    int first = 0;
    int count = 0;
};
RowSpan changed_rows(const std::uint8_t* before, const std::uint8_t* after, int pitch, int width, int height);

// Draws only the picture's rows in span where draw_into_framebuffer puts them, when that draws
// it the quick way; changed is then the part of the screen they cover, empty for no rows. False,
// with nothing drawn, when the picture would go the slow way or the rows lie outside it: the
// caller draws the whole picture then.
bool draw_rows_into_framebuffer(SDL_Surface& screen, const IndexedPicture& picture, RowSpan rows, SDL_Rect& changed);

}  // namespace platform::sdl
