#pragma once
// State of the SDL backend's window and screen, shared by its service files.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/real_backend.h"
#include "platform/surface.h"

namespace platform::sdl {

struct Video {
    bool ready = false;  // the video subsystem is up
    SDL_Window* window = nullptr;
    bool fullscreen = true;
    bool close_posted = false;
    bool hold_closes = false;  // a recorded session passes the user's close on itself
    bool close_asked = false;
    int window_scale = 2;  // the window's size in picture pixels, when not full screen
    bool want_vsync = true;  // wait for the vertical blank where the driver offers it
    bool active = false;  // the window has the keyboard focus
    bool replay_input = false;  // the player's keys go to the replay viewer
    std::deque<real::ViewerKey> viewer_keys;
    std::string failure;  // why the window or its renderer could not be made

    // What was last handed to the presenter, so that an unchanged primary is not sent again.
    std::uint64_t shown_generation = ~std::uint64_t{0};
    std::uint64_t shown_palette = ~std::uint64_t{0};
    bool redraw = true;  // the window needs repainting (exposed, resized)
    // The last picture sent (the presenter's own frame, only read), so that the same picture
    // is not shown again.
    std::shared_ptr<const std::vector<std::uint8_t>> sent_pixels;
    int sent_width = 0;
    PaletteEntry sent_palette[256] = {};
};

Video& video();

// Joystick reads come from the device again, after a replay gave them.
void end_replayed_joystick();

// Hands the primary surface to the presenter if it changed since the last time (or asks for
// the last frame again when the window needs repainting). Never waits for the screen.
void present_if_due();

// Tells the presenter how often the screen may be presented, from the display's refresh rate.
void update_refresh_rate();

// Whether the renderer SDL will choose draws with OpenGL, so the window must be made for it.
bool renderer_wants_opengl();

// The system's millisecond (CLOCK_MONOTONIC) at which the game's clock shows clock_ms: the
// same unless a recorded session runs the game on its pass clock.
std::uint32_t system_ms_at(std::uint32_t clock_ms);

// Whether the game reads the pass clock of a recorded session or a replay.
bool pass_clock_on();

// Toggles between full screen on the desktop and a window of twice the picture's size.
void toggle_fullscreen();

// The virtual-key code the game gets for an SDL key: the player's key bindings first, then
// virtual_key for every key that is not bound (a control's code only comes from its bound keys).
int game_key(const SDL_Keysym& key);
// The same for a key event, through key_event_vk.
int game_key_event(const SDL_Keysym& key, bool down);

// Sets the window to its windowed size (the window scale, shrunk to fit the screen) and centres it.
void size_window();

// Picks the game's icon in the program folder, if the data set has one.
void set_default_icon();

// Keeps joystick 1 in step with controllers being plugged in and out.
void joystick_device_event(const SDL_Event& event);

}  // namespace platform::sdl
