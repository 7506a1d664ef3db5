// The headless game as a script drives it: the shipped game data, the default step of 1 ms a
// pass, the player walking right through the first stage and jumping now and then (restarted
// when a miss or the end takes play away). Each iteration is one main-loop pass;
// game_ms_per_wall_ms is how much faster than real time the game runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "graphics/deferred_drawing.h"
#include "headless/output_writer.h"
#include "headless/shot.h"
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

// A `shot` as the harness runs it: the screen encoded as a BMP and handed to the output writer,
// into ten files of a folder two levels down that are replaced in turn. The time is what the
// script's runner spends on one shot, with `gap_us` of other work (the game's passes) between
// two shots; 0 shoots back to back, so that the writer's pace on this disk shows. drain_ms is
// the time the writer still takes to put the last ones on the disk.
void BM_HeadlessShot(benchmark::State& state)
{
    char pattern[] = "/tmp/pipola-bench-shot-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    const std::string folder = std::string(pattern) + "/out/shots/";
    std::vector<uint8_t> screen(640 * 480);
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 7);
    platform::PaletteEntry palette[256] = {};
    const auto gap = std::chrono::microseconds(state.range(0));
    std::string failed;
    uint64_t shot = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<uint8_t> bmp = headless::take_output_buffer();
        headless::encode_bmp8(bmp, 640, 480, screen.data(), 640, palette);
        const std::string name = "s" + std::to_string(shot++ % 10) + ".bmp";
        if (!headless::write_output(folder + name, name, std::move(bmp), failed)) state.SkipWithError("a shot was not written");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        for (const auto until = Clock::now() + gap; Clock::now() < until;) {
        }
    }
    const auto drain_start = Clock::now();
    if (!headless::finish_output(failed)) state.SkipWithError("a shot was not written");
    state.counters["drain_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - drain_start).count();
    fs::remove_all(pattern);
}
BENCHMARK(BM_HeadlessShot)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseManualTime();
}  // namespace
