#pragma once
// The game's entry: start-up, one main-loop pass, and the whole run.

// Opens the report, creates the window and the display, builds the colour tables and the
// font, shows the loading notice, loads the fixed pictures, opens the sound, the music and
// the joystick, loads the effects and readies the main loop. false when the display could not
// be set up (after the "Can't create DirectDraw Object" message).
bool game_startup();

// One main-loop pass; false once the quit message was taken.
bool game_main_loop_pass();

// game_startup() then passes until the quit message; 0 when the display could not be set
// up, 1 when the loop ended on the quit message.
int game_main();
