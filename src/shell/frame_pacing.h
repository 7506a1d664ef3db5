#pragma once
// The pacing tests of the state handlers, against last_frame_time. Each handler stamps
// last_frame_time with a fresh clock reading after its frame's work, so lost time is never
// caught up and no frame runs twice in one pass.

#include <cstdint>

// Title and stage select: more than MENU_PERIOD_MS whole milliseconds since the last frame.
bool menu_frame_due(uint32_t now);
// Play's logic frame: at least FRAME_PERIOD_MS.
bool play_frame_due(uint32_t now);
// Ending and game-over screens: more than FRAME_PERIOD_MS.
bool screen_frame_due(uint32_t now);

// last_frame_time = a fresh clock reading.
void stamp_frame_time();

// Where last_frame_time would stand at `now` had the menu frames since the one stamped `last`
// each run on the first millisecond it was due (every MENU_PERIOD_MS + 1): the stamp of the
// last of them before now, or `last` when none came before now. A stamp ahead of now stays.
uint32_t menu_frame_time_after_rest(uint32_t last, uint32_t now);

// Milliseconds from now until the current state next has work that depends on the clock (0
// when it has some now). Nothing the game does changes when the loop rests that long
// between two passes, as long as it wakes for input: that input is the rest of what a pass
// reacts to.
uint32_t ms_until_next_frame(uint32_t now);
