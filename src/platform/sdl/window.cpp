#include "platform/window.h"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/keyboard.h"
#include "platform/real_backend.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/graphics_devices.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sound_device.h"
#include "platform/text_encoding.h"
#include "platform/window_queue.h"

namespace platform {
namespace sdl {

Video& video()
{
    static Video v;
    return v;
}

namespace {

void post_close_once()
{
    // The window manager's close, Alt+F4 and a quit request may all arrive for one closing;
    // the game shuts down on the first.
    if (video().close_posted) return;
    video().close_posted = true;
    if (video().hold_closes) {
        video().close_asked = true;
        return;
    }
    post_message(WM_CLOSE, 0, 0);
}

// Keeps the generic Shift, Ctrl and Alt codes down while either of their keys is down.
void set_key(int vk, bool down)
{
    keyboard_set(vk, down);
    auto either = [](int generic, int left, int right) { keyboard_set(generic, key_is_down(left) || key_is_down(right)); };
    either(VK_SHIFT, 0xA0, 0xA1);
    either(VK_CONTROL, 0xA2, 0xA3);
    either(VK_MENU, 0xA4, 0xA5);
}

void handle(const SDL_Event& e)
{
    Video& v = video();
    switch (e.type) {
    case SDL_QUIT: post_close_once(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keysym& k = e.key.keysym;
        const bool alt = (k.mod & KMOD_ALT) != 0;
        if (alt && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER)) {
            if (down && !e.key.repeat) toggle_fullscreen();
            break;  // a matter of the window, never seen by the game
        }
        if (alt && k.sym == SDLK_F4) {
            if (down) post_close_once();
            break;
        }
        if (v.replay_input) {
            const int vk = game_key(k);
            if (e.key.repeat) break;
            int character = k.sym > 0 && k.sym < 128 ? static_cast<int>(k.sym) : 0;
            if (k.sym == SDLK_KP_PLUS) character = '+';
            if (k.sym == SDLK_KP_MINUS) character = '-';
            if (k.sym == SDLK_KP_PERIOD) character = '.';
            if ((k.mod & KMOD_SHIFT) && character == '=') character = '+';
            v.viewer_keys.push_back(real::ViewerKey{vk, character, down});
            break;
        }
        const int vk = game_key_event(k, down);
        if (vk == 0) break;
        set_key(vk, down);
        post_message(down ? WM_KEYDOWN : WM_KEYUP, static_cast<std::uintptr_t>(vk), 0);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // Window managers may repeat a focus change; the game hears of each change once.
            const bool active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (v.replay_input) {
                v.active = active;  // a replay's game is active as its script says
                break;
            }
            if (active != v.active) {
                v.active = active;
                post_message(WM_ACTIVATEAPP, active ? 1 : 0, 0);
            }
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            v.redraw = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            update_refresh_rate();
            v.redraw = true;
            break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: v.redraw = true; break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: joystick_device_event(e); break;
    default: break;
    }
}

// Takes the platform's events into the queue and the key table, then keeps the screen up.
void pump()
{
    if (!video().ready) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // A sound device on the pass clock catches its mix up here as well as on every sound call.
    sound_device_sync();
    present_if_due();
}

// Whether the loop may rest between frames; PIPOLA_NO_IDLE=1 keeps it spinning (for measuring
// the two side by side).
bool idle_allowed()
{
    static const bool allowed = [] {
        const char* no_idle = std::getenv("PIPOLA_NO_IDLE");
        return !(no_idle && *no_idle && *no_idle != '0');
    }();
    return allowed;
}

// A message posted from another thread (the music's end-of-song notice) wakes a loop resting
// in SDL's event wait by an event of our own, which the pump then ignores.
std::atomic<bool> resting{false};
Uint32 wake_event = static_cast<Uint32>(-1);

void wake_resting_loop()
{
    if (!resting.load() || wake_event == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = wake_event;
    SDL_PushEvent(&e);
}

// The clock of time_get_time, in microseconds.
std::uint64_t monotonic_us()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

// SDL falls back to drivers that show nothing when there is no display; those count as a
// display only when asked for by name (SDL_VIDEODRIVER=dummy for trying the game blind).
bool real_display()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested && SDL_strcasecmp(requested, driver) == 0;
}

// The keys held down right now, for a window that has just appeared (F10 at start-up).
void take_keyboard_state()
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc) {
        SDL_Keysym k{};
        k.scancode = static_cast<SDL_Scancode>(sc);
        k.sym = SDL_GetKeyFromScancode(k.scancode);
        if (const int vk = game_key(k)) set_key(vk, state[sc] != 0);
    }
}

}  // namespace
}  // namespace sdl

using sdl::video;

