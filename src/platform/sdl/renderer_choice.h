#pragma once
// Which renderer the game asks SDL for, decided before any OpenGL is loaded from what the
// machine offers. On a machine whose OpenGL can only run on Mesa's software rasteriser, SDL's
// OpenGL renderer keeps tens of megabytes and a thread per core for the same pictures that
// SDL's own software renderer draws for less: the game then asks for the software renderer
// from the start instead of making the OpenGL one and finding out.

#include <string>
#include <vector>

namespace platform::sdl {

// A DRM render node (what Mesa's drivers draw through) and the kernel driver behind it.
struct RenderNode {
    std::string name;  // "renderD128"
    std::string driver;  // "i915", "amdgpu", "vgem"; "" when the system does not say
};

// One device the EGL library lists: Mesa's software rasteriser, or a device of its own,
// usually with the render node it draws through.
struct EglDevice {
    bool software = false;
    std::string render_node;  // "/dev/dri/renderD128"; "" when it names none
};

// The EGL library's devices; not answered when there is no EGL library, it cannot list
// devices, or the question was never asked.
struct EglDevices {
    bool answered = false;
    std::vector<EglDevice> devices;
};

// What the machine says about its graphics.
struct GraphicsFacts {
    std::string asked_renderer;  // the renderer SDL_RENDER_DRIVER names, "" for none
    std::vector<RenderNode> render_nodes;
    bool nvidia_device = false;  // NVIDIA's own device (its drivers without DRM)
    EglDevices egl;
};

enum class RendererChoice {
    as_asked,  // the renderer named by SDL_RENDER_DRIVER
    software,  // SDL's software renderer
    sdl_first,  // SDL's first choice (OpenGL), checked once made
};

// Kernel drivers whose render nodes draw on the processor (a buffer sharer, a virtual display).
bool is_software_drm_driver(const std::string& driver);

// Whether the EGL library's answer could change the choice: nothing was asked for by name and
// the machine has a device that might draw on hardware.
bool worth_asking_egl(const GraphicsFacts& facts);

// The renderer for these facts: the one asked for by name; the software renderer when no
// device draws on hardware (no render node of a hardware driver and no NVIDIA device, or an
// EGL library that lists only software devices); otherwise SDL's own choice.
RendererChoice choose_renderer(const GraphicsFacts& facts);

}  // namespace platform::sdl
