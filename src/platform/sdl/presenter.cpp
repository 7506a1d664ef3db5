#include "platform/sdl/presenter.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/window_framebuffer.h"

namespace platform::sdl {
namespace {

struct Frame {
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;  // width x height, no padding; null for none
    int width = 0;
    int height = 0;
    PaletteEntry palette[256] = {};
};

struct Presenter {
    std::thread thread;
    bool running = false;

    // Shared with the game's thread, under the lock.
    std::mutex lock;
    std::condition_variable signal;
    Frame pending;
    bool fresh = false;  // pending holds a frame not yet shown
    bool redraw = false;  // show the last frame again
    bool stopping = false;
    bool vsync_wanted = true;
    bool vsync_changed = false;
    std::atomic<double> min_gap{0.95 / 60.0};  // seconds between two presents
    // The frames' buffers: one that only this holds is free for the next frame. At most three
    // are in use at a time (on the screen, to be shown, handed over), the game's copy of the
    // last one sent being one of them.
    std::array<FramePixels, 4> buffers;

    // The presenter thread's own.
    SDL_Window* window = nullptr;
    // No renderer: the picture goes straight into the window's own framebuffer. What SDL's
    // software renderer would do, without its clear of the whole window and its copy of the
    // picture from a texture each time.
    bool into_window = false;
    SDL_Surface* staging = nullptr;  // into_window, for a window it cannot be converted into
    // into_window: the frame the window shows (shown's pixels before the newest frame took
    // its place), and the framebuffer it was drawn into. A frame of the same size and palette
    // into the same framebuffer has only the rows that differ drawn again.
    Frame on_screen;
    bool on_screen_known = false;
    SDL_Surface* drawn_into = nullptr;
    void* drawn_pixels = nullptr;
    int drawn_width = 0;
    int drawn_height = 0;
    int drawn_pitch = 0;
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // SDL's software renderer, which draws on the processor
    SDL_Texture* texture = nullptr;
    int texture_width = 0;
    int texture_height = 0;
    Frame shown;
    std::uint64_t presents = 0;
    std::string failure;  // SDL's error when no renderer could be made; set before `made`
};

// Never destroyed: a program that ends through exit() while the presenter thread still
// waits (Xlib ends the process that way when the display server goes) must not wait on a
// condition variable being torn down, nor end on a thread object that was never joined.
Presenter& presenter()
{
    static Presenter& p = *new Presenter;
    return p;
}

bool ensure_texture(Presenter& p, int width, int height)
{
    if (p.texture && p.texture_width == width && p.texture_height == height) return true;
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    p.texture_width = p.texture_height = 0;
    if (!p.texture) return false;
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
    p.texture_width = width;
    p.texture_height = height;
    return true;
}

// Whether the window's framebuffer still shows on_screen, in the place a frame of the same size
// would go.
bool framebuffer_shows_on_screen(const Presenter& p, const SDL_Surface* screen)
{
    const Frame& f = p.shown;
    const Frame& old = p.on_screen;
    return p.on_screen_known && screen == p.drawn_into && screen->pixels == p.drawn_pixels && screen->w == p.drawn_width &&
           screen->h == p.drawn_height && screen->pitch == p.drawn_pitch && old.width == f.width && old.height == f.height &&
           old.pixels && f.pixels && old.pixels->size() == f.pixels->size() && std::memcmp(old.palette, f.palette, sizeof f.palette) == 0;
}

void draw_into_window(Presenter& p, bool whole)
{
    // Asked for each time: SDL makes the framebuffer anew when the window's size changed.
    SDL_Surface* screen = SDL_GetWindowSurface(p.window);
    const bool only_changes = screen && !whole && framebuffer_shows_on_screen(p, screen);
    p.on_screen_known = false;
    if (!screen) return;
    const Frame& f = p.shown;
    const IndexedPicture picture{f.pixels ? f.pixels->data() : nullptr, f.width, f.width, f.height, f.palette};
    SDL_Rect changed{};
    if (only_changes &&
        draw_rows_into_framebuffer(*screen, picture,
                                   changed_rows(p.on_screen.pixels->data(), f.pixels->data(), f.width, f.width, f.height),
                                   changed)) {
        if (changed.h > 0) SDL_UpdateWindowSurfaceRects(p.window, &changed, 1);
    } else {
        draw_into_framebuffer(*screen, picture, p.staging);
        SDL_UpdateWindowSurface(p.window);
    }
    p.drawn_into = screen;
    p.drawn_pixels = screen->pixels;
    p.drawn_width = screen->w;
    p.drawn_height = screen->h;
    p.drawn_pitch = screen->pitch;
    p.on_screen_known = true;
}

// Shows the frame in shown; whole draws all of it even where the window shows part of it already.
void draw(Presenter& p, bool whole = true)
{
    if (p.into_window) {
        draw_into_window(p, whole);
        ++p.presents;
        frame_log("present", p.presents);
        return;
    }
    SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
    SDL_RenderClear(p.renderer);
    const Frame& f = p.shown;
    if (f.pixels && f.width > 0 && f.height > 0) {
        // The largest whole scale that fits the real output (pixels, not points, on high-DPI
        // screens), centred on black.
        int out_w = 0;
        int out_h = 0;
        SDL_GetRendererOutputSize(p.renderer, &out_w, &out_h);
        const Rect fit = display_fit_rect(out_w, out_h, f.width, f.height);
        const SDL_Rect dst{fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top};
        // The software renderer is handed the picture at its shown size, scaled in the same
        // pass as the palette conversion: its own stretch costs several times that pass. A
        // graphics card scales for nothing, so it gets the picture as it is.
        int scale = 1;
        if (p.software && dst.w % f.width == 0 && dst.h == dst.w / f.width * f.height) scale = dst.w / f.width;
        if (ensure_texture(p, f.width * scale, f.height * scale)) {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) == 0) {
                convert_indexed_to_argb8888_scaled(f.pixels->data(), f.width, f.width, f.height, f.palette, scale,
                                                   static_cast<std::uint32_t*>(pixels), pitch);
                SDL_UnlockTexture(p.texture);
            }
            SDL_RenderCopy(p.renderer, p.texture, nullptr, &dst);
        }
    }
    SDL_RenderPresent(p.renderer);
    ++p.presents;
    frame_log("present", p.presents);
}

