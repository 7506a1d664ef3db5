#pragma once
// The game run inside the solver's own process, on the headless backend: started as
// pipola-headless starts it for a script that begins with `stage FILE:N`, then stepped one
// logic frame at a time with the keys the search holds.
//
// Passes come only at the milliseconds where the game can change: when a logic frame or a
// shot step falls due, at the one-second tick, and when a real-time timer of the drawing
// (the hurt period, a flattened enemy's second, a hit flash) runs out. At every other
// millisecond a pass only draws the same picture again, so this gives exactly the state that
// a pass every millisecond gives (a script's `step 1`), at a fraction of the passes.

#include <cstdint>
#include <string>

#include "shell/stage_start.h"

namespace solve {

// The keys the search holds, as a bit mask.
enum HeldKey : uint8_t {
    HOLD_LEFT = 1,
    HOLD_RIGHT = 2,
    HOLD_JUMP = 4,  // X
    HOLD_DASH = 8,  // C
    HOLD_FIRE = 16,  // Z
};
constexpr int HELD_KEY_COUNT = 5;

// The name in a script of the key of bit `index` of a held-key mask.
const char* held_key_name(int index);

// Starts the game in this process from the current folder (the game folder) and runs it to
// the first pass of play on the requested stage, as pipola-headless does for a script
// `seed SEED`, `stage FILE:N`, `step 1`, `wait 1` (sound off: nothing in play up to the goal or
// a miss depends on it). Then takes the screen away and turns the play screen's drawing off:
// passes still make every change to the game that the drawing makes (play_screen.h), and draw
// nothing. With `with_screen` the display stays and every pass draws, as in the game, which
// is what the tests hold the search's play against. False, with a message, when the stage
// cannot be started. Can be called again to start afresh.
bool start_stage(const StageStart& start, std::string& error, bool with_screen = false, int64_t seed = 1);

// Puts the keys of `mask` down and the other held keys up, as a script's down/up lines do.
void hold_keys(uint8_t mask);
uint8_t held_keys();

// Runs passes up to and including the one that runs the next logic frame.
void run_frame();

// How play stands after a frame.
enum class Standing { playing,
                      goal,
                      lost };
Standing standing();

}  // namespace solve
