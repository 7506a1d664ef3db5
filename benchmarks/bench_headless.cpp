// The headless game as a script drives it: the shipped game data, the default step of 1 ms a
// pass, the player walking right through the first stage and jumping now and then (restarted
// when a miss or the end takes play away). Each iteration is one main-loop pass;
// game_ms_per_wall_ms is how much faster than real time the game runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "graphics/deferred_drawing.h"
#include "input/virtual_keys.h"
#include "platform/headless/headless_control.h"
#include "platform/paths.h"
#include "shell/game_main.h"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

// The game in a scratch folder that links the built game's data, so that what it writes
// stays out of the build.
class ScratchGame {
public:
    ScratchGame()
    {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/pipola-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        root_ = pattern;
        for (const auto& entry : fs::directory_iterator(PIPOLA_GAME_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name != "report.txt") fs::create_symlink(entry.path(), root_ / name);
        }
        fs::current_path(root_);
        platform::set_program_folder(root_.string() + "/");
        hl::reset();
        game_state = STATE_INIT;
        ok_ = game_startup();
    }
    ~ScratchGame()
    {
        hl::request_close();
        for (int i = 0; i < 10 && game_main_loop_pass(); ++i) hl::advance_time(1);
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    bool ok() const { return ok_; }

private:
    fs::path previous_;
    fs::path root_;
    bool ok_ = false;
};

void BM_HeadlessPlayPasses(benchmark::State& state)
{
    ScratchGame game;
    if (!game.ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    uint64_t pass = 0;
    auto run_pass = [&] {
        game_main_loop_pass();
        hl::advance_time(1);
        ++pass;
        // The player's hands: start from the title, hold Right, jump for 250 ms of every 650.
        const uint64_t t = pass % 650;
        if (game_state == STATE_TITLE || game_state == STATE_ENDING || game_state == STATE_GAME_OVER)
            hl::set_key('Z', pass % 200 < 100);
        else
            hl::set_key('Z', false);
        hl::set_key(VK_RIGHT, game_state == STATE_PLAY);
        hl::set_key('X', game_state == STATE_PLAY && t >= 400);
    };
    while (game_state != STATE_PLAY && pass < 5000) run_pass();
    if (game_state != STATE_PLAY) {
        state.SkipWithError("play did not start");
        return;
    }
    const DrawingCounts before = drawing_counts();
    for (auto _ : state) run_pass();
    const DrawingCounts after = drawing_counts();
    const double pictures = static_cast<double>(after.drawn + after.reused - before.drawn - before.reused);
    state.counters["drawn_share"] = static_cast<double>(after.drawn - before.drawn) / std::max(1.0, pictures);
    state.counters["steps_per_picture"] = static_cast<double>(after.steps - before.steps) / std::max(1.0, pictures);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["game_ms_per_wall_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessPlayPasses)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
