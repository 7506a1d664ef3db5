#include "platform/sdl/window_framebuffer.h"

#include <cstddef>
#include <cstring>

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

// Where the picture goes: the largest scale that fits, centred (empty for a picture without
// pixels).
SDL_Rect place_of(const SDL_Surface& screen, const IndexedPicture& picture)
{
    const bool drawn = picture.pixels && picture.palette && picture.width > 0 && picture.height > 0;
    const Rect fit = drawn ? display_fit_rect(screen.w, screen.h, picture.width, picture.height) : Rect{0, 0, 0, 0};
    return SDL_Rect{fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
}

// The whole scale the picture is shown at when it can be drawn the quick way (converted,
// scaled and placed in one pass), else 0.
int quick_scale(const SDL_Surface& screen, const IndexedPicture& picture, const SDL_Rect& place)
{
    if (place.w <= 0 || place.h <= 0 || !takes_argb8888(screen)) return 0;
    const int scale = place.w / picture.width;
    return scale >= 1 && place.w == picture.width * scale && place.h == picture.height * scale ? scale : 0;
}

// Converts the picture's rows [first, first + count) the quick way into their place.
void draw_rows_quickly(SDL_Surface& screen, const IndexedPicture& picture, const SDL_Rect& place, int scale, int first,
                       int count)
{
    if (SDL_LockSurface(&screen) != 0) return;
    auto* corner = static_cast<std::uint8_t*>(screen.pixels) +
                   static_cast<std::ptrdiff_t>(place.y + first * scale) * screen.pitch + static_cast<std::ptrdiff_t>(place.x) * 4;
    convert_indexed_to_argb8888_scaled(picture.pixels + static_cast<std::ptrdiff_t>(first) * picture.pitch, picture.pitch,
                                       picture.width, count, picture.palette, scale, reinterpret_cast<std::uint32_t*>(corner),
                                       screen.pitch);
    SDL_UnlockSurface(&screen);
}

}  // namespace

void draw_into_framebuffer(SDL_Surface& screen, const IndexedPicture& picture, SDL_Surface*& staging)
{
    const SDL_Rect place = place_of(screen, picture);
    fill_around(screen, place);
    if (place.w <= 0 || place.h <= 0) return;
    const int scale = quick_scale(screen, picture, place);
    if (scale == 0)
        draw_through_staging(screen, picture, place, staging);
    else
        draw_rows_quickly(screen, picture, place, scale, 0, picture.height);
}

RowSpan changed_rows(const std::uint8_t* before, const std::uint8_t* after, int pitch, int width, int height)
{
    const auto row_differs = [&](int y) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * pitch;
        return std::memcmp(before + at, after + at, static_cast<std::size_t>(width)) != 0;
    };
    int first = 0;
    while (first < height && !row_differs(first)) ++first;
    if (first == height) return RowSpan{};
    int last = height - 1;
    while (last > first && !row_differs(last)) --last;
    return RowSpan{first, last - first + 1};
}

bool draw_rows_into_framebuffer(SDL_Surface& screen, const IndexedPicture& picture, RowSpan rows, SDL_Rect& changed)
{
    const SDL_Rect place = place_of(screen, picture);
    const int scale = quick_scale(screen, picture, place);
    if (scale == 0 || rows.first < 0 || rows.count < 0 || rows.first + rows.count > picture.height) return false;
    changed = SDL_Rect{place.x, place.y + rows.first * scale, place.w, rows.count * scale};
    if (rows.count > 0) draw_rows_quickly(screen, picture, place, scale, rows.first, rows.count);
    return true;
}

}  // namespace platform::sdl
