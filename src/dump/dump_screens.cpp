// The screens' globals in the state file.
#include "dump/dump.h"
#include "shell/screens.h"

PIPOLA_DUMP_SECTION(screens)
{
    out.field("menu_cursor_x", menu_cursor_x);
    out.field("menu_cursor_y", menu_cursor_y);
    out.field("game_started", game_started);
    out.field("quit_requested", quit_requested);
}
