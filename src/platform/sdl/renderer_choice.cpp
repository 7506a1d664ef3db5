#include "platform/sdl/renderer_choice.h"

#include <algorithm>

namespace platform::sdl {

namespace {

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool is_hardware_node(const RenderNode& node) { return !is_software_drm_driver(node.driver); }

// An EGL device draws on hardware unless it is Mesa's rasteriser or draws through the render
// node of a software driver. A render node the device folder did not show is taken at its
// word: the check after the renderer is made still catches it.
bool is_hardware_device(const EglDevice& device, const std::vector<RenderNode>& nodes)
{
    if (device.software) return false;
    if (device.render_node.empty()) return true;
    const std::string name = base_name(device.render_node);
    const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const RenderNode& n) { return n.name == name; });
    return node == nodes.end() || is_hardware_node(*node);
}

}  // namespace

bool is_software_drm_driver(const std::string& driver) { return driver == "vgem" || driver == "vkms"; }

bool worth_asking_egl(const GraphicsFacts& facts)
{
    if (!facts.asked_renderer.empty()) return false;
    return facts.nvidia_device || std::any_of(facts.render_nodes.begin(), facts.render_nodes.end(), is_hardware_node);
}

RendererChoice choose_renderer(const GraphicsFacts& facts)
{
    if (!facts.asked_renderer.empty()) return RendererChoice::as_asked;
    if (!worth_asking_egl(facts)) return RendererChoice::software;
    // No answer, or an empty list (a library with no vendor behind it): OpenGL may still come
    // another way, so SDL decides as it always did.
    const std::vector<EglDevice>& devices = facts.egl.devices;
    if (!facts.egl.answered || devices.empty()) return RendererChoice::sdl_first;
    const bool hardware = std::any_of(devices.begin(), devices.end(), [&](const EglDevice& d) { return is_hardware_device(d, facts.render_nodes); });
    return hardware ? RendererChoice::sdl_first : RendererChoice::software;
}

}  // namespace platform::sdl
