// The enemies' logic frame: for each enemy in slot order, shell strikes, shot hits, player
// contact, removal, falling and jumping, then turning and walking. What one enemy's turn does
// to another (a shell striking it) counts when that other's turn comes in the same pass.
#include <cmath>
#include <cstdlib>

#include "audio/sound.h"
#include "core/random.h"
#include "play/enemies.h"
#include "play/enemy_common.h"
#include "play/fragments.h"
#include "play/play_types.h"
#include "play/shots.h"

namespace {

// Where the player touches the enemy this frame.
enum class Side { none,
                  left,
                  right,
                  above };

// An enemy's box on screen: its screen X, world Y and its kind's size.
struct Box {
    int32_t x, y, w, h;
};

Box enemy_box(const EnemyRecord& e)
{
    const SpriteAnim& a = enemy_anim(e.kind);
    return {e.x + scroll_x, e.y, a.width, a.height};
}

bool point_inside(const Box& box, int32_t x, int32_t y)
{
    return box.x <= x && x <= box.x + box.w && box.y <= y && y <= box.y + box.h;
}

// Two boxes meet when a corner of `other` lies inside `box`, edges included.
bool corner_inside(const Box& box, const Box& other)
{
    return point_inside(box, other.x, other.y) || point_inside(box, other.x + other.w, other.y) ||
           point_inside(box, other.x, other.y + other.h) ||
           point_inside(box, other.x + other.w, other.y + other.h);
}

int32_t facing_towards_player(int32_t ex, int32_t px) { return ex <= px ? 1 : 0; }

// A moving shell strikes every enemy it overlaps, in every frame of the overlap: shells and
// spiked enemies turn both round, the others lose a hit point.
void shell_strikes(int32_t i, EnemyRecord& shell, const Box& box)
{
    EnemyRecord* all = stage_enemies();
    for (int32_t j = 0; j < MAX_ENEMIES; ++j) {
        EnemyRecord& other = all[j];
        if (j == i || other.kind == KIND_NONE) continue;
        if (!corner_inside(box, enemy_box(other))) continue;
        const bool hard = other.kind == ENEMY_SHELL || other.kind == ENEMY_SPIKED;
        if (hard) {
            shell.facing = 1 - shell.facing;
            other.facing = 1 - other.facing;
            sound_play(snd_kin, -1);
        } else {
            if (other.hp > 0) sound_play(snd_gon, -1);
            other.hp -= 1;
            other.hit_flash = 1;
        }
        score += 100;
    }
}

// Every flying shot whose box has a corner inside the enemy's hurts it; a shot that leaves
// the enemy alive is used up, one that kills flies on.
// Only the shots below `slots` can fly: none starts during the enemy update.
void shot_hits(EnemyRecord& e, const Box& box, int32_t px, int32_t slots)
{
    for (int32_t i = 0; i < slots; ++i) {
        Shot& shot = shots[i];
        if (shot.active != 1) continue;
        const SpriteAnim& a = shot.level >= 0 && shot.level < MAX_SHOT_ANIMS ? shot_anims[shot.level]
                                                                             : enemy_anim(KIND_NONE);
        if (!corner_inside(box, {shot.x, shot.y, a.width, a.height})) continue;
        if (e.kind < 0 || e.kind > ENEMY_LAST_ACTIVE) continue;
        e.hp -= 2 * shot.damage;
        if (e.hp > 0) shot.active = 0;
        sound_play(snd_gon, -1);
        e.facing = facing_towards_player(box.x, px);
        e.hit_flash = 1;
    }
}

// The side the player touches the enemy from; each test that holds overrides the one before.
Side contact_side(const Box& e, int32_t px, int32_t py)
{
    Side s = Side::none;
    const bool level = e.y < py + 64 && e.y + e.h > py;
    // The enemy's right edge lies between px + 9 and px + 15.
    if (level && e.x + e.w < px + 15 && e.x + e.w + 6 > px + 15) s = Side::left;
    // Its left edge lies between px + 5 and px + 25.
    if (level && e.x + 15 > px + 20 && e.x + 5 < px + 30) s = Side::right;
    // The player's feet lie in its top 16 pixels and the two overlap sideways.
    if (e.y + 16 > py + 64 && e.y < py + 64 &&
        ((e.x < px + 10 && px + 10 < e.x + e.w) || (px < e.x && e.x < px + 20) || e.x == px))
        s = Side::above;
    return s;
}

// A stomp: points, the player's bounce and the kind changes (3 into a resting shell, 6 into
// a 3 that walks, a resting shell back into a 3). Returns 1 when it hurts the player.
int32_t stomp(EnemyRecord& e, PlayerRecord& p, int32_t ex, int32_t px)
{
    const int32_t harm = e.kind == ENEMY_SPIKED ? 1 : 0;
    const bool armoured = e.kind == ENEMY_SHELLED || e.kind == ENEMY_SHELL || e.kind == ENEMY_FLYER;
    if (armoured) sound_play(snd_kin, -1);
    if (!armoured && e.kind != ENEMY_SPIKED) {
        e.hp -= 2 * p.stomp_level + 2;
        e.hit_flash = 1;
        e.facing = facing_towards_player(ex, px);
        if (e.hp > 0) sound_play(snd_gon, -1);
    }
    score += 50;
    e.jump_phase = 0;
    p.jump_phase = 1;
    p.jump_power = 18;
    if (e.kind == ENEMY_SHELLED) {
        e.kind = ENEMY_SHELL;
        e.speed = 0;
    } else if (e.kind == ENEMY_FLYER) {
        e.kind = ENEMY_SHELLED;
        e.speed = 1;
    } else if (e.kind == ENEMY_SHELL && e.speed == 0) {
        e.kind = ENEMY_SHELLED;
        e.speed = 1;
    }
    if (e.kind == ENEMY_SHELL) {
        sound_play(snd_kin, -1);
        e.speed = 0;
    }
    return harm;
}

Side player_contact(EnemyRecord& e, const Box& box)
{
    PlayerRecord& p = players[cur_player];
    const Side s = contact_side(box, p.x, p.y);
    int32_t harm = 0;
    if (s == Side::left || s == Side::right) {
        if (e.kind == ENEMY_SHELL && e.speed == 0) {
            sound_play(snd_yaa, -1);
            e.speed = SHELL_KICK_SPEED;
            e.facing = p.facing;
        } else {
            harm = 1;
        }
    } else if (s == Side::above && (p.jump_phase == 0 || p.jump_phase > 70)) {
        // Only a falling or standing player stomps; on the rising part of a jump it passes.
        harm = stomp(e, p, box.x, p.x);
    }
    if (harm == 1 && p.hurt == 0) {
        if (!sound_is_playing(snd_hurt)) sound_play(snd_hurt, -1);
        p.hp -= 2 * e.damage;
        if (e.kind != ENEMY_SHELL) e.facing = facing_towards_player(box.x, p.x);
        p.hurt = 1;
    }
    return s;
}

// Removes an enemy that fell out of the stage or has no hit points left. One the player
// stands on is flattened instead and removed by the drawing a second later. 1 when removed.
bool remove_if_done(EnemyRecord& e, Side s)
{
    if (!(e.y > stage_bottom_y + 32 || e.hp <= 0)) return false;
    if (s == Side::above) {
        sound_play(snd_gon, -1);
        e.dying = 1;
        return true;
    }
    if (e.hp <= 0) {
        e.hp = 0;
        score += 60;
        sound_play(snd_explode, -1);
        spawn_fragments(e.x, e.y, 2 + random_next() % 5);
        if (e.kind == ENEMY_SPIKED) spawn_fragments(e.x + 32, e.y, 10);
    }
    // One that fell out keeps its hit points, which lets it come back later.
    e.kind = KIND_NONE;
    return true;
}

// The angle of the arc is jump_phase in degrees scaled by 3.07, in radians.
constexpr double JUMP_PHASE_PER_RADIAN = 58.63192182410424;

void fall_and_jump(EnemyRecord& e)
{
    if (e.on_ground == 0 && e.kind != ENEMY_FLYER) e.y = moved_position(e.y, stages[current_stage].gravity);
    if (e.jump_phase != 0) {
        e.y -= static_cast<int32_t>(std::cos(e.jump_phase / JUMP_PHASE_PER_RADIAN) * e.jump_power);
        e.jump_phase += 2;
        if (e.jump_phase >= e.jump_power / 2 + 90) e.jump_phase = 0;
    }
}

void turn_and_walk(EnemyRecord& e, int32_t px, int32_t py)
{
    const int32_t ex = e.x + scroll_x;
    if (e.kind >= 0 && e.kind <= ENEMY_LAST_ACTIVE) {
        // A shell bumping into a wall is heard when the player is near enough.
        const bool knocks = e.kind == ENEMY_SHELL && std::abs(px - ex) < 400;
        if (e.wall_left == 1) {
            e.facing = 1;
            if (knocks) sound_play(snd_boko, -1);
        }
        if (e.wall_right == 1) {
            e.facing = 0;
            if (knocks) sound_play(snd_boko, -1);
        }
        if (e.kind == ENEMY_HOPPER && std::abs(px - ex) < 90 && std::abs(py - e.y) < 100 &&
            e.jump_phase == 0 && e.on_ground == 1)
            e.jump_phase = 1;
        if (e.kind == ENEMY_SPIKED && e.on_ground == 1) e.jump_phase = 1;
    }
    if (e.facing == 0 && e.wall_left == 0) e.x -= e.speed;
    if (e.facing == 1 && e.wall_right == 0) e.x += e.speed;
}

}  // namespace

void update_enemies()
{
    enemy_columns_forget();
    EnemyRecord* all = stage_enemies();
    const PlayerRecord& p = players[cur_player];
    const int32_t shot_slots = shot_slots_in_use();
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = all[i];
        if (e.kind == KIND_NONE || e.dying == 1) continue;
        const Box box = enemy_box(e);
        if (e.kind == ENEMY_SHELL && e.speed != 0) shell_strikes(i, e, box);
        shot_hits(e, box, p.x, shot_slots);
        const Side s = player_contact(e, box);
        if (remove_if_done(e, s)) continue;
        fall_and_jump(e);
        turn_and_walk(e, p.x, p.y);
    }
}
