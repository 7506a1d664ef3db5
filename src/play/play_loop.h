// The handler of the play state, called once per main-loop pass.
#pragma once

#include <cstdint>

void play_frame();

// Milliseconds from now until play next has work that depends on the clock: a logic frame, a
// shot step, the one-second tick, or a timer that the drawing ends (a hurt or flashing
// character, a flattened enemy). 0 when something is due now. Passes run sooner change
// nothing; a pass run later than this could.
uint32_t play_ms_until_due(uint32_t now);
