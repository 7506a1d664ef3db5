#include "autopilot.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/game_state.h"
#include "input/virtual_keys.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

namespace e2e {

namespace {

constexpr int VK_JUMP = 'X';
constexpr int VK_DASH = 'C';

bool solid_kind(int kind)
{
    switch (kind) {
    case OBJ_GOAL:
    case OBJ_SHOT_TRAP:
    case OBJ_EXTRA_LIFE:
    case OBJ_FLIP_OPEN:
    case OBJ_SHOT_DAMPER:
    case OBJ_WALL_OFF:
    case OBJ_COIN:
        return false;
    default:
        return kind >= 0;
    }
}

bool between(int lo, int v, int hi) { return lo < v && v < hi; }

// The horizontal condition of the feet and head tests between a body at X px and an object at ox.
bool level_with(int ox, int px) { return between(ox, px + 10, ox + 32) || between(px, ox, px + 20) || ox == px; }

// The contact tests between the body (32 x 64) at (px, py) and a 32 x 32 object at (ox, oy):
// overlapping, at either side, under the feet, above the head.
bool inside(int ox, int oy, int px, int py)
{
    return (between(ox, px + 8, ox + 32) || between(ox, px + 24, ox + 32)) &&
           (between(oy, py, oy + 32) || between(oy, py + 32, oy + 32));
}

bool side_left(int ox, int oy, int px, int py)
{
    return oy < py + 64 && py < oy + 32 && between(ox + 35, px + 15, ox + 40);
}

bool side_right(int ox, int oy, int px, int py)
{
    return oy < py + 64 && py < oy + 32 && between(ox + 5, px + 30, ox + 15);
}

bool feet_on(int ox, int oy, int px, int py) { return between(oy, py + 68, oy + 10) && level_with(ox, px); }

bool head_under(int ox, int oy, int px, int py) { return between(oy + 16, py, oy + 40) && level_with(ox, px); }

// Any of the eight contact tests: what a deadly block needs to end the character.
bool touches(int ox, int oy, int px, int py)
{
    return inside(ox, oy, px, py) || side_left(ox, oy, px, py) || side_right(ox, oy, px, py) ||
           feet_on(ox, oy, px, py) || head_under(ox, oy, px, py);
}

// The first object of `kind` in the stage, or null.
const MapObj* find_kind(int kind)
{
    for (const MapObj& o : map_objs[current_stage])
        if (o.kind == kind) return &o;
    return nullptr;
}

// An object whose box covers the world point (x, y), of a solid kind.
const MapObj* solid_at(int x, int y)
{
    for (const MapObj& o : map_objs[current_stage])
        if (solid_kind(o.kind) && o.x <= x && x < o.x + 32 && o.y <= y && y < o.y + 32) return &o;
    return nullptr;
}

bool safe_at(int x, int y)
{
    const MapObj* o = solid_at(x, y);
    return o != nullptr && o->kind != OBJ_DEADLY;
}

// How the walk keys are held over the coming frames of a jump: nothing for `wait` frames, then
// `dir` for `hold` frames (for ever when `hold` is negative), then nothing.
struct AirPlan {
    int wait = 0;
    int hold = -1;
    int dir = 1;
    int steer_at(int t) const
    {
        if (t < wait) return 0;
        return hold < 0 || t < wait + hold ? dir : 0;
    }
};

std::vector<const MapObj*> nearby;  // the solid objects near the character this frame

// Follows the rest of the character's arc (or fall), started now when `jump_now`, with the walk
// keys held as `plan` says from its frame `t` on, at the dash speed: whether it ends standing on
// safe ground, touching nothing deadly on the way.
bool lands_safely_from(const PlayerRecord& p, int bx, const AirPlan& plan, int t, bool jump_now)
{
    int x = bx;
    int y = p.y;
    int phase = jump_now ? 0 : p.jump_phase;
    int power = jump_now ? 10 : p.jump_power;
    const int gravity = stages[current_stage].gravity;
    bool arc = jump_now || phase != 0 || p.action == ACTION_JUMP;
    bool wall_right = p.wall_right == 1;
    bool wall_left = p.wall_left == 1;
    for (int frame = 0; frame < 200; ++frame) {
        // The frame's walk, then the contact pass on the Y the frame starts from, then the arc
        // and gravity, as the game orders them.
        const int step = plan.steer_at(t + frame);
        if ((step > 0 && !wall_right) || (step < 0 && !wall_left)) x += 3 * step;
        wall_right = false;
        wall_left = false;
        for (const MapObj* o : nearby) {
            if (side_left(o->x, o->y, x, y)) wall_left = true;
            if (side_right(o->x, o->y, x, y)) wall_right = true;
        }
        for (const MapObj* o : nearby)
            if ((o->kind == OBJ_DEADLY || o->kind == OBJ_FALL_TRAP) && touches(o->x, o->y, x, y)) return false;
        if (frame > 1)
            for (const MapObj* o : nearby)
                if (feet_on(o->x, o->y, x, y)) return true;
        // The head meets an object: a grip block holds the character under it (the jump key is
        // held through the whole jump), any other solid block ends the arc.
        for (const MapObj* o : nearby)
            if (head_under(o->x, o->y, x, y)) {
                if (o->kind == OBJ_GRIP) {
                    y = o->y + 32;
                    arc = false;
                } else if (!obj_in_bump_group(o->kind) || inside(o->x, o->y, x, y)) {
                    arc = false;
                }
            }
        if (arc) {
            if (power < 12 && phase < 45) ++power;
            y -= static_cast<int>(std::cos(phase / 58.63192182410424) * power);
            phase += 2;
            if (phase >= power / 2 + 90) arc = false;
        }
        if (!(jump_now && frame == 0)) y += gravity;
        if (y > stage_bottom_y + 32) return false;
    }
    return false;
}

// The first plan, in order of preference, whose arc lands safely.
bool find_plan(const PlayerRecord& p, int bx, int dir, bool jump_now, AirPlan& found)
{
    std::vector<AirPlan> plans;
    plans.push_back({0, -1, dir});
    for (int wait = 2; wait <= 16; wait += 2) plans.push_back({wait, -1, dir});
    for (int hold = 4; hold <= 40; hold += 3) plans.push_back({0, hold, dir});
    for (int wait = 2; wait <= 12; wait += 2)
        for (int hold = 6; hold <= 30; hold += 4) plans.push_back({wait, hold, dir});
    if (!jump_now) {
        plans.push_back({0, -1, 0});
        plans.push_back({0, -1, -dir});
    }
    for (const AirPlan& plan : plans)
        if (lands_safely_from(p, bx, plan, 0, jump_now)) {
            found = plan;
            return true;
        }
    return false;
}

// A body standing at world X `x` on top Y `y` has safe ground under it and touches nothing deadly.
bool walk_is_safe(int x, int y)
{
    for (const MapObj& o : map_objs[current_stage])
        if ((o.kind == OBJ_DEADLY || o.kind == OBJ_FALL_TRAP) && touches(o.x, o.y, x, y)) return false;
    return safe_at(x + 8, y + 68) || safe_at(x + 24, y + 68);
}

bool deadly_near(int from_x, int to_x, int top, int bottom)
{
    for (const MapObj& o : map_objs[current_stage])
        if ((o.kind == OBJ_DEADLY || o.kind == OBJ_FALL_TRAP) && o.x + 32 > from_x && o.x < to_x &&
            o.y < bottom && o.y + 32 > top)
            return true;
    return false;
}

bool enemy_near(int from_x, int to_x, int top, int bottom)
{
    for (const EnemyRecord& e : enemies[current_stage])
        if (e.kind >= 0 && e.hp > 0 && e.dying == 0 && e.x + 32 > from_x && e.x < to_x && e.y < bottom &&
            e.y + 32 > top)
            return true;
    return false;
}

}  // namespace

void (*autoplay_observer)() = nullptr;

StageRun autoplay_stage(GameSession& game, int max_frames, int max_misses)
{
    StageRun run;
    const int stage = current_stage;
    int jump_hold = 0;  // frames the jump key has been held in this jump
    int stuck_frames = 0;
    int best_x = -100000;
    int detour = 0;
    const MapObj* wall_ahead = nullptr;  // a shut switch wall that stopped the walk
    const MapObj* switch_to_bump = nullptr;  // the switch that opens it
    AirPlan plan;
    bool has_plan = false;
    int plan_t = 0;
    int lives_at_start = players[cur_player].lives;
    for (; run.frames < max_frames && game.running(); ++run.frames) {
        if (goal_reached == 1) {
            run.reached_goal = true;
            break;
        }
        if (game_state != STATE_PLAY || current_stage != stage) break;
        const PlayerRecord& p = players[cur_player];
        if (player_dying == 1 || p.hp <= 0) {
            game.key(VK_RIGHT, false);
            game.key(VK_LEFT, false);
            game.key(VK_JUMP, false);
            game.key(VK_DASH, false);  // the restart walks slowly until the dash key is pressed anew
            jump_hold = 0;
            best_x = -100000;
            wall_ahead = nullptr;
            switch_to_bump = nullptr;
            game.pass();
            if (players[cur_player].lives < lives_at_start) {
                ++run.misses;
                lives_at_start = players[cur_player].lives;
                if (run.misses > max_misses) break;
            }
            continue;
        }
        const int bx = p.x - scroll_x;  // the body's world X
        if (bx > best_x + 2) {
            best_x = bx;
            stuck_frames = 0;
        } else
            ++stuck_frames;
        if (bx > run.furthest_x) run.furthest_x = bx;

        const MapObj* goal = find_kind(OBJ_GOAL);
        bool right = goal == nullptr || goal->x + 8 > bx;
        int ahead_from = right ? bx + 32 : bx - 40;
        int ahead_to = right ? bx + 72 : bx;

        // A switch wall in the way: go under the nearest switch on this side of it and bump it,
        // until the wall opens.
        if (wall_ahead != nullptr && wall_ahead->kind != OBJ_WALL_ON) {
            wall_ahead = nullptr;
            switch_to_bump = nullptr;
            stuck_frames = 0;
        }
        if (wall_ahead == nullptr && stuck_frames > 20 && detour == 0) {
            const MapObj* wall = solid_at(bx + 40, p.y + 32);
            if (wall == nullptr) wall = solid_at(bx + 40, p.y);
            if (wall != nullptr && wall->kind == OBJ_WALL_ON) {
                int best = 1 << 30;
                for (const MapObj& o : map_objs[current_stage])
                    if (o.kind == OBJ_SWITCH && o.x < wall->x && std::abs(o.x - bx) < best) {
                        best = std::abs(o.x - bx);
                        switch_to_bump = &o;
                    }
                if (switch_to_bump != nullptr) wall_ahead = wall;
            }
        }
        const MapObj* target = switch_to_bump;
        if (target != nullptr) {
            right = target->x > bx;
            if (std::abs(target->x - bx) <= 2) right = bx < target->x;
            stuck_frames = 0;
        } else if (stuck_frames > 90 && detour == 0) {
            detour = 25;
            stuck_frames = 0;
        }
        if (detour > 0) {
            --detour;
            right = !right;
        }

        nearby.clear();
        for (const MapObj& o : map_objs[current_stage])
            if (solid_kind(o.kind) && std::abs(o.x - bx) < 320) nearby.push_back(&o);

        // In the air: follow the plan of this jump while it still lands safely, else find another.
        int steer = right ? 1 : -1;
        if (p.on_ground == 0) {
            if (!has_plan || !lands_safely_from(p, bx, plan, plan_t, false)) {
                has_plan = find_plan(p, bx, steer, false, plan);
                plan_t = 0;
            }
            if (has_plan) steer = plan.steer_at(plan_t++);
        } else {
            has_plan = false;
        }

        bool want_jump = false;
        if (p.on_ground == 1 && p.jump_phase == 0) {
            if (target != nullptr) {
                want_jump = std::abs(target->x - bx) <= 2;
            } else {
                const bool wall = right ? p.wall_right == 1 : p.wall_left == 1;
                const int foot = p.y + 64 + 4;
                const int edge = right ? bx + 32 + 6 : bx - 6;
                const bool gap = !safe_at(edge, foot) && !safe_at(edge, foot + 32) && !safe_at(edge, foot + 64);
                const bool enemy = enemy_near(ahead_from, ahead_to, p.y - 32, p.y + 64);
                const bool deadly = deadly_near(right ? bx + 32 : bx - 28, right ? bx + 60 : bx, p.y, p.y + 64 + 8);
                want_jump = wall || gap || enemy || deadly || (detour == 0 && stuck_frames > 40);
                if (want_jump) {
                    // Jump only along an arc that lands safely; over a pit or deadly blocks
                    // without one, walk on while the next steps are safe, or step back.
                    if (find_plan(p, bx, steer, true, plan)) {
                        has_plan = true;
                        plan_t = 0;
                        steer = plan.steer_at(plan_t++);
                    } else if (gap || deadly) {
                        want_jump = false;
                        if (!walk_is_safe(bx + steer * 6, p.y)) steer = -steer;
                    }
                }
            }
        }
        game.key(VK_DASH, true);
        game.key(VK_RIGHT, steer > 0);
        game.key(VK_LEFT, steer < 0);
        if (want_jump && jump_hold == 0) {
            game.key(VK_JUMP, true);
            jump_hold = 1;
        } else if (jump_hold > 0) {
            ++jump_hold;
            if (jump_hold > 400 || (jump_hold > 3 && p.on_ground == 1 && p.jump_phase == 0)) {
                game.key(VK_JUMP, false);
                jump_hold = 0;
            }
        }
        game.pass();
        if (autoplay_observer != nullptr) autoplay_observer();
    }
    game.key(VK_RIGHT, false);
    game.key(VK_LEFT, false);
    game.key(VK_JUMP, false);
    game.key(VK_DASH, false);
    return run;
}

}  // namespace e2e
