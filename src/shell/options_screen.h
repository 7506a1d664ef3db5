#pragma once
// The options screen: the player's keys, gamepad buttons, volumes, window and frame counter,
// each changed there and kept at once (shell/options.h).

#include <string>

// Rows, top to bottom.
enum OptionsRow {
    ROW_FIRST_KEY = 0,  // one per control, in the order of Control
    ROW_FIRST_PAD = ROW_FIRST_KEY + 10,  // one per game button 1..6
    ROW_MUSIC_VOLUME = ROW_FIRST_PAD + 6,
    ROW_EFFECTS_VOLUME,
    ROW_DISPLAY,
    ROW_WINDOW_SCALE,
    ROW_FRAME_COUNTER,
    ROW_RESET,
    ROW_BACK,
    OPTIONS_ROW_COUNT
};

// What the screen waits for.
enum OptionsWaiting {
    WAITING_FOR_NOTHING = 0,
    WAITING_FOR_KEY = 1,  // the new key of the chosen control
    WAITING_FOR_PAD_BUTTON = 2,  // the new gamepad button of the chosen game button
};

// The title's F1: shows the screen with the cursor on its first row.
void options_screen_open();

// The handler of STATE_OPTIONS.
void options_screen();
// Whether its next frames would change nothing but the frame clock until some input comes: no
// control it reads has a press or a release waiting, no held arrow repeats and no question waits
// for a key or a button.
bool options_screen_still();

// The screen's state, for the state file.
int options_row();
int options_waiting();
const char* options_message();  // the last notice the screen shows ("" for none)
bool options_screen_was_opened();  // in this session
// The value row r shows, as the screen writes it (code page 932).
std::string options_row_value(int r);

// Volume steps: the volumes move by this much (0 to 100).
inline constexpr int VOLUME_STEP = 10;
