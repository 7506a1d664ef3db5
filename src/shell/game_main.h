#pragma once
// The game's entry: start-up, one main-loop pass, and the whole run.

// Start-up steps 1 to 16; false when the display could not be set up (after the
// "Can't create DirectDraw Object" message).
bool game_startup();

// One main-loop pass; false once the quit message was taken.
bool game_main_loop_pass();

// game_startup() then passes until the quit message; 0 when the display could not be set
// up, 1 when the loop ended on the quit message.
int game_main();
