// The play state's worst case: a stage with all 1000 map objects on screen, 70 enemies on
// screen (a third of them touching the player, all of them flashing from a hit), a hurt
// player drawn see-through, 100 flying shots and 100 fragments; one pass of the play state
// with a logic frame and the whole play screen drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "bench_world.h"
#include "core/game_state.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/fragments.h"
#include "play/play_loop.h"
#include "play/play_types.h"
#include "stage/stage_setup.h"
#include "stage/stage_types.h"
#include "stage/startup_tables.h"

namespace {

// Where enemy i stands: every third one over the player (screen X 288, on the floor), the
// others spread over the screen.
int enemy_home_x(int i) { return i % 3 == 0 ? 272 + (i % 9) * 4 : 10 * i % 600; }

void build_world()
{
    open_bench_display();
    fill_builtin_anims();
    for (int k = 0; k < MAX_OBJ_KINDS; ++k) obj_kinds[k] = {32 * (k % 10), 32 * (k / 10)};
    for (int k = 0; k < MAX_ENEMY_KINDS; ++k) enemy_kinds[k] = {0, 32, (k % 7) * 64, 32, 1, 8};

    current_stage = 0;
    stages[0].gravity = 4;
    std::strcpy(stages[0].title, "bench");
    // A floor under the player, then the rest stacked over the visible screen, a third of them
    // in the columns beside the player, where the eight contact tests run.
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        int x;
        int y;
        if (i < 20) {
            x = 32 * i;
            y = 448;
        } else if (i % 3 == 0) {
            x = 256 + 32 * (i % 3) + (i % 7);
            y = 32 * (i % 6);
        } else {
            x = 32 * (i % 20);
            y = 32 * (i % 13);
        }
        const int kind = i % 2 == 0 ? OBJ_BLOCK : OBJ_BLOCK2;
        map_objs[0][i] = {x, x, y, y, kind, kind, 0};
    }
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = enemies[0][i];
        e = {};
        const int kind = i % 4 == 3 ? 3 : i % 2;
        e.x = e.home_x = enemy_home_x(i);
        e.y = e.home_y = 416;
        e.kind = e.home_kind = kind;
        e.hp = e.home_hp = 1000000;  // nobody dies during the run
        e.speed = e.home_speed = 1;
        e.damage = 0;  // touching the player costs nothing, so the run never ends in a miss
        e.facing = i % 2;
    }
    for (PlayerRecord& p : players) p.lives = 3;
    cur_player = 0;
    setup_stage();
    players[0].y = 448 - 64;
    stage_bottom_y = 448;
    game_state = STATE_PLAY;
}

// Everything that a pass may have changed goes back, so each pass measures the same case.
void refill()
{
    for (MapObj& o : map_objs[0]) {
        o.x = o.home_x;
        o.y = o.home_y;
        o.kind = o.home_kind;
    }
    for (int i = 0; i < MAX_SHOTS; ++i)
        shots[i] = {6 * i, 200 + (i % 6) * 40, 1, i % 3, 3, 0, 0, 1, i % 2};
    for (int i = 0; i < MAX_FRAGMENTS; ++i)
        fragments[i] = {6 * i, 100 + (i % 10) * 30, i % 5, 0, 1};
    // Back on the floor in view, each in the middle of its hit flash.
    const int32_t now = static_cast<int32_t>(platform::time_get_time());
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = enemies[0][i];
        e.x = enemy_home_x(i);
        e.y = 416;
        e.kind = e.home_kind;
        e.dying = 0;
        e.hp = e.home_hp;
        e.hit_flash = 1;
        e.timer_ms = now;
    }
    scroll_x = 0;
    PlayerRecord& p = players[0];
    p.y = 448 - 64;
    p.hp = PLAYER_MAX_HP;
    p.hurt = 1;
    p.hurt_time = static_cast<uint32_t>(now);
}

int enemies_on_screen()
{
    int n = 0;
    for (const EnemyRecord& e : enemies[0]) {
        const int sx = e.x + scroll_x;
        const int sy = e.y - scroll_y;
        if (e.kind != KIND_NONE && -32 < sx && sx < SCREEN_W && -32 < sy && sy < SCREEN_H) ++n;
    }
    return n;
}

void BM_PlayFrameWorstCase(benchmark::State& state)
{
    build_world();
    int fewest_on_screen = MAX_ENEMIES;
    for (auto _ : state) {
        state.PauseTiming();
        refill();
        platform::headless::advance_time(17);  // every pass runs a logic frame and a shot step
        state.ResumeTiming();
        play_frame();
        benchmark::ClobberMemory();
        state.PauseTiming();
        fewest_on_screen = std::min(fewest_on_screen, enemies_on_screen());
        state.ResumeTiming();
    }
    state.counters["fewest_enemies_on_screen"] = fewest_on_screen;
    if (players[0].hp <= 0 || player_dying != 0 || game_state != STATE_PLAY)
        state.SkipWithError("play left the normal logic frame; this would not measure the worst case");
    else if (fewest_on_screen < MAX_ENEMIES)
        state.SkipWithError("enemies left the screen; this would not measure the worst case");
    release_display();
}
BENCHMARK(BM_PlayFrameWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace
