// TEMPORARY: weak stand-ins for the menu cursor of the screens, so the game links before the
// screens exist. Their definitions replace these; this file goes once they are on main.
#include <cstdint>

__attribute__((weak)) int32_t menu_cursor_x;
__attribute__((weak)) int32_t menu_cursor_y;
