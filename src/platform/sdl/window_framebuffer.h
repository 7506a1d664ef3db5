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

}  // namespace platform::sdl
