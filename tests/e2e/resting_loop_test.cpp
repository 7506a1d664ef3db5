// The main loop may rest between passes for as long as the frame pacing says nothing is due.
// Played with the same keys at the same moments, a game whose clock jumps straight to each
// due moment must go through exactly the states, at exactly the milliseconds, of a game that
// runs a pass every millisecond: every logic frame, shot step, one-second tick and drawing
// timer, with the same random numbers and the same sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "game_session.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"
#include "player_hands.h"
#include "shell/frame_pacing.h"
#include "shell/game_main.h"
#include "stage/stage_types.h"

namespace {

namespace hl = platform::headless;

template <typename T>
void mix(uint64_t& h, const T& value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

// Everything the game keeps that a pass can change, except the pass count itself.
uint64_t game_state_hash()
{
    uint64_t h = 14695981039346656037ull;
    mix(h, game_state);
    mix(h, last_frame_time);
    mix(h, shot_timer);
    mix(h, second_timer);
    mix(h, pause_started);
    mix(h, paused);
    mix(h, random_state);
    mix(h, score);
    mix(h, stage_timer);
    mix(h, scroll_x);
    mix(h, scroll_y);
    mix(h, current_stage);
    mix(h, cur_player);
    mix(h, goal_reached);
    mix(h, player_dying);
    mix(h, players);
    mix(h, shots);
    mix(h, fragments);
    mix(h, enemies[current_stage]);
    mix(h, map_objs[current_stage]);
    return h;
}

struct PlayedGame {
    std::vector<std::pair<uint32_t, uint64_t>> states;  // each new state, with its clock
    std::vector<std::string> sounds;
    int passes = 0;
};

// resting: after each pass the clock jumps to the next due moment, or to the next key, as the
// platform's rest would end; otherwise it moves 1 ms a pass.
PlayedGame play(bool resting)
{
    e2e::clear_world();
    e2e::GameSession session;
    session.clear_heard();
    const uint32_t start = platform::time_get_time();
    const std::vector<e2e::KeyEvent> keys = e2e::player_hands();
    size_t next_key = 0;
    PlayedGame run;
    const uint32_t end = start + 15000;
    while (platform::time_get_time() < end) {
        const uint32_t now = platform::time_get_time();
        while (next_key < keys.size() && start + keys[next_key].at <= now) {
            hl::set_key(keys[next_key].vk, keys[next_key].down);
            ++next_key;
        }
        if (!game_main_loop_pass()) break;
        ++run.passes;
        const uint64_t h = game_state_hash();
        if (run.states.empty() || run.states.back().second != h) run.states.emplace_back(now, h);
        uint32_t step = 1;
        if (resting) {
            step = std::max<uint32_t>(1, ms_until_next_frame(platform::time_get_time()));
            if (next_key < keys.size()) step = std::min(step, start + keys[next_key].at - now);
            step = std::max<uint32_t>(1, step);
        }
        hl::advance_time(step);
    }
    run.sounds = session.sounds();
    return run;
}

TEST(RestingLoop, GoesThroughTheSameStatesAtTheSameMillisecondsAsASpinningOne)
{
    const PlayedGame spinning = play(false);
    const PlayedGame resting = play(true);
    ASSERT_GT(spinning.states.size(), 800u) << "the game should have played for a while";
    EXPECT_EQ(resting.sounds, spinning.sounds);
    for (size_t i = 0; i < std::min(spinning.states.size(), resting.states.size()); ++i) {
        ASSERT_EQ(resting.states[i].first, spinning.states[i].first) << "state " << i << " came at another time";
        ASSERT_EQ(resting.states[i].second, spinning.states[i].second) << "state " << i << " differs";
    }
    EXPECT_EQ(resting.states.size(), spinning.states.size());
    // And it did rest: most milliseconds have nothing due.
    EXPECT_LT(resting.passes * 3, spinning.passes);
}

}  // namespace
