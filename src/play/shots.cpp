// The shot pool: charging, firing, animation, movement and the hit test against map objects.
#include "play/shots.h"

#include "audio/sound.h"
#include "input/bindings.h"
#include "input/key_results.h"
#include "play/map_objects.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

Shot shots[MAX_SHOTS];

namespace {

constexpr int32_t CHARGE_STEP_COUNT = 100;  // the counter must pass this for the next level
constexpr int32_t MAX_CHARGE = 4;
constexpr int32_t BODY_ROW = 22;  // shots leave centred on this row of the body
constexpr int32_t SCREEN_RIGHT = 640;

// v lies in the object's closed 32-pixel span from start.
bool within(int32_t v, int32_t start) { return start <= v && v <= start + 32; }

}  // namespace

void build_charge()
{
    PlayerRecord& p = players[cur_player];
    // While the body still shows the shooting row the charge does not grow.
    if (!key_down(binding_state(BIND_Z)) || p.anim == 3) return;
    p.charge_count += p.charge == 0 ? 2 : 1;
    if (p.charge_count > CHARGE_STEP_COUNT) {
        if (p.charge <= MAX_CHARGE - 1 && p.can_charge == 1) p.charge += 1;
        p.charge_count = 0;
    }
}

void fire_shot()
{
    PlayerRecord& p = players[cur_player];
    Shot* slot = nullptr;
    for (Shot& s : shots) {
        if (s.active == 0) {
            slot = &s;
            break;
        }
    }
    if (slot == nullptr) return;

    // Level 3 has no shot of its own: it gives a level-2 shot and stops the charge growing,
    // which turns a full charge into a volley over the next releases.
    if (p.charge == 1) p.can_charge = 1;
    if (p.charge >= 3) {
        if (p.charge == 3) p.charge = 2;
        p.can_charge = 0;
    }
    if (p.energy < shot_cost(p.charge)) return;

    const int32_t level = p.charge;
    const SpriteAnim& a = shot_anims[level];
    Shot& s = *slot;
    s.level = level;
    s.damage = 4 * level + 1;
    s.speed = 2 * level + 3;
    s.x = p.facing == 1 ? p.x + 32 : p.x - a.width;
    s.y = p.y + BODY_ROW - a.height / 2;
    s.facing = p.facing;
    s.frame = 0;
    s.tick = 0;
    s.active = 1;

    sound_play(snd_st[level], -1);
    sound_play(snd_yaa, -1);

    if (p.can_charge == 0) {
        if (p.charge > 0) {
            p.charge -= 1;
            p.charge_count = 0;
        } else {
            p.can_charge = 1;
        }
    }
    if (p.can_charge == 1) {
        p.charge_count = 0;
        p.charge = 0;
    }
    p.energy -= shot_cost(level);
}

void animate_shots()
{
    for (Shot& s : shots) {
        if (s.active != 1) continue;
        const SpriteAnim& a = shot_anims[s.level];
        s.tick += 1;
        if (s.tick >= a.frame_ticks) {
            s.frame += 1;
            if (s.frame > a.last_frame) s.frame = 0;
            s.tick = 0;
        }
    }
}

void move_shots()
{
    for (Shot& s : shots) {
        if (s.active != 1) continue;
        if (s.facing == 1)
            s.x += s.speed;
        else
            s.x -= s.speed;
        if (s.x >= SCREEN_RIGHT || s.x <= -shot_anims[s.level].width) s.active = 0;
    }
}

int32_t shot_hit_test(MapObj& o, int32_t ox, int32_t oy, int32_t slots)
{
    int32_t hits = 0;
    for (int32_t i = 0; i < slots; ++i) {
        Shot& s = shots[i];
        if (s.active != 1) continue;
        // The size as it is when the hit is found; the object's reaction may change the level.
        const int32_t w = shot_anims[s.level].width;
        const int32_t h = shot_anims[s.level].height;
        // Only the corners count: an object wholly inside a big shot is not hit. A corner lies
        // in the closed square when its column and its row both do.
        const bool column = within(s.x, ox) || within(s.x + w, ox);
        const bool row = within(s.y, oy) || within(s.y + h, oy);
        if (column && row) {
            object_shot_effect(o, s, w);
            ++hits;
        }
    }
    return hits;
}

ShotReach shot_reach(int32_t slots)
{
    ShotReach reach{INT32_MAX, INT32_MIN};
    for (int32_t i = 0; i < slots; ++i) {
        const Shot& s = shots[i];
        if (s.active != 1) continue;
        const int32_t w = shot_anims[s.level].width;
        if (s.x - 32 < reach.first) reach.first = s.x - 32;
        if (s.x + w > reach.last) reach.last = s.x + w;
    }
    return reach;
}

int32_t shot_slots_in_use()
{
    int32_t slots = 0;
    for (int32_t i = 0; i < MAX_SHOTS; ++i)
        if (shots[i].active == 1) slots = i + 1;
    return slots;
}

void clear_shots()
{
    for (Shot& s : shots) {
        s.x = 0;
        s.y = 0;
        s.damage = 0;
        s.level = 0;
        s.speed = 0;
        s.tick = 0;
        s.active = 0;
        s.facing = 1;
    }
}
