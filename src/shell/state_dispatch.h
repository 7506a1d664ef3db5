#pragma once
// Runs the handler of the current game state, once per main-loop pass.

// The handlers, each declared by its own module.
#include "play/play_loop.h"  // play_frame: STATE_PLAY
#include "shell/screens.h"  // the title, stage select, ending and game-over screens
#include "stage/startup_tables.h"  // read_startup_tables: STATE_INIT

void state_dispatch();
