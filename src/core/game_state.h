#pragma once
// The game's state machine and the frame stamp every state handler paces itself against.

#include <cstdint>

enum GameState : int32_t {
    STATE_INIT = 0,  // reads the start-up tables once, then passes to the title
    STATE_TITLE = 1,
    STATE_STAGE_SELECT = 2,
    STATE_PLAY = 3,
    STATE_ENDING = 4,
    STATE_GAME_OVER = 5,
    STATE_OPTIONS = 6,  // the options screen, opened from the title
};

// The handler of this state runs once per main-loop pass; a handler that changes it finishes
// its pass and the new state's handler first runs on the next one. Any other value makes the
// pass run no handler at all.
extern int32_t game_state;

// Clock stamp (platform::time_get_time) of the last frame a state handler ran. Only the
// handlers read and write it; the main loop never touches it.
extern uint32_t last_frame_time;

// Play runs a logic frame once at least this long has passed (compared as doubles, so from
// 17 whole milliseconds on); the ending and game-over screens draw once more than this has.
constexpr double FRAME_PERIOD_MS = 16.67;
// The menus run a frame once more than this has passed (from 9 ms on).
constexpr uint32_t MENU_PERIOD_MS = 8;

// Main-loop passes counted in the last completed second of wall time.
extern int32_t fps_count;

// The new pictures presented in the last completed second of wall time (presents whose
// picture differed from the one before, graphics/display.h): what play's frame counter shows.
extern int32_t pictures_per_second;

// 1 while play shows the frame counter in its corner (the player's show_fps setting).
extern int32_t fps_counter_shown;
