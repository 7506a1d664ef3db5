#include "platform/sdl/egl_devices.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <sstream>

namespace platform::sdl {

namespace {

// The few EGL names used, as the EGL headers define them (they are not included: the game
// builds and runs without them).
using EGLDeviceEXT = void*;
using EGLint = std::int32_t;
using EGLBoolean = unsigned int;
constexpr EGLint EGL_EXTENSIONS = 0x3055;
constexpr EGLint EGL_DRM_RENDER_NODE_FILE_EXT = 0x3377;
using GetProcAddress = void* (*)(const char*);
using QueryDevices = EGLBoolean (*)(EGLint, EGLDeviceEXT*, EGLint*);
using QueryDeviceString = const char* (*)(EGLDeviceEXT, EGLint);

}  // namespace

bool lists_extension(const char* list, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length == 0) return false;
    for (const char* at = list; at && (at = std::strstr(at, name)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

EglDevices query_egl_devices(const char* library)
{
    EglDevices out;
    void* egl = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!egl) return out;
    auto get_proc = reinterpret_cast<GetProcAddress>(dlsym(egl, "eglGetProcAddress"));
    auto query_devices = get_proc ? reinterpret_cast<QueryDevices>(get_proc("eglQueryDevicesEXT")) : nullptr;
    auto query_string = get_proc ? reinterpret_cast<QueryDeviceString>(get_proc("eglQueryDeviceStringEXT")) : nullptr;
    constexpr EGLint most = 32;
    EGLDeviceEXT devices[most];
    EGLint count = 0;
    if (query_devices && query_string && query_devices(most, devices, &count)) {
        out.answered = true;
        for (EGLint i = 0; i < count; ++i) {
            EglDevice device;
            const char* extensions = query_string(devices[i], EGL_EXTENSIONS);
            device.software = lists_extension(extensions, "EGL_MESA_device_software");
            if (!device.software && lists_extension(extensions, "EGL_EXT_device_drm_render_node"))
                if (const char* node = query_string(devices[i], EGL_DRM_RENDER_NODE_FILE_EXT)) device.render_node = node;
            out.devices.push_back(device);
        }
    }
    // The library stays loaded: its vendors may not survive being unloaded, and the process
    // that asks ends right after.
    return out;
}

std::string egl_devices_text(const EglDevices& devices)
{
    if (!devices.answered) return "";
    std::string out;
    for (const EglDevice& d : devices.devices) {
        out += d.software ? "device software" : "device hardware";
        if (!d.render_node.empty()) out += " " + d.render_node;
        out += "\n";
    }
    return out + "end\n";
}

EglDevices parse_egl_devices(const std::string& text)
{
    EglDevices out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "end") {
            out.answered = lines.peek() == std::char_traits<char>::eof();
            if (!out.answered) out.devices.clear();
            return out;
        }
        std::istringstream words(line);
        std::string word, kind, node, extra;
        words >> word >> kind >> node >> extra;
        if (word != "device" || (kind != "software" && kind != "hardware") || !extra.empty() || (!node.empty() && node[0] != '/'))
            return {};
        out.devices.push_back(EglDevice{kind == "software", node});
    }
    return {};  // cut short before the end line
}

}  // namespace platform::sdl
