// Puts back what a freshly started process holds before the game's start-up runs, so that
// tests which start the game again and again in one program do not see each other.
#pragma once

#include <cstring>

#include "audio/sound.h"
#include "core/game_state.h"
#include "core/menu_state.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"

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

}  // namespace test_support
