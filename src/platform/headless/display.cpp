#include "platform/display.h"

#include "platform/display_core.h"
#include "platform/headless/headless_state.h"

namespace platform {

using detail::display_core;

bool display_create() {
    if (!headless::detail::state().display_available) return false;
    display_core().created = true;
    display_core().before_primary_release = headless::detail::capture_screen;
    return true;
}

bool display_set_mode(int width, int height, int bits_per_pixel) {
    auto& core = display_core();
    if (!core.created || bits_per_pixel != 8 || width <= 0 || height <= 0) return false;
    core.width = width;
    core.height = height;
    return true;
}

bool display_flip() {
    auto& core = display_core();
    if (!core.primary || !core.back || core.primary->is_lost() || core.back->is_lost()) return false;
    core.primary->swap_pixels(*core.back);
    headless::detail::capture_screen();
    return true;
}

void display_show_primary() { headless::detail::capture_screen(); }

void display_release() {
    headless::detail::capture_screen();
    detail::display_core_reset();
}

}  // namespace platform
