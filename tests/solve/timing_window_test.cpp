// The timing window of a run, found in this process: how far each key change can move, each
// way, before the run no longer makes it, bounded by MAX_SHIFT and by the changes beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "random_play.h"
#include "solve/game_snapshot.h"
#include "solve/solve_game.h"
#include "solve/timing_window.h"

namespace {

namespace fs = std::filesystem;
using namespace solve;

// A stretch of the run: `frames` frames holding `keys`.
struct Hold {
    uint8_t keys;
    int frames;
};

struct WindowCase {
    const char* name;
    std::vector<Hold> run;
    int frames;
    int earlier;
    int later;
    int frame;
};

void PrintTo(const WindowCase& row, std::ostream* os) { *os << row.name; }

// The character lands on a long floor; the goal is far to the right, out of the runs' reach.
std::vector<std::string> floor_stage()
{
    std::vector<std::string> rows(13, "B" + std::string(98, ' ') + "B");
    rows[12] = std::string(100, 'A');
    rows[10][4] = '*';
    rows[11][96] = 'E';
    return rows;
}

class NarrowestWindow : public testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        copy_built_game_data(folder_.path());
        fs::create_directories(folder_.path() / "stg");
        fs::current_path(folder_.path());
    }
    void TearDown() override { fs::current_path(previous_); }

    test_support::ScratchFolder folder_{"window"};
    fs::path previous_;
};

constexpr uint8_t NONE = 0;
constexpr uint8_t RIGHT = HOLD_RIGHT;
constexpr uint8_t JUMP = HOLD_RIGHT | HOLD_JUMP;

TEST_P(NarrowestWindow, IsBoundByTheShiftsTheNeighboursAndTheStage)
{
    const WindowCase& c = GetParam();
    random_play::write_stage_file(folder_.path() / "stg" / "walk.dat", floor_stage(), 6);
    random_play::forget_earlier_play();
    std::string error;
    ASSERT_TRUE(start_stage(StageStart{"walk.dat", 0}, error)) << error;
    Snapshot start;
    snapshot_take(start);
    std::vector<uint8_t> keys;
    for (const Hold& h : c.run) keys.insert(keys.end(), static_cast<std::size_t>(h.frames), h.keys);

    const TimingWindow w = narrowest_window(start, keys);
    ASSERT_TRUE(w.found);
    EXPECT_EQ(w.frames, c.frames);
    EXPECT_EQ(w.earlier, c.earlier);
    EXPECT_EQ(w.later, c.later);
    EXPECT_EQ(w.frame, c.frame);
    EXPECT_EQ(w.keys_before, keys[static_cast<std::size_t>(c.frame - 1)]);
    EXPECT_EQ(w.keys_after, keys[static_cast<std::size_t>(c.frame)]);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NarrowestWindow,
    testing::Values(
        // One change, nothing in the way: MAX_SHIFT each way.
        WindowCase{"ALoneChangeOnAFloor", {{NONE, 30}, {RIGHT, 40}}, 2 * MAX_SHIFT + 1, MAX_SHIFT, MAX_SHIFT, 30},
        // The middle change of three, two frames from each: it may not reach either.
        WindowCase{"BetweenTwoChangesThreeFramesAway", {{NONE, 30}, {RIGHT, 3}, {NONE, 3}, {RIGHT, 40}}, 5, 2, 2, 33},
        // A change one frame after the one before and before the next cannot move at all.
        WindowCase{"AFrameFromEachNeighbour", {{NONE, 30}, {RIGHT, 1}, {NONE, 1}, {RIGHT, 40}}, 1, 0, 0, 31},
        // The first change of the run can move back to the run's second frame, no further.
        WindowCase{"TheFirstChangeNearTheStart", {{NONE, 3}, {RIGHT, 60}}, 1 + 2 + MAX_SHIFT, 2, MAX_SHIFT, 3},
        // A jump on the floor: its press and its release can each move MAX_SHIFT; of windows as
        // narrow the last is given.
        WindowCase{"AJumpOnTheFloor", {{NONE, 30}, {RIGHT, 20}, {JUMP, 12}, {RIGHT, 60}}, 17, MAX_SHIFT, MAX_SHIFT, 62}),
    test_support::RowName());

}  // namespace
