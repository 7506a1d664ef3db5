#include "platform/sdl/graphics_devices.h"

#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <cstring>

namespace platform::sdl {

bool offers_graphics_hardware(const std::string& device_folder)
{
    if (access((device_folder + "/nvidiactl").c_str(), F_OK) == 0) return true;
    DIR* dri = opendir((device_folder + "/dri").c_str());
    if (!dri) return false;
    bool found = false;
    while (const dirent* entry = readdir(dri))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    closedir(dri);
    return found;
}

void choose_renderer_before_window()
{
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) return;
    if (!offers_graphics_hardware("/dev")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

}  // namespace platform::sdl
