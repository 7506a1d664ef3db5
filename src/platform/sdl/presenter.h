#pragma once
// The presenter: a thread of its own that puts the newest frame the game handed over on the
// screen, at most once a refresh, through an SDL renderer or, drawing on the processor, straight
// into the window's framebuffer. Waiting for the screen (vertical sync, a slow software
// rasteriser) happens on that thread, never on the game's.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform::sdl {

// Starts the thread and makes ready its way of drawing into the window (a hardware renderer
// with vertical sync first, else the window's framebuffer, else SDL's software renderer).
// False when there is no way to draw; the thread is gone again then.
bool presenter_start(SDL_Window* window, bool vsync);

// Shows the last frame handed over (even when it came sooner than a refresh after the one
// before), then releases the renderer and ends the thread.
void presenter_stop();

bool presenter_running();
// Why the last presenter_start() could not make its renderer, in SDL's words.
std::string presenter_failure();

// A frame's pixels as they are handed over: width x height palette indices, no padding.
using FramePixels = std::shared_ptr<std::vector<std::uint8_t>>;

// A buffer for the next frame's pixels that the presenter does not hold (one of the few it
// keeps going round, so that handing frames over allocates nothing).
FramePixels presenter_frame_buffer();

// Hands over a frame: pixels from presenter_frame_buffer(), width x height, shown in palette.
// The presenter reads them until it has shown a newer frame: whoever else keeps them (to
// compare the next frame with) only reads them too. A frame not yet shown is replaced, so the
// screen always gets the newest one.
void presenter_submit(FramePixels pixels, int width, int height, const PaletteEntry* palette);

// Shows the last frame again (the window was exposed or resized).
void presenter_redraw();

// Switches waiting for the vertical blank on or off; it takes effect on the next present.
void presenter_set_vsync(bool on);

// The display's refresh rate, which bounds how often a frame goes out.
void presenter_set_refresh_rate(int hz);

}  // namespace platform::sdl
