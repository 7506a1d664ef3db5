// The solver's search, timed over whole runs of whole stages: each stage started and searched
// from its start until the search ends (the goal found, or every state tried), as pipola-solve
// does in each of its jobs. Counters:
//   frames_per_second  game frames searched a second on one core (the goal: 300 000 on def.dat)
//   frames             game frames searched in one iteration
//   peak_rss_mb        the most memory the process held during the searches (the goal: under
//                      30 MB for a job on a stage with 70 enemies)
// The stage-length benchmark fits the time to the stage's length (it is to grow no faster), the
// crowded one measures the memory as the enemies go from 0 to 70.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/support/fresh_game.h"
#include "core/game_state.h"
#include "input/key_state.h"
#include "play/play_types.h"
#include "shell/stage_start.h"
#include "solve/solve_game.h"
#include "solve/stage_search.h"
#include "stage/stage_loader.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;

// ---- a scratch game folder with stages of the benchmark's own ------------------------------

// One piece of a stage, 16 columns: a gap of two cells to jump, a platform with coins over the
// ground, a walking enemy. Rows 1 to 13 of the map (the rows above stay as the caller leaves
// them).
constexpr int SECTION_W = 16;
constexpr int MAP_ROWS = 14;
const char* const SECTION[MAP_ROWS] = {
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                ",
    "     ZZZ        ",
    "    BBBBB       ",
    "                ",
    "          a     ",
    "AAAAAAAAAAAA  AA",
    "BBBBBBBBBBBB  BB",
};

// `sections` pieces between a start area and a goal area, walled at both ends; with `crowd`
// enemies walking on a floor of their own along the top, away from the way through.
std::vector<std::string> stage_map(int sections, int crowd)
{
    const int width = 4 + sections * SECTION_W + 4;
    std::vector<std::string> rows(MAP_ROWS, std::string(static_cast<std::size_t>(width), ' '));
    for (int s = 0; s < sections; ++s)
        for (int r = 0; r < MAP_ROWS; ++r) rows[r].replace(static_cast<std::size_t>(4 + s * SECTION_W), SECTION_W, SECTION[r]);
    for (int c : {0, 1, 2, 3, width - 4, width - 3, width - 2, width - 1}) {
        rows[12][c] = 'A';
        rows[13][c] = 'B';
    }
    for (std::string& row : rows) row.front() = row.back() = 'B';
    rows[11][2] = '*';
    rows[11][width - 3] = 'E';
    if (crowd > 0) {
        for (int c = 1; c < width - 1; ++c) rows[1][c] = 'A';
        for (int i = 0; i < crowd; ++i) rows[0][1 + (i * (width - 3)) / crowd] = "ab"[i % 2];
    }
    return rows;
}

void write_stage_file(const fs::path& file, const std::vector<std::vector<std::string>>& stages)
{
    std::ofstream out(file, std::ios::binary);
    out << "PIPOLA-STAGE-VER_1.00\n5\n";
    for (std::size_t s = 0; s < stages.size(); ++s) {
        out << "bench" << s + 1 << "\npp02.mid\nback01_a.bmp\nback01_b.bmp\n6\n";
        for (const std::string& row : stages[s]) out << row << "\n";
        out << "@\n";
    }
    out << "end\nbye\n";
}

// Stage lengths of the length benchmark, in sections.
const int LENGTHS[] = {2, 4, 8, 14};
// Enemies of the crowded benchmark's stages.
const int CROWDS[] = {0, 35, 70};

// The game folder is copied once into a scratch folder (the game writes its report there), with
// the benchmark's stage files beside the shipped ones; the folder goes again when the program
// ends.
bool prepared = false;

struct ScratchGame {
    fs::path root;
    ~ScratchGame()
    {
        if (root.empty()) return;
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(root, ignored);
    }
} scratch_game;

void prepare_once()
{
    if (prepared) return;
    char pattern[] = "/tmp/pipola-bench-solve-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    scratch_game.root = root;
    const fs::path game = PIPOLA_GAME_DIR;
    for (const char* part : {"bmp", "wav", "bgm", "stg"}) fs::copy(game / part, root / part, fs::copy_options::recursive);
    for (const char* file : {"enemy.dat", "obj.dat", "stagelist.dat", "pal.bmp"})
        if (fs::exists(game / file)) fs::copy(game / file, root / file);
    std::vector<std::vector<std::string>> lengths;
    for (int n : LENGTHS) lengths.push_back(stage_map(n, 0));
    write_stage_file(root / "stg" / "lengths.dat", lengths);
    std::vector<std::vector<std::string>> crowds;
    for (int n : CROWDS) crowds.push_back(stage_map(6, n));
    write_stage_file(root / "stg" / "crowds.dat", crowds);
    fs::current_path(root);
    prepared = true;
}

// ---- measuring -----------------------------------------------------------------------------

// The process's peak resident memory in bytes since the last reset_peak_memory (VmHWM).
double peak_memory_mb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

void reset_peak_memory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// Searches stage `stage` (1-based) of `file` from its start to the end of the search; the
// frames searched, or -1 when the stage does not start.
int64_t solve_stage(const char* file, int stage)
{
    // As a job of pipola-solve begins, in a process of its own.
    game_state = STATE_INIT;
    last_frame_time = 0;
    cur_player = goal_reached = player_dying = 0;
    test_support::clear_play_records();
    std::string error;
    StageStart start;
    const std::string arg = std::string(file) + ":" + std::to_string(stage);
    if (!parse_stage_start(arg.c_str(), start, error) || !solve::start_stage(start, error)) return -1;
    solve::SearchOptions options;
    const solve::SearchResult r = solve::search_stage(options);
    benchmark::DoNotOptimize(r.furthest_x);
    return r.frames_searched;
}

void report(benchmark::State& state, int64_t frames)
{
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = peak_memory_mb();
}

// Every stage of def.dat, one after the other, each searched to its end.
void BM_SolveShippedFile(benchmark::State& state)
{
    prepare_once();
    const int stages = read_stage_file("def.dat");
    reset_peak_memory();
    int64_t frames = 0;
    for (auto _ : state) {
        for (int s = 1; s <= stages; ++s) {
            const int64_t n = solve_stage("def.dat", s);
            if (n < 0) {
                state.SkipWithError("a stage did not start");
                return;
            }
            frames += n;
        }
    }
    report(state, frames);
}
BENCHMARK(BM_SolveShippedFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Stages of 2 to 14 sections (a map line holds at most 254 cells) of the same piece: time against length.
void BM_SolveStageLength(benchmark::State& state)
{
    prepare_once();
    const int index = static_cast<int>(state.range(0));
    reset_peak_memory();
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t n = solve_stage("lengths.dat", index + 1);
        if (n < 0) {
            state.SkipWithError("the stage did not start");
            return;
        }
        frames += n;
    }
    state.SetComplexityN(LENGTHS[index] * SECTION_W);
    report(state, frames);
}
BENCHMARK(BM_SolveStageLength)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->UseRealTime();

// The same stage with 0, 35 and 70 enemies walking far above the way: memory against enemies.
void BM_SolveCrowdedStage(benchmark::State& state)
{
    prepare_once();
    const int index = static_cast<int>(state.range(0));
    reset_peak_memory();
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t n = solve_stage("crowds.dat", index + 1);
        if (n < 0) {
            state.SkipWithError("the stage did not start");
            return;
        }
        frames += n;
    }
    state.counters["enemies"] = CROWDS[index];
    report(state, frames);
}
BENCHMARK(BM_SolveCrowdedStage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
