// The options screen in the state file: where its cursor is, what it waits for, its notice,
// whether play shows the frame counter, and, once the screen was opened in the session, the
// value each row shows (before that the values are the settings file's, which a replay of a
// recorded session does not read).
#include "core/game_state.h"
#include "dump/dump.h"
#include "shell/options_screen.h"

PIPOLA_DUMP_SECTION(options)
{
    out.begin_object("options");
    out.field("row", options_row());
    out.field("waiting", options_waiting());
    out.field_text("message", options_message());
    out.field("fps_counter_shown", fps_counter_shown);
    if (options_screen_was_opened()) {
        out.begin_array("values");
        for (int r = 0; r < OPTIONS_ROW_COUNT; ++r) out.value_text(options_row_value(r));
        out.end_array();
    }
    out.end_object();
}
