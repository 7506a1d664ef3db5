// The play state's worst case for the enemies: a stage with all 1000 map objects and all 70
// enemies walking among 100 flying shots; one play_frame pass with a logic frame and the whole
// play screen drawn.
#include <benchmark/benchmark.h>

#include <cstring>

#include "../tests/support/enemy_frame.h"
#include "bench_world.h"
#include "core/game_state.h"
#include "graphics/display.h"
#include "platform/headless/headless_control.h"
#include "play/enemies.h"
#include "play/fragments.h"
#include "play/play_loop.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

namespace {

void build_world()
{
    open_bench_display();

    for (int k = 0; k < MAX_ENEMY_KINDS; ++k) enemy_kinds[k] = {0, 32, (k % 7) * 64, 32, 1, 8};
    shot_anims[0] = {0, 19, 0, 14, 0, 0};

    current_stage = 0;
    stages[0].gravity = 4;
    // A floor of 500 blocks, with a second row of blocks and coins above it.
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        MapObj& o = map_objs[0][i];
        const int column = i % 500;
        const int y = i < 500 ? 448 : 192 + 32 * (column % 5);
        const int kind = i < 500 ? OBJ_BLOCK : (column % 3 == 0 ? OBJ_COIN : OBJ_BLOCK2);
        o = {32 * column, 32 * column, y, y, kind, kind, 0};
    }
    stage_bottom_y = 448;
    // Enemies of the walking kinds, spread over the first screens.
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = enemies[0][i];
        e = {};
        const int kind = i % 4 == 3 ? 3 : i % 2;
        e.x = e.home_x = 40 + 9 * i;
        e.y = e.home_y = 416;
        e.kind = e.home_kind = kind;
        e.hp = e.home_hp = 1000000;  // nobody dies during the run
        e.speed = e.home_speed = 1 + i % 2;
        e.damage = 0;  // touching the player costs it nothing, so the run never ends in a miss
        e.facing = i % 2;
        e.on_ground = 1;
    }
    clear_fragments();
    scroll_x = 0;
    scroll_y = 0;

    cur_player = 0;
    players[0] = {};
    players[0].x = PLAYER_SCREEN_X;
    players[0].y = 448 - 64;  // standing on the floor among the enemies
    players[0].hp = PLAYER_MAX_HP;
    players[0].energy = PLAYER_MAX_ENERGY;
    players[0].jump_power = 10;
    players[0].speed = 1;
    game_state = STATE_PLAY;
}

// 100 level-0 shots at the enemies' height, so every shot test runs its corner checks.
void fire_all_shots()
{
    for (int i = 0; i < MAX_SHOTS; ++i) {
        Shot& s = shots[i];
        if (s.active == 1 && s.x > -40 && s.x < SCREEN_W) continue;
        s = {6 * i, 300 + (i % 4) * 40, 1, 0, 3, 0, 0, 1, i % 2};
    }
}

void BM_PlayFrameWith70EnemiesAnd100Shots(benchmark::State& state)
{
    build_world();
    for (auto _ : state) {
        fire_all_shots();
        platform::headless::advance_time(17);  // every pass runs a logic frame
        play_frame();
        benchmark::ClobberMemory();
    }
    if (players[0].hp <= 0 || player_dying != 0 || game_state != STATE_PLAY)
        state.SkipWithError("play left the normal logic frame; this would not measure the worst case");
    release_display();
}
BENCHMARK(BM_PlayFrameWith70EnemiesAnd100Shots)
    ->Unit(benchmark::kMicrosecond);

// The enemies' own share of a pass: update, contacts with every object, animation, drawing.
void BM_EnemyStepsWith1000Objects(benchmark::State& state)
{
    build_world();
    for (auto _ : state) {
        fire_all_shots();
        test_support::enemy_frame_in_play_order();
        benchmark::ClobberMemory();
    }
    release_display();
}
BENCHMARK(BM_EnemyStepsWith1000Objects)
    ->Unit(benchmark::kMicrosecond);

// The contact step where its sideways pre-test never helps: all 1000 objects in two columns,
// one above the other, and all 70 enemies within reach of both, so every pair runs every rule.
void BM_EnemyContactsAllInOneColumn(benchmark::State& state)
{
    build_world();
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        MapObj& o = map_objs[0][i];
        const int x = 32 * (i % 2);
        const int y = 32 * (i / 2) - 8000;
        o = {x, x, y, y, i % 7 == 0 ? OBJ_COIN : OBJ_BLOCK, OBJ_BLOCK, 0};
    }
    for (int i = 0; i < MAX_ENEMIES; ++i) enemies[0][i].x = 8 + i % 10;
    for (auto _ : state) {
        clear_enemy_contacts();
        for (int i = 0; i < MAX_MAP_OBJS; ++i) enemy_map_contacts(i);
        benchmark::ClobberMemory();
    }
    release_display();
}
BENCHMARK(BM_EnemyContactsAllInOneColumn)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
