#pragma once
// The devices the EGL library lists (EGL_EXT_device_enumeration), asked without a display or a
// context: listing loads the EGL library and its vendors but no OpenGL driver. The library is
// opened at run time, so the game runs, as before, where there is none. The list travels as a
// few lines of text from the child process that asks (see child_answer.h).

#include <string>

#include "platform/sdl/renderer_choice.h"

namespace platform::sdl {

// The devices `library` ("libEGL.so.1") lists; not answered when it cannot be opened or lacks
// the device extensions.
EglDevices query_egl_devices(const char* library);

// Whether an EGL extension list (names apart by spaces) holds `name` itself, not a longer name
// that begins or ends like it.
bool lists_extension(const char* list, const char* name);

// The list as text, one "device software" or "device hardware [render node]" line each and an
// "end" line; and back. A text that is cut short or holds anything else is not an answer.
std::string egl_devices_text(const EglDevices& devices);
EglDevices parse_egl_devices(const std::string& text);

}  // namespace platform::sdl
