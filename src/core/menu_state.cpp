// The menus' shared state.
#include "core/menu_state.h"

int32_t menu_cursor_x;
int32_t menu_cursor_y;
int32_t quit_requested;
int32_t game_started;
