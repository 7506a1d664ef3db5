#include "app/start_failure.h"

namespace {

std::string describe(const char* name, const char* value)
{
    if (!value) return std::string(name) + " is not set";
    if (!*value) return std::string(name) + " is empty";
    return std::string(name) + "=" + value;
}

}  // namespace

std::string window_failure_line(const std::string& reason, const char* display, const char* wayland_display)
{
    return "pipola: cannot open the game's window: " + (reason.empty() ? std::string("no reason given") : reason) + " (" +
           describe("DISPLAY", display) + ", " + describe("WAYLAND_DISPLAY", wayland_display) + ")\n";
}
