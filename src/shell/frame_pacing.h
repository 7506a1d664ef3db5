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

// Milliseconds from now until the current state next has work that depends on the clock (0
// when it has some now). Nothing the game does changes when the loop rests that long
// between two passes, as long as it wakes for input: that input is the rest of what a pass
// reacts to.
uint32_t ms_until_next_frame(uint32_t now);
