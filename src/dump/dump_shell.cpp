// The shell's globals in the state file.
#include "core/game_state.h"
#include "dump/dump.h"
#include "graphics/display.h"

PIPOLA_DUMP_SECTION(shell)
{
    out.field("game_state", game_state);
    out.field("fps_count", fps_count);
    out.field("pictures_per_second", pictures_per_second);
    out.field("page_flip_mode", page_flip_mode);
    out.field("last_frame_time", last_frame_time);
}
