// The map objects' own behaviour: traps, the stink object, the reactions to shots and the
// reactions to the player's touch.
#include "play/map_objects.h"

#include <cstdlib>

#include "audio/sound.h"
#include "core/random.h"
#include "input/bindings.h"
#include "input/key_results.h"
#include "play/fragments.h"
#include "play/map_column_index.h"
#include "play/play_types.h"
#include "play/player.h"
#include "stage/stage_types.h"

namespace {

constexpr int32_t FALL_TRAP_SPEED = 4;
constexpr int32_t STINK_REACH = 70;
constexpr int32_t STINK_DRIFT = 2;
constexpr int32_t BUILT_BLOCKS = 10;
constexpr int32_t RIDE_SPEED = 2;
constexpr int32_t SPRING_POWER = 18;
constexpr int32_t FLIP_THROW = 42;  // the head lands 10 pixels below the block's bottom
constexpr int32_t LIFE_GIFT_BELOW = 98;

void remove(MapObj& o) { o.kind = KIND_NONE; }

void small_burst(const MapObj& o) { spawn_fragments(o.x, o.y, 2 + random_next() % 5); }

// A shot that jumps clear of the object it met, by its own width plus the object's.
void jump_clear(Shot& s, int32_t w)
{
    if (s.facing == 1)
        s.x += w + 32;
    else
        s.x -= w + 32;
}

// The builders turn up to ten free slots into plain blocks in a row from the bumped one.
void build_row(const MapObj& o, int32_t step_x, int32_t step_y)
{
    MapObj* objs = map_objs[current_stage];
    int32_t n = 0;
    for (int32_t slot = 0; slot < MAX_MAP_OBJS && n < BUILT_BLOCKS; ++slot) {
        MapObj& free_slot = objs[slot];
        if (free_slot.kind != KIND_NONE) continue;
        free_slot.kind = OBJ_BLOCK;
        free_slot.x = o.x + step_x * (n + 1);
        free_slot.y = o.y + step_y * (n + 1);
        map_object_moved(slot);
        n += 1;
    }
}

void make_coin_above(const MapObj& o)
{
    MapObj* objs = map_objs[current_stage];
    for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        MapObj& free_slot = objs[slot];
        if (free_slot.kind != KIND_NONE) continue;
        free_slot.kind = OBJ_COIN;
        free_slot.x = o.x;
        free_slot.y = o.y - 32;
        map_object_moved(slot);
        return;
    }
}

void flip_walls()
{
    MapObj* objs = map_objs[current_stage];
    for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        MapObj& w = objs[slot];
        if (w.kind == OBJ_WALL_ON)
            w.kind = OBJ_WALL_OFF;
        else if (w.kind == OBJ_WALL_OFF)
            w.kind = OBJ_WALL_ON;
    }
}

// The push block carries a character standing on it the way it faces, and moves ahead of
// one walking into it. The wall flags are those of the objects before it in the pass.
void push_block(MapObj& o, int32_t contact)
{
    PlayerRecord& p = players[cur_player];
    const bool free = (p.facing == 1 && p.wall_right == 0) || (p.facing == 0 && p.wall_left == 0);
    if (contact == CONTACT_BELOW && free) {
        const int32_t d = p.facing == 1 ? RIDE_SPEED : -RIDE_SPEED;
        o.x += d;
        scroll_x -= d;
    }
    if ((contact == CONTACT_RIGHT && p.facing == 1 && p.wall_right == 1) ||
        (contact == CONTACT_LEFT && p.facing == 0 && p.wall_left == 1)) {
        if (p.facing == 1)
            o.x += p.speed;
        else
            o.x -= p.speed;
        // The next frame's walk then follows the block; the block itself goes through walls.
        p.wall_right = 0;
        p.wall_left = 0;
    }
}

}  // namespace

void fall_trap_step(MapObj& o)
{
    if (o.kind == OBJ_FALL_TRAP && o.state != 0) o.y += FALL_TRAP_SPEED;
}

void fall_trap_trigger(MapObj& o, int32_t ox, int32_t oy, int32_t px, int32_t py)
{
    if (o.kind != OBJ_FALL_TRAP || o.state != 0) return;
    // Both inner test points of the body under the object, at any height below it.
    if (ox < px + 8 && px + 8 < ox + 32 && ox < px + 24 && px + 24 < ox + 32 && oy < py) {
        o.state = 1;
        sound_play(snd_boko, -1);
    }
}

void stink_push(MapObj& o, int32_t ox, int32_t oy, int32_t px, int32_t py)
{
    if (o.kind != OBJ_STINK) return;
    if (std::abs(px - ox) >= STINK_REACH || std::abs(py - oy) >= STINK_REACH) return;
    if (sound_is_playing(snd_kusai) == 0) sound_play(snd_kusai, -1);
    if (px >= ox)
        scroll_x -= STINK_DRIFT;
    else
        scroll_x += STINK_DRIFT;
}

