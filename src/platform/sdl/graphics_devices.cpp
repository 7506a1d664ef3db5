#include "platform/sdl/graphics_devices.h"

#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/real_backend.h"
#include "platform/sdl/egl_devices.h"

namespace platform::sdl {

namespace {

// The name of the folder a link points to: the driver of .../drivers/i915 is "i915".
std::string linked_folder_name(const std::string& link)
{
    char target[4096];
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0) return "";
    const std::string path(target, static_cast<std::size_t>(n));
    return path.substr(path.rfind('/') + 1);
}

// A few lines per device; anything longer is not an answer.
constexpr std::size_t most_answer_bytes = 4096;
// Listing takes a few milliseconds; a library that hangs leaves SDL to decide as before.
constexpr std::chrono::milliseconds longest_wait{500};

struct Pending {
    bool begun = false;
    GraphicsFacts facts;
    std::unique_ptr<EglQuery> query;
};

Pending& pending()
{
    static Pending p;
    return p;
}

std::string asked_renderer()
{
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked ? asked : "";
}

}  // namespace

std::vector<RenderNode> render_nodes(const GraphicsPlaces& places)
{
    std::vector<RenderNode> nodes;
    DIR* dri = opendir((places.devices + "/dri").c_str());
    if (!dri) return nodes;
    while (const dirent* entry = readdir(dri))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            const std::string name = entry->d_name;
            nodes.push_back(RenderNode{name, linked_folder_name(places.drm_classes + "/" + name + "/device/driver")});
        }
    closedir(dri);
    std::sort(nodes.begin(), nodes.end(), [](const RenderNode& a, const RenderNode& b) { return a.name < b.name; });
    return nodes;
}

GraphicsFacts device_facts(const GraphicsPlaces& places, const std::string& asked)
{
    GraphicsFacts facts;
    facts.asked_renderer = asked;
    facts.render_nodes = render_nodes(places);
    facts.nvidia_device = access((places.devices + "/nvidiactl").c_str(), F_OK) == 0;
    return facts;
}

EglQuery::EglQuery(const std::string& library)
    : child_([library] { return egl_devices_text(query_egl_devices(library.c_str())); })
{
}

EglDevices EglQuery::take(std::chrono::milliseconds wait)
{
    const std::optional<std::string> answer = child_.take(wait, most_answer_bytes);
    return answer ? parse_egl_devices(*answer) : EglDevices{};
}

void begin_choosing_renderer()
{
    Pending& p = pending();
    if (p.begun) return;
    p.begun = true;
    p.facts = device_facts(GraphicsPlaces{}, asked_renderer());
    if (worth_asking_egl(p.facts)) p.query = std::make_unique<EglQuery>(GraphicsPlaces{}.egl_library);
}

void choose_renderer_before_window()
{
    Pending& p = pending();
    begin_choosing_renderer();
    if (p.query) {
        p.facts.egl = p.query->take(longest_wait);
        p.query.reset();
    }
    // The name may have been given since the start (a renderer already chosen stays).
    p.facts.asked_renderer = asked_renderer();
    if (choose_renderer(p.facts) == RendererChoice::software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

}  // namespace platform::sdl

namespace platform::real {

void begin_choosing_renderer() { sdl::begin_choosing_renderer(); }

}  // namespace platform::real
