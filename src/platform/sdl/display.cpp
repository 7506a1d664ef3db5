#include "platform/display.h"

#include <algorithm>

#include "platform/display_core.h"
#include "platform/real_backend.h"
#include "platform/sdl/sdl_video.h"

namespace platform {
namespace sdl {

void update_refresh_rate() {
    Video& v = video();
    SDL_DisplayMode mode;
    int hz = 60;
    if (v.window && SDL_GetWindowDisplayMode(v.window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    if (hz < 30) hz = 60;
    // A little under one refresh, so that clock jitter never makes a frame skip a refresh.
    v.min_present_gap = 0.95 / hz;
}

void size_window() {
    Video& v = video();
    // The window scale (twice the picture by default), in the middle of the screen it is on;
    // smaller where that would not fit on the screen.
    int scale = std::max(1, v.window_scale);
    SDL_Rect usable;
    const int index = std::max(0, SDL_GetWindowDisplayIndex(v.window));
    if (SDL_GetDisplayUsableBounds(index, &usable) == 0)
        while (scale > 1 && (usable.w < 640 * scale || usable.h < 480 * scale)) --scale;
    SDL_SetWindowSize(v.window, 640 * scale, 480 * scale);
    SDL_SetWindowPosition(v.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void toggle_fullscreen() {
    Video& v = video();
    if (!v.window) return;
    if (v.fullscreen) {
        SDL_SetWindowFullscreen(v.window, 0);
        size_window();
        v.fullscreen = false;
    } else {
        const int index = std::max(0, SDL_GetWindowDisplayIndex(v.window));
        SDL_Rect desk;
        if (SDL_GetDisplayBounds(index, &desk) == 0) {
            SDL_SetWindowPosition(v.window, desk.x, desk.y);
            SDL_SetWindowSize(v.window, desk.w, desk.h);
        }
        SDL_SetWindowFullscreen(v.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        v.fullscreen = true;
    }
    v.redraw = true;
}

namespace {

bool ensure_texture(int width, int height) {
    Video& v = video();
    if (v.texture && v.texture_width == width && v.texture_height == height) return true;
    if (v.texture) SDL_DestroyTexture(v.texture);
    v.texture = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!v.texture) return false;
    SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeNearest);
    v.texture_width = width;
    v.texture_height = height;
    return true;
}

}  // namespace

void present_if_due() {
    Video& v = video();
    auto& core = detail::display_core();
    if (!v.renderer || !core.primary) return;
    const Surface& primary = *core.primary;
    const bool changed = primary.generation() != v.shown_generation || core.palette_generation != v.shown_palette;
    if (!changed && !v.redraw) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double since = static_cast<double>(now - v.last_present) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (v.last_present != 0 && since < v.min_present_gap) return;   // stays due until the screen has refreshed
    if (!ensure_texture(primary.width(), primary.height())) return;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(v.texture, nullptr, &pixels, &pitch) != 0) return;
    convert_indexed_to_argb8888(primary.pixels(), primary.pitch(), primary.width(), primary.height(), core.palette,
                                static_cast<std::uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(v.texture);

    // The largest whole scale that fits the real output (pixels, not points, on high-DPI
    // screens), centred on black.
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(v.renderer, &out_w, &out_h);
    const Rect fit = display_fit_rect(out_w, out_h, primary.width(), primary.height());
    const SDL_Rect dst{fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
    SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
    SDL_RenderClear(v.renderer);
    SDL_RenderCopy(v.renderer, v.texture, nullptr, &dst);
    SDL_RenderPresent(v.renderer);

    v.last_present = now;
    v.shown_generation = primary.generation();
    v.shown_palette = core.palette_generation;
    v.redraw = false;
}

}  // namespace sdl

using detail::display_core;
using sdl::video;

bool display_create() {
    sdl::Video& v = video();
    if (!v.ready || !v.window) return false;
    if (!v.renderer) {
        // Presenting waits for the vertical blank, so the screen never tears; it is called
        // at most once a refresh, so it does not hold up the game.
        const Uint32 sync = v.want_vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_ACCELERATED | sync);
        v.vsync = v.renderer != nullptr && v.want_vsync;
        if (!v.renderer) v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
        if (!v.renderer) return false;
        SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
        SDL_RenderClear(v.renderer);
        SDL_RenderPresent(v.renderer);
    }
    display_core().created = true;
    return true;
}

bool display_set_mode(int width, int height, int bits_per_pixel) {
    return detail::display_core_set_mode(width, height, bits_per_pixel) && sdl::ensure_texture(width, height);
}

namespace real {

void set_vsync(bool on) { video().want_vsync = on; }

}  // namespace real

bool display_flip() {
    if (!detail::display_core_flip()) return false;
    sdl::present_if_due();
    return true;
}

void display_show_primary() { sdl::present_if_due(); }

void display_release() {
    sdl::Video& v = video();
    // The last frame goes out even when it came sooner than a refresh after the one before.
    v.last_present = 0;
    sdl::present_if_due();
    if (v.texture) SDL_DestroyTexture(v.texture);
    v.texture = nullptr;
    v.texture_width = v.texture_height = 0;
    if (v.renderer) SDL_DestroyRenderer(v.renderer);
    v.renderer = nullptr;
    v.shown_generation = v.shown_palette = ~std::uint64_t{0};
    detail::display_core_reset();
}

}  // namespace platform
