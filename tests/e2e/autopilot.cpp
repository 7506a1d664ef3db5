#include "autopilot.h"

#include <cstdio>
#include <cstdlib>

#include "input/virtual_keys.h"
#include "play/play_types.h"
#include "shell/game_state.h"
#include "stage/stage_types.h"

namespace e2e {

namespace {

constexpr int VK_JUMP = 'X';
constexpr int VK_DASH = 'C';

bool solid_kind(int kind)
{
    switch (kind) {
    case OBJ_GOAL: case OBJ_SHOT_TRAP: case OBJ_EXTRA_LIFE: case OBJ_FLIP_OPEN:
    case OBJ_SHOT_DAMPER: case OBJ_WALL_OFF: case OBJ_COIN:
        return false;
    default:
        return kind >= 0;
    }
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

// Solid, not deadly ground somewhere under the span [from_x, to_x] below world Y `feet`.
bool ground_below(int from_x, int to_x, int feet)
{
    for (const MapObj& o : map_objs[current_stage])
        if (solid_kind(o.kind) && o.kind != OBJ_DEADLY && o.x + 32 > from_x && o.x < to_x && o.y >= feet) return true;
    return false;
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

StageRun autoplay_stage(GameSession& game, int max_frames, int max_misses)
{
    StageRun run;
    const int stage = current_stage;
    int jump_hold = 0;        // frames the jump key has been held in this jump
    int stuck_frames = 0;
    int best_x = -100000;
    int detour = 0;
    const MapObj* wall_ahead = nullptr;      // a shut switch wall that stopped the walk
    const MapObj* switch_to_bump = nullptr;  // the switch that opens it           // frames left of walking back before a fresh try
    int lives_at_start = players[cur_player].lives;
    for (; run.frames < max_frames && game.running(); ++run.frames) {
        if (goal_reached == 1) { run.reached_goal = true; break; }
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
        if (bx > best_x + 2) { best_x = bx; stuck_frames = 0; } else ++stuck_frames;
        if (bx > run.furthest_x) run.furthest_x = bx;

        const MapObj* goal = find_kind(OBJ_GOAL);
        bool right = goal == nullptr || goal->x + 8 > bx;
        int ahead_from = right ? bx + 32 : bx - 40;
        int ahead_to = right ? bx + 72 : bx;

        // A switch wall in the way: go under the nearest switch and bump it, until the wall opens.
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
                    if (o.kind == OBJ_SWITCH && std::abs(o.x - bx) < best) {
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
        if (detour > 0) { --detour; right = !right; }

        // In the air over nothing: steer toward the nearest ground below.
        if (p.on_ground == 0 && p.jump_phase > 40 || p.on_ground == 0 && p.jump_phase == 0) {
            if (!ground_below(bx + 8, bx + 24, p.y + 56)) {
                const bool right_ok = ground_below(bx + 32, bx + 48, p.y + 56);
                const bool left_ok = ground_below(bx - 16, bx, p.y + 56);
                if (right_ok != left_ok) right = right_ok;
            }
        }

        game.key(VK_DASH, true);
        game.key(VK_RIGHT, right);
        game.key(VK_LEFT, !right);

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
            }
        }
        if (want_jump && jump_hold == 0) {
            game.key(VK_JUMP, true);
            jump_hold = 1;
        } else if (jump_hold > 0) {
            ++jump_hold;
            if (jump_hold > 40 || (jump_hold > 3 && p.on_ground == 1 && p.jump_phase == 0)) {
                game.key(VK_JUMP, false);
                jump_hold = 0;
            }
        }
        if (std::getenv("E2E_TRACE") && run.frames % (std::getenv("E2E_EVERY") ? 1 : 4) == 0)
            std::printf("f%d bx %d y %d g %d wr %d wl %d act %d jp %d pw %d hp %d R%d J%d st %d\n", run.frames, bx, p.y,
                        p.on_ground, p.wall_right, p.wall_left, p.action, p.jump_phase, p.jump_power, p.hp, right,
                        jump_hold, stuck_frames);
        game.pass();
    }
    game.key(VK_RIGHT, false);
    game.key(VK_LEFT, false);
    game.key(VK_JUMP, false);
    game.key(VK_DASH, false);
    return run;
}

}  // namespace e2e
