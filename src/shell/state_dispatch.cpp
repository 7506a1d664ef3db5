// Calls the current state's handler.
#include "shell/state_dispatch.h"

#include "core/game_state.h"
#include "shell/options_screen.h"
#include "shell/stage_start.h"

void state_dispatch()
{
    switch (game_state) {
    case STATE_INIT:
        read_startup_tables();
        begin_requested_stage();  // a stage asked for on the command line skips the title
        break;
    case STATE_TITLE: title_screen(); break;
    case STATE_STAGE_SELECT: stage_select_screen(); break;
    case STATE_PLAY: play_frame(); break;
    case STATE_ENDING: ending_screen(); break;
    case STATE_GAME_OVER: game_over_screen(); break;
    case STATE_OPTIONS: options_screen(); break;
    default: break;  // an unknown state leaves the last frame on screen
    }
}
