#pragma once
// Runs the handler of the current game state, once per main-loop pass.

void state_dispatch();

// The handlers, each in its own module.
void read_startup_tables();   // STATE_INIT
void title_screen();          // STATE_TITLE
void stage_select_screen();   // STATE_STAGE_SELECT
void play_frame();            // STATE_PLAY
void ending_screen();         // STATE_ENDING
void game_over_screen();      // STATE_GAME_OVER