void object_shot_effect(MapObj& o, Shot& s, int32_t w)
{
    switch (o.kind) {
    case OBJ_DEADLY:
    case OBJ_FALL_TRAP:
        s.facing = 1 - s.facing;
        sound_play(snd_kin, -1);
        jump_clear(s, w);
        break;
    case OBJ_BREAKABLE:
        // Every shot breaks it; only the weakest is used up.
        if (s.level == 0) s.active = 0;
        score += 15;
        remove(o);
        sound_play(snd_explode, -1);
        small_burst(o);
        break;
    case OBJ_SHOT_TRAP:
        s.active = 0;
        sound_play(snd_kin, -1);
        sound_play(snd_explode, -1);
        spawn_fragments(o.x, o.y, 1);
        break;
    case OBJ_STINK:
        if (s.level == 0) s.active = 0;
        remove(o);
        spawn_fragments(o.x, o.y, 10);
        score += 5;
        sound_play(snd_explode, -1);
        break;
    case OBJ_SHOT_DAMPER:
        // One level weaker (there is no level 3); a level-0 shot keeps its level.
        if (s.level != 0) {
            s.level -= 1;
            if (s.level == 3) s.level = 2;
        }
        s.speed = 2 * s.level + 3;
        sound_play(snd_st[s.level], -1);
        jump_clear(s, w);
        break;
    default:
        break;  // the shot flies through
    }
}

void object_contact_effect(MapObj& o, int32_t contact)
{
    PlayerRecord& p = players[cur_player];
    switch (o.kind) {
    case OBJ_DEADLY:
    case OBJ_FALL_TRAP:
        // Harmless during the hurt period.
        if (p.hurt == 0) {
            p.hp = 0;
            miss_step();
        }
        break;
    case OBJ_BREAKABLE:
        remove(o);
        score += 15;
        sound_play(snd_explode, -1);
        small_burst(o);
        if (contact == CONTACT_BELOW) p.jump_phase = 1;
        break;
    case OBJ_GOAL:
        remove(o);
        goal_step();
        break;
    case OBJ_BONUS:
        if (contact != CONTACT_ABOVE) break;
        o.kind = OBJ_BLOCK;
        score += 1000;
        sound_play(snd_gon, -1);
        sound_play(snd_bonus, -1);
        break;
    case OBJ_COIN_BLOCK:
        if (contact != CONTACT_ABOVE) break;
        make_coin_above(o);
        o.kind = OBJ_BLOCK;
        score += 40;
        sound_play(snd_gon, -1);
        break;
    case OBJ_BRIDGE_RIGHT:
    case OBJ_BRIDGE_LEFT:
    case OBJ_TOWER:
        if (contact != CONTACT_ABOVE) break;
        if (o.kind == OBJ_BRIDGE_RIGHT) build_row(o, 32, 0);
        if (o.kind == OBJ_BRIDGE_LEFT) build_row(o, -32, 0);
        if (o.kind == OBJ_TOWER) build_row(o, 0, -32);
        o.kind = OBJ_BLOCK;
        score += 40;
        sound_play(snd_gon, -1);
        break;
    case OBJ_SPRING:
        if (contact != CONTACT_BELOW) break;
        p.jump_power = SPRING_POWER;
        p.jump_phase = 1;
        sound_play(snd_jumper, -1);
        break;
    case OBJ_EXTRA_LIFE:
        remove(o);
        score += 1000;
        if (p.lives < LIFE_GIFT_BELOW) p.lives += 1;
        sound_play(snd_left, -1);
        break;
    case OBJ_FLIP_OPEN:
        // Jumping into the open block shuts it and throws the character down under it.
        if (contact != CONTACT_ABOVE || p.jump_phase == 0) break;
        o.kind = OBJ_FLIP_SHUT;
        p.y = o.y + FLIP_THROW;
        if (p.action == ACTION_JUMP) p.action = ACTION_STAND;
        p.jump_phase = 0;
        sound_play(snd_gon, -1);
        break;
    case OBJ_FLIP_SHUT:
        if (contact != CONTACT_ABOVE) break;
        o.kind = OBJ_FLIP_OPEN;
        p.y = o.y + FLIP_THROW;
        sound_play(snd_gon, -1);
        break;
    case OBJ_STINK:
        if (contact != CONTACT_BELOW) break;
        remove(o);
        spawn_fragments(o.x, o.y, 10);
        score += 5;
        sound_play(snd_explode, -1);
        break;
    case OBJ_GRIP:
        // Hangs under the block, head against its bottom, while the jump key is held.
        if (contact == CONTACT_ABOVE && key_down(binding_state(BIND_X))) p.y = o.y + 32;
        break;
    case OBJ_SWITCH:
        if (contact != CONTACT_ABOVE) break;
        sound_play(snd_pi, -1);
        flip_walls();
        break;
    case OBJ_SINKER:
        if (contact == CONTACT_BELOW) o.y += 3;
        break;
    case OBJ_RISER:
        if (contact == CONTACT_BELOW) o.y -= 3;
        break;
    case OBJ_PUSH_BLOCK:
        push_block(o, contact);
        break;
    case OBJ_COIN:
        remove(o);
        score += 30;
        sound_play(snd_coin, -1);
        break;
    default:
        break;  // A, B, L, R, S, T and removed objects
    }
}
