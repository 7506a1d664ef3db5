// The two player characters: switching, controls and motion.
#include "play/player.h"

#include <cmath>

#include "audio/sound.h"
#include "input/bindings.h"
#include "input/key_results.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"
#include "play/play_types.h"
#include "play/shots.h"
#include "stage/stage_types.h"

PlayerRecord players[PLAYER_COUNT];
int32_t cur_player = 0;
int32_t goal_reached = 0;
int32_t player_dying = 0;

namespace {

constexpr int32_t JOY_BUTTON_3 = 3;  // Space shares it with the pause binding
constexpr int32_t DASH_SPEED = 3;
constexpr int32_t WALK_SPEED = 1;
constexpr int32_t JUMP_POWER_REST = 10;
constexpr int32_t JUMP_POWER_HELD_MAX = 12;
constexpr int32_t JUMP_POWER_GROWS_BELOW_PHASE = 45;

bool jumping_or_shooting(const PlayerRecord& p)
{
    return p.action == ACTION_JUMP || p.action == ACTION_SHOOT;
}

}  // namespace

void switch_character()
{
    // Space is not even queried in the air, so a press held until landing swaps on landing.
    if (players[cur_player].on_ground != 1) return;
    if (!key_pressed(key_state(VK_SPACE, JOY_BUTTON_3))) return;
    const PlayerRecord& from = players[cur_player];
    cur_player = 1 - cur_player;
    // Only the position and facing carry over; everything else is the character's own.
    PlayerRecord& to = players[cur_player];
    to.x = from.x;
    to.y = from.y;
    to.facing = from.facing;
}

void player_control()
{
    PlayerRecord& p = players[cur_player];

    if (!jumping_or_shooting(p)) p.action = ACTION_STAND;

    // Dash: the first query catches the press, the second sees whether the key is up.
    if (key_pressed(binding_state(BIND_C))) p.speed = DASH_SPEED;
    if (!key_down(binding_state(BIND_C))) p.speed = WALK_SPEED;

    // Walking moves the map under the character; the wall flags are last frame's.
    if (dir_held(DIR_LEFT)) {
        p.facing = 0;
        if (p.wall_left == 0) {
            scroll_x += p.speed;
            if (!jumping_or_shooting(p)) p.action = ACTION_WALK;
        }
    }
    if (dir_held(DIR_RIGHT)) {
        p.facing = 1;
        if (p.wall_right == 0) {
            scroll_x -= p.speed;
            if (!jumping_or_shooting(p)) p.action = ACTION_WALK;
        }
    }

    // Jump start. During the shooting animation the sound plays but no jump starts.
    if (key_pressed(binding_state(BIND_X)) && p.on_ground == 1) {
        if (p.action != ACTION_SHOOT) p.action = ACTION_JUMP;
        sound_play(snd_jump, -1);
    }

    // Jump power: grows while the key is held early in the arc, drops at once on release.
    if (key_down(binding_state(BIND_X))) {
        if (p.jump_power < JUMP_POWER_HELD_MAX && p.jump_phase < JUMP_POWER_GROWS_BELOW_PHASE)
            p.jump_power += 1;
    } else {
        p.jump_power = JUMP_POWER_REST;
    }

    // Releasing the fire key starts the shooting animation; the shot leaves at its end.
    if (key_released(binding_state(BIND_Z))) {
        p.action = ACTION_SHOOT;
        p.charge_count = 0;
    }

    build_charge();

    // Body animation row. A jump keeps its row; player_motion picks it.
    if (p.action == ACTION_STAND) p.anim = 0;
    if (p.action == ACTION_WALK) {
        if (p.speed == DASH_SPEED) p.action = ACTION_RUN;
        p.anim = 1;
    }
    if (p.action == ACTION_RUN) p.anim = 2;
    if (p.action == ACTION_SHOOT) p.anim = 3;
}

void player_motion()
{
    PlayerRecord& p = players[cur_player];

    if (p.action == ACTION_JUMP || p.jump_phase != 0) {
        if (p.anim != 3) p.anim = p.speed == DASH_SPEED ? 2 : 1;
        p.y -= static_cast<int32_t>(std::cos(p.jump_phase / ARC_DIVISOR) * p.jump_power);
        p.jump_phase += 2;
        if (p.jump_phase >= p.jump_power / 2 + 90) {
            p.jump_phase = 0;
            p.action = ACTION_STAND;
        }
    }

    // Gravity is a constant speed; during an arc both act.
    if (p.on_ground == 0) p.y = moved_position(p.y, stages[current_stage].gravity);

    // The frame number is not reset when the row changes.
    const SpriteAnim& body = player_anims[p.anim];
    p.tick += 1;
    if (p.tick >= body.frame_ticks) {
        p.frame += 1;
        if (p.frame > body.last_frame) {
            p.frame = 0;
            if (p.action == ACTION_SHOOT) {
                p.action = ACTION_STAND;
                fire_shot();
            }
        }
        p.tick = 0;
    }

    if (p.charge >= 1) {
        const SpriteAnim& aura = player_anims[p.charge + 3];
        p.aura_tick += 1;
        if (p.aura_tick >= aura.frame_ticks) {
            p.aura_frame += 1;
            if (p.aura_frame > aura.last_frame) p.aura_frame = 0;
            p.aura_tick = 0;
        }
    }
}
