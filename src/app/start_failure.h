#pragma once
// The line pipola adds to "Can't create DirectDraw Object" when it cannot open its window.

#include <string>

// "pipola: cannot open the game's window: REASON (DISPLAY=..., WAYLAND_DISPLAY is not set)\n":
// `reason` is SDL's own, `display` and `wayland_display` the environment's values (null when
// the variable is not set).
std::string window_failure_line(const std::string& reason, const char* display, const char* wayland_display);
