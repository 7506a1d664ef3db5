#pragma once
// State of the SDL backend's window and screen, shared by its service files.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

struct Video {
    bool ready = false;   // the video subsystem is up
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    SDL_Texture* texture = nullptr;
    int texture_width = 0;
    int texture_height = 0;
    bool fullscreen = true;
    bool close_posted = false;
    bool hold_closes = false;   // a recorded session passes the user's close on itself
    bool close_asked = false;
    int window_scale = 2;       // the window's size in picture pixels, when not full screen
    bool want_vsync = true;
    bool active = false;   // the window has the keyboard focus

    // What the screen shows now, so that an unchanged primary is not uploaded again.
    std::uint64_t shown_generation = ~std::uint64_t{0};
    std::uint64_t shown_palette = ~std::uint64_t{0};
    bool redraw = true;                     // the window needs repainting (exposed, resized)
    std::uint64_t last_present = 0;         // performance-counter time of the last present
    double min_present_gap = 1.0 / 60.0;    // seconds: one refresh of the display
};

Video& video();

// Shows the primary surface if it changed and the screen has refreshed since the last
// present; otherwise it stays due and goes out on a later pump.
void present_if_due();

// Sets how often the screen may be presented, from the display's refresh rate.
void update_refresh_rate();

// Toggles between full screen on the desktop and a window of twice the picture's size.
void toggle_fullscreen();

// The virtual-key code the game gets for an SDL key: the player's key bindings first, then
// virtual_key for every key that is not bound (a control's code only comes from its bound keys).
int game_key(const SDL_Keysym& key);

// Sets the window to its windowed size (the window scale, shrunk to fit the screen) and centres it.
void size_window();

// Picks the game's icon in the program folder, if the data set has one.
void set_default_icon();

// Keeps joystick 1 in step with controllers being plugged in and out.
void joystick_device_event(const SDL_Event& event);

}  // namespace platform::sdl
