#include "platform/display.h"

#include <algorithm>
#include <cstring>

#include "platform/display_core.h"
#include "platform/real_backend.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_video.h"

namespace platform {
namespace sdl {

void update_refresh_rate()
{
    Video& v = video();
    SDL_DisplayMode mode;
    int hz = 60;
    if (v.window && SDL_GetWindowDisplayMode(v.window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    presenter_set_refresh_rate(hz);
}

bool renderer_wants_opengl()
{
    // The renderer SDL will pick: the one named by SDL_RENDER_DRIVER, else the first it lists.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info;
    if ((!chosen || !*chosen) && SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0) chosen = info.name;
    return chosen && SDL_strncasecmp(chosen, "opengl", 6) == 0;
}

void size_window()
{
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

void toggle_fullscreen()
{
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

bool same_as_sent(const Video& v, const Surface& primary, const PaletteEntry* palette)
{
    const std::size_t row = static_cast<std::size_t>(primary.width());
    if (!v.sent_pixels || v.sent_width != primary.width() ||
        v.sent_pixels->size() != row * static_cast<std::size_t>(primary.height()))
        return false;
    if (std::memcmp(v.sent_palette, palette, sizeof v.sent_palette) != 0) return false;
    for (int y = 0; y < primary.height(); ++y)
        if (std::memcmp(v.sent_pixels->data() + row * static_cast<std::size_t>(y),
                        primary.pixels() + static_cast<std::ptrdiff_t>(y) * primary.pitch(), row) != 0)
            return false;
    return true;
}

// Copies the primary into a frame buffer, hands it to the presenter and keeps it to compare
// the next picture with.
void send(Video& v, const Surface& primary, const PaletteEntry* palette)
{
    const std::size_t row = static_cast<std::size_t>(primary.width());
    FramePixels frame = presenter_frame_buffer();
    frame->resize(row * static_cast<std::size_t>(primary.height()));
    for (int y = 0; y < primary.height(); ++y)
        std::memcpy(frame->data() + row * static_cast<std::size_t>(y),
                    primary.pixels() + static_cast<std::ptrdiff_t>(y) * primary.pitch(), row);
    v.sent_pixels = frame;
    v.sent_width = primary.width();
    std::memcpy(v.sent_palette, palette, sizeof v.sent_palette);
    presenter_submit(std::move(frame), primary.width(), primary.height(), palette);
}

}  // namespace

void present_if_due()
{
    Video& v = video();
    auto& core = detail::display_core();
    if (!presenter_running() || !core.primary) return;
    const Surface& primary = *core.primary;
    const bool changed = primary.generation() != v.shown_generation || core.palette_generation != v.shown_palette;
    if (changed) {
        v.shown_generation = primary.generation();
        v.shown_palette = core.palette_generation;
        // Menus present the same picture a hundred times a second: only a picture that
        // differs from the last one sent is shown again.
        if (!same_as_sent(v, primary, core.palette)) {
            // A copy of the picture goes to the presenter, which shows the newest one it has
            // at the next refresh; the game goes on drawing at once.
            send(v, primary, core.palette);
        }
    }
    // Asked for even along with a new frame: the window may have lost what it showed, and the
    // presenter then draws the new frame whole instead of only where it differs.
    if (v.redraw) {
        presenter_redraw();
        v.redraw = false;
    }
}

}  // namespace sdl

using detail::display_core;
using sdl::video;

bool display_create()
{
    sdl::Video& v = video();
    if (!v.ready || !v.window) return false;
    // The renderer lives on the presenter's thread. It waits for the vertical blank (so the
    // screen never tears) where the driver offers it, unless the player turned that off.
    if (!sdl::presenter_running() && !sdl::presenter_start(v.window, v.want_vsync)) {
        v.failure = sdl::presenter_failure();
        return false;
    }
    display_core().created = true;
    return true;
}

bool display_set_mode(int width, int height, int bits_per_pixel)
{
    return detail::display_core_set_mode(width, height, bits_per_pixel);
}

namespace real {

void set_vsync(bool on)
{
    video().want_vsync = on;
    sdl::presenter_set_vsync(on);  // takes effect on the next present when already running
}

}  // namespace real

namespace sdl {
namespace {

// The probe's record of a picture as the game shows it, in the pass that drew it.
void log_shown()
{
    if (!frame_log_enabled() || !display_core().primary) return;
    const Surface& p = *display_core().primary;
    frame_log("frame", frame_log_hash(p.pixels(), p.pitch(), p.width(), p.height()));
}

}  // namespace
}  // namespace sdl

bool display_flip()
{
    if (!detail::display_core_flip()) return false;
    sdl::log_shown();
    sdl::present_if_due();
    return true;
}

void display_show_primary()
{
    sdl::log_shown();
    sdl::present_if_due();
}

void display_release()
{
    sdl::Video& v = video();
    // The last frame goes out even when it came sooner than a refresh after the one before.
    sdl::present_if_due();
    sdl::presenter_stop();
    v.sent_pixels.reset();
    v.sent_width = 0;
    v.shown_generation = v.shown_palette = ~std::uint64_t{0};
    detail::display_core_reset();
}

}  // namespace platform
