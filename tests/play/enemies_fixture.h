#pragma once
// A small world for the enemy tests, on top of the play tests' started game: stage 0 with a
// few blocks and enemies, the player held where the test puts it, a one-colour enemy picture,
// and frames that run the enemy steps in the play loop's order.
#include <gtest/gtest.h>

#include <cstring>

#include "../support/enemy_frame.h"
#include "graphics/display.h"
#include "platform/headless/headless_control.h"
#include "play/enemies.h"
#include "play/fragments.h"
#include "play/play_types.h"
#include "play_world.h"
#include "stage/stage_types.h"

namespace enemy_test {

constexpr int FLOOR_Y = 320;  // top of the floor blocks
constexpr int ENEMY_COLOUR = 20;  // every pixel of the enemy picture
constexpr int GROUND_Y = FLOOR_Y - 32;  // an enemy 32 high standing on the floor

class EnemyWorld : public play_test::PlayWorld {
protected:
    void SetUp() override
    {
        PlayWorld::SetUp();
        next_obj = 0;
        next_enemy = 0;
        create_surface(SURF_ENEMY, 480, 480);
        ASSERT_NE(surfaces[SURF_ENEMY], nullptr);
        std::memset(surfaces[SURF_ENEMY]->pixels(), ENEMY_COLOUR,
                    size_t(surfaces[SURF_ENEMY]->pitch()) * 480);

        // Every kind 32 x 32, two frames of eight logic frames, one row pair per kind.
        for (int k = 0; k < MAX_ENEMY_KINDS; ++k) enemy_kinds[k] = {0, 32, (k % 7) * 64, 32, 1, 8};
        shot_anims[0] = {0, 19, 0, 14, 0, 0};
        shot_anims[4] = {0, 96, 96, 48, 3, 2};

        stages[0].gravity = 4;
        stage_bottom_y = FLOOR_Y;
        players[0].jump_phase = 0;
        players[0].facing = 1;
        player_away();
        take_sounds();
    }

    // Blocks from world X `from` to `to` (exclusive) in steps of 32 at height y.
    void add_blocks(int from, int to, int y, int kind = OBJ_BLOCK)
    {
        for (int x = from; x < to; x += 32) {
            MapObj& o = map_objs[0][next_obj++];
            o = {x, x, y, y, kind, kind, 0};
        }
    }

    // An enemy as the stage file's letter places it, settled as stage set-up leaves it.
    EnemyRecord& add_enemy(char letter, int x, int y, int facing)
    {
        struct Values {
            int damage, speed, hp, jump_power;
        };
        static const Values by_letter[7] = {{2, 2, 10, 0}, {3, 1, 12, 0}, {3, 4, 15, 10}, {2, 1, 20, 0}, {2, 2, 20, 8}, {4, 0, 20, 0}, {4, 2, 20, 0}};
        const int kind = letter - 'a';
        const Values v = kind < 7 ? by_letter[kind] : Values{0, 0, 0, 0};
        EnemyRecord& e = enemies[0][next_enemy++];
        e = {};
        e.x = e.home_x = x;
        e.y = e.home_y = y;
        e.kind = e.home_kind = kind;
        e.damage = v.damage;
        e.speed = e.home_speed = v.speed;
        e.hp = e.home_hp = v.hp;
        e.jump_power = v.jump_power;
        e.facing = facing;
        e.on_ground = 1;
        return e;
    }

    // The player's feet 6 pixels into the top of the enemy, which stands under it: a stomp
    // unless the player is on the rising part of a jump.
    void player_on(EnemyRecord& e)
    {
        e.x = PLAYER_SCREEN_X - scroll_x;
        players[0].y = e.y - 64 + 6;
        players[0].jump_phase = 0;
    }
    void player_away() { players[0].y = -1000; }

    // One logic frame's enemy work in play order, then one drawing pass.
    void enemy_frame() { test_support::enemy_frame_in_play_order(); }
    void enemy_frames(int n)
    {
        for (int i = 0; i < n; ++i) enemy_frame();
    }

    int active_fragments() const
    {
        int n = 0;
        for (const Fragment& f : fragments) n += f.active;
        return n;
    }
    uint8_t screen(int x, int y) const { return back_buffer()->pixel(x, y); }
    void clear_screen() { std::memset(back_buffer()->pixels(), 0, size_t(back_buffer()->pitch()) * 480); }

    int next_obj = 0;
    int next_enemy = 0;
};

}  // namespace enemy_test
