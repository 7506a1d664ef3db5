// The two sequences that end an attempt: the miss, which costs a life, and the goal, which
// counts the remaining seconds against the score and moves on to the next stage.
#include <cmath>

#include "audio/music.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "platform/clock.h"
#include "play/play_types.h"
#include "play/player.h"
#include "stage/stage_setup.h"
#include "stage/stage_types.h"

namespace {

constexpr int32_t MISS_HOP_POWER_BASE = 180;  // the hop runs until phase jump_power / 2 + 180
constexpr double MISS_HOP_HEIGHT = 10.0;
constexpr int32_t MISS_FALL_SPEED = 8;
constexpr int32_t GOAL_BONUS = 2000;
constexpr uint32_t GOAL_TICK_WAIT_MS = 10;
constexpr uint32_t GOAL_END_WAIT_MS = 1000;

}  // namespace

void miss_step()
{
    PlayerRecord& p = players[cur_player];
    if (player_dying == 0) {
        music_stop();
        sound_play(snd_miss, -1);
        player_dying = 1;
        p.hp = 0;
        p.jump_phase = 0;
        return;
    }

    // A hop up and back down along a half cosine, then a straight drop out of the view.
    if (p.y - scroll_y < 480) {
        if (p.jump_phase < p.jump_power / 2 + MISS_HOP_POWER_BASE) {
            p.y -= static_cast<int32_t>(std::cos(p.jump_phase / ARC_DIVISOR) * MISS_HOP_HEIGHT);
            p.jump_phase += 4;
        } else {
            p.y += MISS_FALL_SPEED;
        }
    }

    if (sound_is_playing(snd_miss) == 0 && p.y - scroll_y >= 480) {
        player_dying = 0;
        p.lives -= 1;
        if (p.lives < 0) {
            sound_play(snd_over, -1);
            game_state = STATE_GAME_OVER;
            sound_stop(snd_miss, -1);
        } else {
            setup_stage();
        }
    }
}

void goal_step()
{
    if (paused == 0) {
        score += GOAL_BONUS;
        music_stop();
        sound_play(snd_goal, -1);
        paused = 1;
        goal_reached = 1;
        return;
    }

    // The waits hold the whole game, drawing included.
    platform::sleep_ms(GOAL_TICK_WAIT_MS);
    if ((stage_timer <= 0 || score <= 0) && sound_is_playing(snd_goal) == 0) {
        platform::sleep_ms(GOAL_END_WAIT_MS);
        goal_reached = 0;
        paused = 0;
        next_stage();
    } else if (stage_timer > 0) {
        stage_timer -= 1;
        score -= 1;
        sound_play(snd_pi, -1);
    }
}
