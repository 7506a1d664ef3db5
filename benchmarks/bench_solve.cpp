// The solver's search on a shipped stage: game frames searched a second on one core, the play
// frame stepped on the solver's pass schedule with every snapshot and restore the search makes.
// The goal is at least 20000 frames a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/stage_start.h"
#include "solve/solve_game.h"
#include "solve/stage_search.h"

namespace {

namespace fs = std::filesystem;

// The stage is started once, in a scratch copy of the game folder (the game writes its report
// there); each iteration searches it anew from its start.
bool started = false;

void start_once()
{
    if (started) return;
    char pattern[] = "/tmp/pipola-bench-solve-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path game = PIPOLA_GAME_DIR;
    for (const char* part : {"bmp", "wav", "bgm", "stg"}) fs::copy(game / part, root / part, fs::copy_options::recursive);
    for (const char* file : {"enemy.dat", "obj.dat", "stagelist.dat", "pal.bmp"})
        if (fs::exists(game / file)) fs::copy(game / file, root / file);
    fs::current_path(root);
    std::string error;
    started = solve::start_stage(StageStart{"def.dat", 0}, error);
}

void BM_SearchShippedStage(benchmark::State& state)
{
    start_once();
    if (!started) {
        state.SkipWithError("the stage did not start");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        solve::SearchOptions options;
        options.budget_frames = 30000;
        const solve::SearchResult r = solve::search_stage(options);
        frames += r.frames_searched;
        benchmark::DoNotOptimize(r.furthest_x);
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchShippedStage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