int screen_width()
{
    SDL_DisplayMode mode;
    if (video().ready && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.w;
    return 640;
}

int screen_height()
{
    SDL_DisplayMode mode;
    if (video().ready && SDL_GetDesktopDisplayMode(0, &mode) == 0) return mode.h;
    return 480;
}

bool window_create(const char* title, int, int, WindowProc proc)
{
    sdl::Video& v = video();
    detail::set_window_proc(proc);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // With no desktop to show on, only the console's own display could serve; asking for it
    // alone keeps the other drivers' complaints off the terminal.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    v.failure.clear();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        v.failure = SDL_GetError();
    } else if (!sdl::real_display()) {
        v.failure = std::string("SDL's only video driver here is \"") + SDL_GetCurrentVideoDriver() + "\", which shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // Taken once the display is up: the question asked at the start has had that long.
        sdl::choose_renderer_before_window();
        // Made at the desktop's own place and size, so that it covers the screen even where no
        // window manager enforces full screen.
        SDL_Rect desk{0, 0, 1280, 960};
        SDL_GetDisplayBounds(0, &desk);
        // Made for the renderer that will draw into it: SDL would otherwise make the window
        // again for an OpenGL renderer, which costs a good part of the start.
        const Uint32 flags = (v.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | SDL_WINDOW_ALLOW_HIGHDPI;
        if (sdl::renderer_wants_opengl())
            v.window = SDL_CreateWindow(title ? title : "", desk.x, desk.y, desk.w, desk.h, flags | SDL_WINDOW_OPENGL);
        if (!v.window) v.window = SDL_CreateWindow(title ? title : "", desk.x, desk.y, desk.w, desk.h, flags);
        v.ready = v.window != nullptr;
        if (!v.ready) v.failure = SDL_GetError();
        if (v.ready) {
            // The loop's rests end to within tens of microseconds, not the default fifty.
            prctl(PR_SET_TIMERSLACK, 10000UL, 0, 0, 0);
            sdl::wake_event = SDL_RegisterEvents(1);
            detail::set_queue_wake(sdl::wake_resting_loop);
        }
        if (!v.ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (v.ready) {
        if (!v.fullscreen) sdl::size_window();
        sdl::set_default_icon();
        // Keys are read as keys; an input method popping up over the game would only get
        // in the way.
        SDL_StopTextInput();
        sdl::update_refresh_rate();
        // Let the window come up and learn which keys are already held. A window manager
        // gives the new window the keyboard within a few frames; without one (a bare X server)
        // it never comes, so the wait is kept short.
        const Uint64 until = SDL_GetTicks64() + 50;
        while (SDL_GetTicks64() < until && !(SDL_GetWindowFlags(v.window) & SDL_WINDOW_INPUT_FOCUS)) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
        SDL_PumpEvents();
        sdl::take_keyboard_state();
        // The focus it came up with is told during creation, below, not as a later message.
        v.active = (SDL_GetWindowFlags(v.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
        SDL_FlushEvent(SDL_WINDOWEVENT);
        v.redraw = true;
    }
    // Without a display the window still counts as made: the display set-up is what fails.
    if (proc) {
        proc(WM_CREATE, 0, 0);
        // A new window becomes the active one while it is being created, before the
        // display exists.
        if (v.active) proc(WM_ACTIVATEAPP, 1, 0);
    }
    return true;
}

void window_destroy()
{
    if (WindowProc proc = detail::window_proc()) proc(WM_DESTROY, 0, 0);
    detail::set_queue_wake(nullptr);
    sdl::Video& v = video();
    if (v.window) {
        SDL_DestroyWindow(v.window);
        v.window = nullptr;
    }
    v.ready = false;
}

bool window_exists() { return video().window != nullptr; }

void set_window_mode(bool fullscreen, int scale)
{
    sdl::Video& v = video();
    if (scale >= 1) v.window_scale = scale;
    if (!v.window) {
        v.fullscreen = fullscreen;
        return;
    }
    if (fullscreen != v.fullscreen)
        sdl::toggle_fullscreen();
    else if (!v.fullscreen)
        sdl::size_window();
    v.redraw = true;
}

bool peek_message(Message& out, bool remove)
{
    sdl::pump();
    auto msg = remove ? detail::queue_pop() : detail::queue_front();
    if (!msg) return false;
    out = *msg;
    return true;
}

bool get_message(Message& out)
{
    for (;;) {
        sdl::pump();
        if (auto msg = detail::queue_pop()) {
            out = *msg;
            return out.code != WM_QUIT;
        }
        detail::queue_wait(video().ready ? 5 : 100);
    }
}

void wait_for_message_until(std::uint32_t due_clock_ms)
{
    if (!video().ready || !sdl::idle_allowed()) return;
    const std::uint32_t due_ms = sdl::system_ms_at(due_clock_ms);
    // Whole milliseconds are slept in SDL's event wait, which wakes at once for a key, the
    // close button or a posted message. SDL ends that wait by a millisecond clock, so it may
    // wait up to a millisecond longer than asked: it is asked to end this much before the due
    // millisecond. The stretch left after it is slept to the microsecond at which the due
    // millisecond begins (after a last look at the events), so that the next pass reads the
    // due millisecond, as the first pass in it would in a loop that never rests, and no pass
    // runs in between. A wake-up comes tens of microseconds late, well within that
    // millisecond; waking earlier and spinning the rest of the way would spend more of the
    // processor than the whole loop otherwise does, and would not save the rare wake-up that
    // comes a millisecond or more late (the thread was not given a processor).
    constexpr std::int64_t WAKE_EARLY_US = 1300;
    const std::uint64_t start = sdl::frame_log_enabled() ? sdl::monotonic_us() : 0;
    for (;;) {
        const std::uint64_t now_us = sdl::monotonic_us();
        const std::int32_t ms_left = static_cast<std::int32_t>(due_ms - static_cast<std::uint32_t>(now_us / 1000u));
        if (ms_left <= 0 || ms_left > 60000) break;  // due, or a stamp from the past
        const std::int64_t us_left = std::int64_t{ms_left} * 1000 - static_cast<std::int64_t>(now_us % 1000u);
        if (detail::queue_front()) break;
        SDL_Event e;
        bool woken = false;
        const int timeout_ms = static_cast<int>((us_left - WAKE_EARLY_US) / 1000);
        if (timeout_ms >= 1) {
            sdl::resting.store(true);
            if (!detail::queue_front()) woken = SDL_WaitEventTimeout(&e, timeout_ms) != 0;
            sdl::resting.store(false);
        } else if (SDL_PollEvent(&e)) {
            woken = true;
        } else {
            const std::uint64_t due_us = now_us + static_cast<std::uint64_t>(us_left);
            const timespec until{static_cast<time_t>(due_us / 1000000u), static_cast<long>(due_us % 1000000u) * 1000};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
            }
            break;
        }
        if (woken) {
            // What woke the loop is in the key table and the queue before the next pass reads them.
            sdl::handle(e);
            sdl::pump();
            break;
        }
    }
    if (start != 0) {
        const std::uint64_t end = sdl::monotonic_us();
        sdl::frame_log("wait", end - start);
        // How far past the start of the due millisecond the loop went on, when it did.
        const std::int32_t ms_past = static_cast<std::int32_t>(static_cast<std::uint32_t>(end / 1000u) - due_ms);
        const bool rested = static_cast<std::int32_t>(due_ms - static_cast<std::uint32_t>(start / 1000u)) > 0;
        if (rested && ms_past >= 0) sdl::frame_log("late", std::uint64_t(ms_past) * 1000u + end % 1000u);
    }
}

bool idle_rest_available() { return video().ready && sdl::idle_allowed() && !sdl::pass_clock_on(); }

void message_box(const char* text, const char* caption)
{
    const std::string t = cp932_to_utf8(text ? text : "");
    const std::string c = cp932_to_utf8(caption ? caption : "");
    // SDL can show a box even before its video is up, as long as there is a display.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(), video().window) != 0)
        std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
}

namespace real {

std::string window_failure() { return video().failure; }

void set_start_mode(bool fullscreen, int window_scale)
{
    video().fullscreen = fullscreen;
    if (window_scale >= 1) video().window_scale = window_scale;
}

void hold_back_closes() { video().hold_closes = true; }

void use_replay_input() { video().replay_input = true; }

bool take_viewer_key(ViewerKey& out)
{
    sdl::pump();
    if (video().viewer_keys.empty()) return false;
    out = video().viewer_keys.front();
    video().viewer_keys.pop_front();
    return true;
}

void replay_key(int vk, bool down)
{
    if (vk <= 0 || vk >= KEY_COUNT || key_is_down(vk) == down) return;
    sdl::set_key(vk, down);
    post_message(down ? WM_KEYDOWN : WM_KEYUP, static_cast<std::uintptr_t>(vk), 0);
}

void replay_close() { post_message(WM_CLOSE, 0, 0); }

void replay_active(bool active) { post_message(WM_ACTIVATEAPP, active ? 1 : 0, 0); }

void end_replay_input()
{
    sdl::Video& v = video();
    v.replay_input = false;
    v.viewer_keys.clear();
    sdl::end_replayed_joystick();
}

bool close_was_asked() { return video().close_asked; }

void release_close()
{
    sdl::Video& v = video();
    if (!v.close_asked) return;
    v.close_asked = false;
    post_message(WM_CLOSE, 0, 0);
}

}  // namespace real

void hide_cursor()
{
    if (video().ready) SDL_ShowCursor(SDL_DISABLE);
}

}  // namespace platform
