#pragma once
// The machine's graphics devices, read before the window is made, and the renderer chosen
// from them (renderer_choice.h). Reading the device folder is instant and decides alone when
// there is no device that could draw on hardware; otherwise the EGL library is asked which
// devices it draws on, in a child process (child_answer.h) started as early as the program can,
// so that none of what the library loads stays in the game.

#include <chrono>
#include <string>
#include <vector>

#include "platform/sdl/child_answer.h"
#include "platform/sdl/renderer_choice.h"

namespace platform::sdl {

// Where the facts are read: the device folder ("/dev": dri/renderD*, nvidiactl), the kernel's
// DRM class folder ("/sys/class/drm": renderD*/device/driver, a link to the driver's folder)
// and the EGL library ("libEGL.so.1").
struct GraphicsPlaces {
    std::string devices = "/dev";
    std::string drm_classes = "/sys/class/drm";
    std::string egl_library = "libEGL.so.1";
};

// The render nodes under the device folder, each with its kernel driver, in name order.
std::vector<RenderNode> render_nodes(const GraphicsPlaces& places);

// The facts the device folder gives and the renderer asked for by name (`asked`), without the
// EGL library's answer.
GraphicsFacts device_facts(const GraphicsPlaces& places, const std::string& asked);

// The EGL library's devices, asked in a child process; not answered when it does not answer
// within `wait`.
class EglQuery {
public:
    explicit EglQuery(const std::string& library);
    EglDevices take(std::chrono::milliseconds wait);

private:
    ChildAnswer child_;
};

// At the program's start, before any thread: reads the device folder and, when the EGL
// library's answer could matter, asks it in a child process while the program starts up.
void begin_choosing_renderer();

// Before the window is made: takes the answer (asking now when nothing was begun) and, unless a
// renderer was asked for by name (SDL_RENDER_DRIVER), asks SDL for its software renderer when
// no device draws on hardware.
void choose_renderer_before_window();

}  // namespace platform::sdl
