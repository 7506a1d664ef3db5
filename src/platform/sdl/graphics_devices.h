#pragma once
// Whether the machine offers graphics hardware that OpenGL could draw on. Without it, SDL's
// OpenGL renderer would run on Mesa's software rasteriser, which keeps tens of megabytes and a
// thread per core for the same pictures SDL's own software renderer draws for less; asking
// the system beforehand spares the game from loading it at all.

#include <string>

namespace platform::sdl {

// A DRM render node (dri/renderD*, what Mesa's hardware drivers open) or NVIDIA's own device
// (nvidiactl, its drivers without DRM) under `device_folder` ("/dev").
bool offers_graphics_hardware(const std::string& device_folder);

// Before the window is made: unless a renderer was asked for by name (SDL_RENDER_DRIVER), asks
// SDL for its software renderer when the machine offers no graphics hardware.
void choose_renderer_before_window();

}  // namespace platform::sdl
