#include "platform/display.h"

#include "platform/display_core.h"
#include "platform/headless/headless_state.h"

namespace platform {

using detail::display_core;

bool display_create()
{
    if (!headless::detail::state().display_available) return false;
    display_core().created = true;
    display_core().before_primary_release = headless::detail::capture_screen;
    return true;
}

bool display_set_mode(int width, int height, int bits_per_pixel)
{
    return detail::display_core_set_mode(width, height, bits_per_pixel);
}

// What the screen shows is the primary surface itself; it is copied out only when asked for
// (a shot) and before the primary goes away, not at every present.
bool display_flip() { return detail::display_core_flip(); }

void display_show_primary() {}

void display_release()
{
    headless::detail::capture_screen();
    detail::display_core_reset();
}

}  // namespace platform
