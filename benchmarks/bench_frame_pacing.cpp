// The main loop's decision how long it may rest before the next pass, in its costliest case:
// play with all 70 enemies of the stage running timers of their own (hit flashes, flattened
// ones), a hurt character and shots in flight. The loop makes it once a pass, so it must
// stay far below a millisecond.
#include <benchmark/benchmark.h>

#include "core/game_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"
#include "shell/frame_pacing.h"
#include "stage/stage_types.h"

namespace {

void BM_FramePacingDecision(benchmark::State& state)
{
    platform::headless::reset();
    const uint32_t now = platform::time_get_time();
    game_state = STATE_PLAY;
    current_stage = 0;
    last_frame_time = now - 5;
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = enemies[0][i];
        e = {};
        e.kind = i % 7;
        e.x = 9 * i;
        e.y = 400;
        e.dying = i % 5 == 0 ? 1 : 0;
        e.hit_flash = i % 5 == 0 ? 0 : 1;
        e.timer_ms = static_cast<int32_t>(now - static_cast<uint32_t>(i % 50));
    }
    players[cur_player].hurt = 1;
    players[cur_player].hurt_time = now - 300;
    uint32_t clock = now;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ms_until_next_frame(clock));
        clock += 1;
        if (clock - now > 10) clock = now;
    }
    game_state = STATE_INIT;
}
BENCHMARK(BM_FramePacingDecision)->Unit(benchmark::kNanosecond);

}  // namespace
