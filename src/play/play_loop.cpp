// The play state's handler: the Escape and pause keys, the one-second tick, at most one
// logic frame per 16.67 ms, at most one shot step per 6.67 ms, then the whole screen.
#include "play/play_loop.h"

#include <algorithm>

#include "audio/music.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "core/random.h"
#include "input/bindings.h"
#include "input/key_results.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "play/clock_due.h"
#include "play/enemies.h"
#include "play/fragments.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "play/player.h"
#include "play/shots.h"
#include "stage/stage_types.h"

int32_t paused = 0;
uint32_t pause_started = 0;
uint32_t second_timer = 0;
uint32_t shot_timer = 0;

namespace {

constexpr uint32_t SECOND_MS = 1000;

uint32_t now() { return platform::time_get_time(); }

void escape_to_title()
{
    if (!key_pressed(key_state(VK_ESCAPE, JOY_NONE))) return;
    if (goal_reached != 0 || paused != 0 || player_dying != 0) return;
    music_play("bgm\\pp01.mid");
    game_state = STATE_TITLE;
}

// Time spent paused counts for none of the play clocks: resuming shifts them all by it.
void toggle_pause()
{
    PlayerRecord& p = players[cur_player];
    if (!key_pressed(binding_state(BIND_A)) || p.hp <= 0) return;
    paused = 1 - paused;
    music_toggle_pause();
    sound_play(snd_pause, -1);
    if (paused == 1) {
        pause_started = now();
    } else {
        const uint32_t length = now() - pause_started;
        second_timer += length;
        last_frame_time += length;
        shot_timer += length;
        if (p.hurt_time != 0) p.hurt_time += length;
    }
}

void one_second_tick()
{
    if (now() - second_timer < SECOND_MS || paused != 0 || player_dying != 0) return;
    stage_timer += 1;
    // Only the character in play refills.
    PlayerRecord& p = players[cur_player];
    if (p.energy < PLAYER_MAX_ENERGY) {
        p.energy += 1 + random_next() % 3;
        if (p.energy > PLAYER_MAX_ENERGY) p.energy = PLAYER_MAX_ENERGY;
    }
    second_timer = now();
}

// The view keeps the character at screen Y 240 except near the bottom of the stage, where
// its lower edge stops 32 pixels below the top of the lowest map object.
void vertical_camera()
{
    const int32_t y = players[cur_player].y;
    if (y > stage_bottom_y - 208)
        scroll_y = stage_bottom_y - 448;
    else
        scroll_y = y - 240;
}

void logic_frame()
{
    if (goal_reached == 1) goal_step();
    // With the hit points gone the contact pass runs only the miss sequence.
    if (players[cur_player].hp <= 0) collide_map();
    // A miss that has just ended the game leaves the hit points at 0: the steps below would
    // start a second miss over the game-over sound and leave player_dying set, which would
    // freeze the next game.
    if (paused == 0 && player_dying == 0 && game_state != STATE_GAME_OVER) {
        switch_character();
        player_control();
        update_enemies();
        collide_map();
        player_motion();
        animate_shots();
        animate_enemies();
        animate_fragments();
    }
    vertical_camera();
    last_frame_time = now();
}

}  // namespace

void play_frame()
{
    escape_to_title();
    toggle_pause();
    one_second_tick();

    // Neither the logic frame nor the shot step ever catches up on lost time.
    if (static_cast<double>(now() - last_frame_time) >= FRAME_PERIOD_MS) logic_frame();

    if (static_cast<double>(now() - shot_timer) >= SHOT_PERIOD_MS && paused == 0 &&
        player_dying == 0) {
        move_shots();
        shot_timer = now();
    }

    draw_play_screen();
}

uint32_t play_ms_until_due(uint32_t now)
{
    constexpr uint32_t logic_ms = first_ms_at_least(FRAME_PERIOD_MS);
    constexpr uint32_t shot_ms = first_ms_at_least(SHOT_PERIOD_MS);
    uint32_t wait = ms_until(last_frame_time + logic_ms, now);
    if (paused == 0 && player_dying == 0) {
        wait = std::min(wait, ms_until(shot_timer + shot_ms, now));
        wait = std::min(wait, ms_until(second_timer + SECOND_MS, now));
    }
    wait = std::min(wait, player_drawing_ms_until_due(now));
    return std::min(wait, enemy_drawing_ms_until_due(now));
}
