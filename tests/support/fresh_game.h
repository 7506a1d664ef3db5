// Puts back what a freshly started process holds before the game's start-up runs, so that
// tests which start the game again and again in one program do not see each other.
#pragma once

#include <cstring>

#include "audio/sound.h"
#include "core/game_state.h"
#include "core/menu_state.h"
#include "input/key_state.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

namespace test_support {

inline void reset_to_a_fresh_process()
{
    platform::headless::reset();
    game_state = STATE_INIT;
    last_frame_time = 0;
    quit_requested = 0;
    game_started = 0;
    cur_player = 0;
    goal_reached = 0;
    player_dying = 0;
    std::memset(effect_slots, 0, sizeof effect_slots);
}

// Empties what play fills (the characters, enemies, map objects, shots, fragments and held
// keys) and zeroes its counters, as they are in a process that has not played yet.
inline void clear_play_records()
{
    std::memset(players, 0, sizeof players);
    std::memset(enemies, 0, sizeof enemies);
    std::memset(map_objs, 0, sizeof map_objs);
    std::memset(shots, 0, sizeof shots);
    std::memset(fragments, 0, sizeof fragments);
    std::memset(key_held, 0, sizeof key_held);
    paused = 0;
    pause_started = 0;
    second_timer = 0;
    shot_timer = 0;
    score = 0;
    stage_timer = 0;
}

}  // namespace test_support
