#include "platform/display.h"

#include "platform/display_core.h"

namespace platform {

bool display_create() { return false; }
bool display_set_mode(int, int, int) { return false; }
bool display_flip() { return false; }
void display_show_primary() {}
void display_release() { detail::display_core_reset(); }

}  // namespace platform