// Whether the renderer draws with OpenGL on a rasteriser that runs on the processor (Mesa's
// llvmpipe and its kin, what virtual machines and remote desktops get).
bool draws_on_processor(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncasecmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const char* name = get_string ? reinterpret_cast<const char*>(get_string(GL_RENDERER_NAME)) : nullptr;
    if (!name) return false;
    for (const char* kind : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (SDL_strstr(name, kind)) return true;
    return false;
}

// Draws on the processor without a renderer: straight into the window's own framebuffer, or,
// where the window offers none, through SDL's software renderer. True when either is ready.
bool start_software(Presenter& p, SDL_Window* window, Uint32 sync)
{
    // The window's framebuffer itself: by default SDL would put it through an OpenGL texture
    // as well, which costs more than the whole picture's conversion.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    p.into_window = SDL_GetWindowSurface(window) != nullptr;
    if (p.into_window) return true;
    p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
    return p.renderer != nullptr;
}

bool start_drawing(Presenter& p, SDL_Window* window, bool vsync)
{
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen && SDL_strcasecmp(chosen, "software") == 0) return start_software(p, window, sync);
    p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    // OpenGL on the processor takes two to three times the processor time of SDL's own
    // software renderer for the same picture (scaling into a full-screen window sixty times
    // a second), and it offers no real vertical sync either; unless OpenGL was asked for by
    // name, the picture is drawn on the processor without it.
    if (p.renderer && !chosen && draws_on_processor(p.renderer)) {
        SDL_DestroyRenderer(p.renderer);
        p.renderer = nullptr;
    }
    return p.renderer != nullptr || start_software(p, window, sync);
}

