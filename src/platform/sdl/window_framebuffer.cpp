#include "platform/sdl/window_framebuffer.h"

#include <cstddef>

#include "platform/display.h"

namespace platform::sdl {
namespace {

// Paints the screen black around the picture's place.
void fill_around(SDL_Surface& screen, const SDL_Rect& picture)
{
    const Uint32 black = SDL_MapRGB(screen.format, 0, 0, 0);
    const int below = picture.y + picture.h;
    const int right = picture.x + picture.w;
    const SDL_Rect bands[4] = {{0, 0, screen.w, picture.y},
                               {0, below, screen.w, screen.h - below},
                               {0, picture.y, picture.x, picture.h},
                               {right, picture.y, screen.w - right, picture.h}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_FillRect(&screen, &band, black);
}

// Whether the pixels are 32-bit 0x00RRGGBB as the conversion writes them (the top byte unused,
// or an alpha the conversion makes opaque).
bool takes_argb8888(const SDL_Surface& screen)
{
    return screen.format->format == SDL_PIXELFORMAT_RGB888 || screen.format->format == SDL_PIXELFORMAT_ARGB8888;
}

void draw_through_staging(SDL_Surface& screen, const IndexedPicture& picture, SDL_Rect dst, SDL_Surface*& staging)
{
    if (staging && (staging->w != picture.width || staging->h != picture.height)) {
        SDL_FreeSurface(staging);
        staging = nullptr;
    }
    if (!staging) {
        staging = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!staging) return;
        SDL_SetSurfaceBlendMode(staging, SDL_BLENDMODE_NONE);
    }
    if (SDL_LockSurface(staging) != 0) return;
    convert_indexed_to_argb8888(picture.pixels, picture.pitch, picture.width, picture.height, picture.palette,
                                static_cast<std::uint32_t*>(staging->pixels), staging->pitch);
    SDL_UnlockSurface(staging);
    SDL_BlitScaled(staging, nullptr, &screen, &dst);
}

}  // namespace

void draw_into_framebuffer(SDL_Surface& screen, const IndexedPicture& picture, SDL_Surface*& staging)
{
    const bool drawn = picture.pixels && picture.palette && picture.width > 0 && picture.height > 0;
    const Rect fit = drawn ? display_fit_rect(screen.w, screen.h, picture.width, picture.height) : Rect{0, 0, 0, 0};
    const SDL_Rect dst{fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
    fill_around(screen, dst);
    if (dst.w <= 0 || dst.h <= 0) return;
    const int scale = dst.w / picture.width;
    if (scale < 1 || dst.w != picture.width * scale || dst.h != picture.height * scale || !takes_argb8888(screen)) {
        draw_through_staging(screen, picture, dst, staging);
        return;
    }
    if (SDL_LockSurface(&screen) != 0) return;
    auto* corner = static_cast<std::uint8_t*>(screen.pixels) + static_cast<std::ptrdiff_t>(dst.y) * screen.pitch +
                   static_cast<std::ptrdiff_t>(dst.x) * 4;
    convert_indexed_to_argb8888_scaled(picture.pixels, picture.pitch, picture.width, picture.height, picture.palette, scale,
                                       reinterpret_cast<std::uint32_t*>(corner), screen.pitch);
    SDL_UnlockSurface(&screen);
}

}  // namespace platform::sdl
