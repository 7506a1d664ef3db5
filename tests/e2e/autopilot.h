#pragma once
// A simple player for the shipped stages: it dashes toward the goal, jumps walls, pits,
// enemies and deadly blocks along an arc it has followed ahead with the game's own motion and
// contact rules (holding on under grip blocks), and bumps a switch when a switch wall is in
// the way.

#include <cstdint>

#include "game_session.h"

namespace e2e {

struct StageRun {
    bool reached_goal = false;  // the goal sequence began
    int misses = 0;  // lives lost on the way
    int frames = 0;  // logic frames played
    int furthest_x = 0;  // the body's furthest world X
};

// Plays the current stage until the goal is touched, a life is lost `max_misses` + 1 times or
// `max_frames` logic frames have passed. The session's step should be 17 ms.
StageRun autoplay_stage(GameSession& game, int max_frames, int max_misses = 0);

// Called after every pass the autopilot runs, when set (a test can watch the play with it).
extern void (*autoplay_observer)();

}  // namespace e2e