void run(SDL_Window* window, bool vsync, std::promise<bool> made)
{
    pthread_setname_np(pthread_self(), "pipola-present");
    Presenter& p = presenter();
    p.window = window;
    p.into_window = false;
    p.renderer = nullptr;
    const bool ready = start_drawing(p, window, vsync);
    p.failure = ready ? "" : SDL_GetError();
    SDL_RendererInfo info;
    p.software = p.renderer && SDL_GetRendererInfo(p.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    made.set_value(ready);
    if (!ready) return;
    draw(p);  // black until the first frame

    using clock = std::chrono::steady_clock;
    clock::time_point last_present = clock::now();
    std::unique_lock guard(p.lock);
    for (;;) {
        p.signal.wait(guard, [&] { return p.fresh || p.redraw || p.stopping || p.vsync_changed; });
        if (p.vsync_changed) {
            p.vsync_changed = false;
            if (p.renderer) SDL_RenderSetVSync(p.renderer, p.vsync_wanted ? 1 : 0);
        }
        if (!p.fresh && !p.redraw) {
            if (p.stopping) break;
            continue;
        }
        // Once a refresh at most: a frame that comes sooner waits, and a newer one handed
        // over meanwhile takes its place. The last frame before stopping goes out at once.
        const auto due = last_present + std::chrono::duration_cast<clock::duration>(
                                            std::chrono::duration<double>(p.min_gap.load()));
        if (!p.stopping && clock::now() < due) {
            p.signal.wait_until(guard, due, [&] { return p.stopping; });
            continue;
        }
        const bool whole = p.redraw;
        if (p.fresh) {
            // The frame leaving shown is the one on the screen; the one that was is let go
            // of here, under the lock (presenter_frame_buffer may hand its buffer out again).
            p.on_screen.pixels = std::move(p.shown.pixels);
            p.on_screen.width = p.shown.width;
            p.on_screen.height = p.shown.height;
            std::memcpy(p.on_screen.palette, p.shown.palette, sizeof p.on_screen.palette);
            p.shown.pixels = std::move(p.pending.pixels);
            p.pending.pixels.reset();
            p.shown.width = p.pending.width;
            p.shown.height = p.pending.height;
            std::memcpy(p.shown.palette, p.pending.palette, sizeof p.shown.palette);
            p.fresh = false;
        }
        p.redraw = false;
        guard.unlock();
        last_present = clock::now();
        draw(p, whole);
        guard.lock();
    }
    guard.unlock();
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    p.texture_width = p.texture_height = 0;
    if (p.staging) SDL_FreeSurface(p.staging);
    p.staging = nullptr;
    p.on_screen = Frame{};
    p.on_screen_known = false;
    p.drawn_into = nullptr;
    if (p.renderer) SDL_DestroyRenderer(p.renderer);
    p.renderer = nullptr;
    p.into_window = false;
}

}  // namespace

bool presenter_start(SDL_Window* window, bool vsync)
{
    Presenter& p = presenter();
    if (p.running) return true;
    {
        std::lock_guard guard(p.lock);
        p.fresh = p.redraw = p.stopping = p.vsync_changed = false;
        p.vsync_wanted = vsync;
    }
    std::promise<bool> made;
    std::future<bool> result = made.get_future();
    p.thread = std::thread(run, window, vsync, std::move(made));
    if (!result.get()) {
        p.thread.join();
        return false;
    }
    p.running = true;
    return true;
}

void presenter_stop()
{
    Presenter& p = presenter();
    if (!p.running) return;
    {
        std::lock_guard guard(p.lock);
        p.stopping = true;
    }
    p.signal.notify_one();
    p.thread.join();
    p.running = false;
    p.shown = Frame{};
    p.pending = Frame{};
    p.buffers = {};
}

bool presenter_running() { return presenter().running; }

std::string presenter_failure() { return presenter().failure; }

FramePixels presenter_frame_buffer()
{
    Presenter& p = presenter();
    // Under the lock, where the presenter lets go of frames: a buffer only the pool holds is one
    // the presenter has finished reading.
    std::lock_guard guard(p.lock);
    for (FramePixels& buffer : p.buffers) {
        if (!buffer) buffer = std::make_shared<std::vector<std::uint8_t>>();
        if (buffer.use_count() == 1) return buffer;
    }
    return std::make_shared<std::vector<std::uint8_t>>();
}

void presenter_submit(FramePixels pixels, int width, int height, const PaletteEntry* palette)
{
    Presenter& p = presenter();
    if (!p.running || !pixels || width <= 0 || height <= 0 ||
        pixels->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    {
        std::lock_guard guard(p.lock);
        Frame& f = p.pending;
        f.pixels = std::move(pixels);
        f.width = width;
        f.height = height;
        std::memcpy(f.palette, palette, sizeof f.palette);
        p.fresh = true;
    }
    p.signal.notify_one();
}

void presenter_redraw()
{
    Presenter& p = presenter();
    if (!p.running) return;
    {
        std::lock_guard guard(p.lock);
        p.redraw = true;
    }
    p.signal.notify_one();
}

void presenter_set_vsync(bool on)
{
    Presenter& p = presenter();
    {
        std::lock_guard guard(p.lock);
        if (p.vsync_wanted == on) return;
        p.vsync_wanted = on;
        p.vsync_changed = true;
    }
    p.signal.notify_one();
}

void presenter_set_refresh_rate(int hz)
{
    if (hz < 30) hz = 60;
    // A little under one refresh, so that clock jitter never makes a frame skip a refresh.
    presenter().min_gap.store(0.95 / hz);
}

}  // namespace platform::sdl
