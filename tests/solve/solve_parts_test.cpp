// The solver's parts one at a time: its command line at both ends of every range, the seed
// sequence and the generator's jumps, the script a run becomes, the summing up of a stage's
// starts, and the run checker refusing what is not a finished run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "core/random.h"
#include "play/play_types.h"
#include "solve/goal_distance.h"
#include "solve/run_script.h"
#include "solve/solve_game.h"
#include "solve/solve_options.h"
#include "solve/start_seeds.h"
#include "solve/start_summary.h"
#include "solve/verify_run.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;
using namespace solve;

// ---- The command line ----

struct OptionRow {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    bool accepted;
    // What an accepted line sets, checked on the options read.
    bool (*holds)(const Options&);
};

const OptionRow OPTION_ROWS[] = {
    {"Defaults", {"def.dat"}, true, [](const Options& o) {
         return o.budget == DEFAULT_BUDGET && o.jobs == 0 && o.seeds == DEFAULT_SEEDS && !o.seed && o.fair == 0 &&
                o.stages.empty() && o.file == "def.dat" && !o.progress && o.script_folder.empty();
     }},
    {"BudgetLeast", {"--budget", "1", "def.dat"}, true, [](const Options& o) { return o.budget == 1; }},
    {"BudgetMost", {"--budget", "100000000", "def.dat"}, true, [](const Options& o) { return o.budget == MAX_BUDGET; }},
    {"BudgetZero", {"--budget", "0", "def.dat"}, false, nullptr},
    {"BudgetOverTheMost", {"--budget", "100000001", "def.dat"}, false, nullptr},
    {"BudgetNotANumber", {"--budget", "12x", "def.dat"}, false, nullptr},
    {"BudgetWithoutValue", {"def.dat", "--budget"}, false, nullptr},
    {"JobsLeast", {"--jobs", "1", "def.dat"}, true, [](const Options& o) { return o.jobs == 1; }},
    {"JobsZero", {"--jobs", "0", "def.dat"}, false, nullptr},
    {"SeedsLeast", {"--seeds", "1", "def.dat"}, true, [](const Options& o) { return o.seeds == 1 && !o.seed; }},
    {"SeedsMost", {"--seeds", "256", "def.dat"}, true, [](const Options& o) { return o.seeds == MAX_SEEDS; }},
    {"SeedsZero", {"--seeds", "0", "def.dat"}, false, nullptr},
    {"SeedsOverTheMost", {"--seeds", "257", "def.dat"}, false, nullptr},
    {"SeedLeast", {"--seed", "0", "def.dat"}, true, [](const Options& o) { return o.seed && *o.seed == 0; }},
    {"SeedMost", {"--seed", "4294967295", "def.dat"}, true, [](const Options& o) { return o.seed && *o.seed == 4294967295ll; }},
    {"SeedNegative", {"--seed", "-1", "def.dat"}, false, nullptr},
    {"SeedOverTheGenerator", {"--seed", "4294967296", "def.dat"}, false, nullptr},
    {"SeedAndSeeds", {"--seed", "5", "--seeds", "4", "def.dat"}, false, nullptr},
    {"FairLeast", {"--fair", "1", "def.dat"}, true, [](const Options& o) { return o.fair == 1; }},
    {"FairMost", {"--fair", "17", "def.dat"}, true, [](const Options& o) { return o.fair == MAX_FAIR; }},
    {"FairZero", {"--fair", "0", "def.dat"}, false, nullptr},
    {"FairOverTheWidest", {"--fair", "18", "def.dat"}, false, nullptr},
    {"StageLeast", {"def.dat", "1"}, true, [](const Options& o) { return o.stages == std::vector<int>{1}; }},
    {"StageMost", {"def.dat", "20"}, true, [](const Options& o) { return o.stages == std::vector<int>{20}; }},
    {"StageZero", {"def.dat", "0"}, false, nullptr},
    {"StageOverTheMost", {"def.dat", "21"}, false, nullptr},
    {"StagesSortedOnce", {"def.dat", "3", "1", "3"}, true, [](const Options& o) { return o.stages == std::vector<int>{1, 3}; }},
    {"Progress", {"--progress", "def.dat"}, true, [](const Options& o) { return o.progress; }},
    {"ScriptFolder", {"--write-scripts", "runs", "def.dat"}, true, [](const Options& o) { return o.script_folder == "runs"; }},
    {"ScriptFolderEmpty", {"--write-scripts", "", "def.dat"}, false, nullptr},
    {"Data", {"--data", "/game", "def.dat"}, true, [](const Options& o) { return o.data == "/game"; }},
    {"Help", {"--help"}, true, [](const Options& o) { return o.help; }},
    {"NoFile", {"--budget", "5"}, false, nullptr},
    {"FileWithABlank", {"my stages.dat"}, false, nullptr},
    {"UnknownOption", {"--fast", "def.dat"}, false, nullptr},
};

class OptionLine : public testing::TestWithParam<OptionRow> {};

TEST_P(OptionLine, IsReadOrRefused)
{
    const OptionRow& row = GetParam();
    std::vector<const char*> argv{"pipola-solve"};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    Options options;
    std::string error;
    const bool ok = parse_options(static_cast<int>(argv.size()), argv.data(), options, error);
    ASSERT_EQ(ok, row.accepted) << error;
    if (ok)
        EXPECT_TRUE(row.holds(options));
    else
        EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionLine, testing::ValuesIn(OPTION_ROWS),
                         [](const testing::TestParamInfo<OptionRow>& row) { return row.param.name; });

TEST(OptionHelp, SaysEveryOptionAndTheBudgetsBound)
{
    const std::string usage = help_text();
    for (const char* option : {"--data", "--budget", "--jobs", "--seeds", "--seed", "--fair", "--progress",
                               "--write-scripts"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(usage.find("1 to 100000000"), std::string::npos);
}

// ---- The starts ----

TEST(SeedSequence, StartsAtTheHarnessDefaultAndSpreadsOverEveryBit)
{
    EXPECT_EQ(sequence_seed(0), 1);
    EXPECT_EQ(sequence_seed(1), 2654435770ll);
    EXPECT_EQ(sequence_seed(2), 1013904243ll);  // 1 + 2 x 2654435769, less 2^32
    EXPECT_EQ(sequence_seed(15), 1161830872ll);
    // The low bits, which decide the facings, differ between neighbours.
    for (int i = 0; i + 1 < DEFAULT_SEEDS; ++i)
        EXPECT_NE(sequence_seed(i) & 0x1FFFF, sequence_seed(i + 1) & 0x1FFFF) << i;
}

TEST(RandomJump, GivesTheStateThatDrawingGives)
{
    for (uint32_t seed : {1u, 2654435770u, 4294967295u}) {
        random_seed(seed);
        uint32_t drawn = 0;
        for (uint32_t calls : {0u, 1u, 2u, 3u, 70u, 1000u, 4096u}) {
            while (drawn < calls) {
                random_next();
                ++drawn;
            }
            EXPECT_EQ(random_state_after(seed, calls), random_state) << seed << " after " << calls;
        }
    }
}

// ---- The script ----

TEST(RunScript, SeedsStartsAndPlaysEachFrameAt17Milliseconds)
{
    const std::vector<uint8_t> keys = {HOLD_RIGHT, HOLD_RIGHT, HOLD_RIGHT | HOLD_JUMP, HOLD_RIGHT | HOLD_JUMP,
                                       HOLD_RIGHT | HOLD_JUMP, 0, HOLD_LEFT | HOLD_DASH};
    EXPECT_EQ(run_script("def.dat:3", 2654435770ll, keys, "def-3.json"),
              "# A run through def.dat:3 for seed 2654435770 found by pipola-solve: 7 logic frames.\n"
              "seed 2654435770\n"
              "stage def.dat:3\n"
              "step 1\n"
              "# Start-up and the first pass, which begins the stage.\n"
              "wait 1\n"
              "down Right\n"
              "wait 34\n"
              "down X\n"
              "wait 51\n"
              "up Right\n"
              "up X\n"
              "wait 17\n"
              "down Left\n"
              "down C\n"
              "wait 1\n"
              "dump def-3.json\n");
}

TEST(RunScript, OfAOneFrameRunWaitsOneMillisecond)
{
    const std::string script = run_script("a.dat:1", 0, {HOLD_FIRE}, "a.json");
    EXPECT_NE(script.find("\nseed 0\nstage a.dat:1\n"), std::string::npos);
    EXPECT_NE(script.find("\ndown Z\nwait 1\ndump a.json\n"), std::string::npos) << script;
}

// ---- A stage's starts summed up ----

StartReport finished_start(int64_t seed, int window, const char* place)
{
    StartReport r;
    r.verdict = StartReport::Verdict::finished;
    r.seed = seed;
    r.searched = 100;
    r.window = window;
    r.run = "game time 1.00 s, " + std::to_string(seed) + " frames in the run";
    r.readout = "jumps 1, hits 0, least hp 83";
    r.window_text = window < 0 ? "no key change to time" : std::string("window ") + std::to_string(window) + " frames at " + place;
    return r;
}

StartReport failed_start(int64_t seed, StartReport::Verdict verdict, const char* why, const char* place)
{
    StartReport r;
    r.verdict = verdict;
    r.seed = seed;
    r.searched = 1000;
    r.wall = 0.25;
    r.why = why;
    r.place = place;
    return r;
}

TEST(StartSummary, OfFinishedStartsShowsTheTightestRun)
{
    const auto s = summarise_starts(
        {finished_start(1, -1, ""), finished_start(7, 9, "1,2 (column 0)"), finished_start(5, 4, "64,96 (column 2)"),
         finished_start(3, 4, "0,0 (column 0)")},
        "4 seeds", 2.0);
    EXPECT_TRUE(s.finished);
    EXPECT_TRUE(s.details.empty());
    EXPECT_EQ(s.line,
              "finished for every start (4 seeds): game time 1.00 s, 5 frames in the run, 400 frames searched, 2.0 s "
              "wall; jumps 1, hits 0, least hp 83; window 4 frames at 64,96 (column 2), seed 5");
}

TEST(StartSummary, WithoutAnyWindowShowsTheFirst)
{
    const auto s = summarise_starts({finished_start(1, -1, ""), finished_start(2, -1, "")}, "2 seeds", 0.5);
    EXPECT_TRUE(s.finished);
    EXPECT_NE(s.line.find("; no key change to time, seed 1"), std::string::npos) << s.line;
}

TEST(StartSummary, OfSomeStartsNotFinishedNamesTheirSeedsAndWhereTheyStopped)
{
    const auto s = summarise_starts(
        {finished_start(1, 5, "0,0"),
         failed_start(2654435770ll, StartReport::Verdict::unfinishable, "unfinishable (search exhausted)",
                      "furthest 274,160"),
         finished_start(3, 5, "0,0"),
         failed_start(9, StartReport::Verdict::not_finished, "not finished within the budget", "furthest 10,20")},
        "every facing: 4 combinations", 3.0);
    EXPECT_FALSE(s.finished);
    EXPECT_EQ(s.line,
              "not finished for 2 of 4 starts (every facing: 4 combinations): seeds 2654435770, 9; 2200 frames "
              "searched, 3.0 s wall; furthest 274,160");
    ASSERT_EQ(s.details.size(), 2u);
    EXPECT_EQ(s.details[0],
              "seed 2654435770: unfinishable (search exhausted), 1000 frames searched, 0.2 s wall; furthest 274,160");
    EXPECT_EQ(s.details[1], "seed 9: not finished within the budget, 1000 frames searched, 0.2 s wall; furthest 10,20");
}

TEST(StartSummary, IsUnfinishableOnlyWhenEveryStartRanOut)
{
    const auto exhausted = [](int64_t seed) {
        return failed_start(seed, StartReport::Verdict::unfinishable, "unfinishable (search exhausted)", "furthest 1,2");
    };
    const auto all = summarise_starts({exhausted(1), exhausted(2)}, "2 seeds", 1.0);
    EXPECT_EQ(all.line.rfind("unfinishable for every start (2 seeds): seeds 1, 2; ", 0), 0u) << all.line;
    const auto mixed = summarise_starts(
        {exhausted(1), failed_start(2, StartReport::Verdict::not_finished, "not finished within the budget", "furthest 3,4")},
        "2 seeds", 1.0);
    EXPECT_EQ(mixed.line.rfind("not finished for every start (2 seeds): seeds 1, 2; ", 0), 0u) << mixed.line;
    EXPECT_FALSE(mixed.finished);
    const auto one = summarise_starts({exhausted(5)}, "seed 5", 1.0);
    EXPECT_EQ(one.line.rfind("unfinishable for every start (seed 5): seed 5; ", 0), 0u) << one.line;
}

TEST(StartSummary, OfAnUnfairStartPointsAtItsWindow)
{
    StartReport unfair = finished_start(4, 1, "96,320 (column 3, X down)");
    unfair.verdict = StartReport::Verdict::unfair;
    unfair.why = "unfair (window 1 frames at 96,320 (column 3, X down), under 3)";
    const auto s = summarise_starts({finished_start(1, 5, "0,0"), unfair}, "2 seeds", 1.0);
    EXPECT_FALSE(s.finished);
    EXPECT_NE(s.line.find("not finished for 1 of 2 starts (2 seeds): seed 4; "), std::string::npos) << s.line;
    EXPECT_NE(s.line.find("; window 1 frames at 96,320 (column 3, X down)"), std::string::npos) << s.line;
    ASSERT_EQ(s.details.size(), 1u);
    EXPECT_EQ(s.details[0].rfind("seed 4: unfair (window 1 frames at 96,320", 0), 0u) << s.details[0];
}

TEST(StartReportMessage, CarriesEveryFieldThroughThePipe)
{
    StartReport r = finished_start(4294967295ll, 12, "5,6 (column 0)");
    r.verdict = StartReport::Verdict::unfair;
    r.searched = 123456789;
    r.wall = 4.5;
    r.why = "unfair (...)";
    r.place = "furthest 7,8";
    StartReport back;
    ASSERT_TRUE(read_report_message(report_message(r), back));
    EXPECT_EQ(back.verdict, r.verdict);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.searched, r.searched);
    EXPECT_DOUBLE_EQ(back.wall, r.wall);
    EXPECT_EQ(back.window, r.window);
    EXPECT_EQ(back.run, r.run);
    EXPECT_EQ(back.readout, r.readout);
    EXPECT_EQ(back.window_text, r.window_text);
    EXPECT_EQ(back.why, r.why);
    EXPECT_EQ(back.place, r.place);
    EXPECT_FALSE(read_report_message("1\t2\t3", back));
    EXPECT_FALSE(read_report_message("9\t1\t1\t1\t1\t\t\t\t\t", back));
}

// ---- The run checker ----

// A game folder with one small stage file: a floor, the start and, eight cells to its right,
// the goal; a second stage after it.
class RunChecker : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pipola-check-XXXXXX";
        root_ = mkdtemp(pattern);
        copy_built_game_data(root_);
        fs::create_directories(root_ / "stg");
        const std::string stage = "walk\r\npp02.mid\r\nback01_a.bmp\r\nback01_b.bmp\r\n6\r\n"
                                  "BBBBBBBBBBBBBBBB\r\n"
                                  "B              B\r\n"
                                  "B  *       E   B\r\n"
                                  "BBBBBBBBBBBBBBBB\r\n@\r\n";
        std::ofstream(root_ / "stg" / "walk.dat", std::ios::binary)
            << "PIPOLA-STAGE-VER_1.00\r\n3\r\n"
            << stage << stage << "end\r\nbye\r\n";
    }
    void TearDown() override { fs::remove_all(root_); }

    Verification check(const std::string& body, int stage_index, const std::string& headless = "")
    {
        const fs::path script = root_ / "run.txt";
        std::ofstream(script) << body;
        return verify_run(headless.empty() ? std::string(PIPOLA_GAME_DIR) + "/pipola-headless" : headless,
                          root_.string(), script.string(), root_.string(), "run.json", stage_index);
    }

    fs::path root_;
};

const char* const WALK_TO_GOAL = "stage walk.dat:1\nstep 1\nwait 1\ndown Right\nwait 6000\ndump run.json\n";

TEST_F(RunChecker, TakesARunThatTouchesTheGoal)
{
    const Verification v = check(WALK_TO_GOAL, 0);
    EXPECT_TRUE(v.ran) << v.error;
    EXPECT_TRUE(v.reached_goal);
    EXPECT_TRUE(v.error.empty());
}

TEST_F(RunChecker, RefusesARunThatNeverLeftTheStage)
{
    // Play goes on where it began: standing still, and walking the wrong way.
    for (const char* body : {"stage walk.dat:1\nstep 1\nwait 3000\ndump run.json\n",
                             "stage walk.dat:1\nstep 1\nwait 1\ndown Left\nwait 3000\ndump run.json\n"}) {
        const Verification v = check(body, 0);
        EXPECT_TRUE(v.ran) << v.error;
        EXPECT_FALSE(v.reached_goal) << body;
    }
}

TEST_F(RunChecker, CountsTheNextStageBegunOnlyPastTheOnePlayed)
{
    // Past the goal the second stage begins: a run of stage 1 that got there is finished,
    // and the same dump does not finish stage 2, which play is still on.
    const std::string body = "stage walk.dat:1\nstep 1\nwait 1\ndown Right\nwait 6000\nup Right\nwait 20000\n"
                             "dump run.json\n";
    const Verification first = check(body, 0);
    EXPECT_TRUE(first.reached_goal) << first.error;
    const Verification second = check(body, 1);
    EXPECT_TRUE(second.ran);
    EXPECT_FALSE(second.reached_goal);
}

TEST_F(RunChecker, RefusesWhatDidNotRun)
{
    const Verification bad_line = check("stage walk.dat:1\nwait lots\n", 0);
    EXPECT_FALSE(bad_line.ran);
    EXPECT_FALSE(bad_line.reached_goal);
    EXPECT_EQ(bad_line.error, "pipola-headless failed on the script");

    const Verification no_dump = check("stage walk.dat:1\nstep 1\nwait 10\n", 0);
    EXPECT_FALSE(no_dump.reached_goal);
    EXPECT_EQ(no_dump.error, "the script wrote no dump");

    const Verification no_program = check(WALK_TO_GOAL, 0, (root_ / "no-such-program").string());
    EXPECT_FALSE(no_program.reached_goal);
    EXPECT_EQ(no_program.error, "pipola-headless could not be run");
}

// ---- The distance to the goal ----

// A map of the test's own in stage 0 of the world tables: a floor on row 5 from column 0 to
// 11, the goal standing on it at column 10, and whatever else a case adds.
class GoalDistance : public testing::Test {
protected:
    void SetUp() override
    {
        current_stage = 0;
        for (MapObj& o : map_objs[0]) o = MapObj{0, 0, 0, 0, KIND_NONE, KIND_NONE, 0};
        for (int c = 0; c < 12; ++c) place(OBJ_BLOCK, c, 5);
        place(OBJ_GOAL, 10, 4);
    }
    void place(int32_t kind, int column, int row)
    {
        MapObj& o = map_objs[0][next_++];
        o.x = o.home_x = 32 * column;
        o.y = o.home_y = 32 * row;
        o.kind = o.home_kind = kind;
    }
    // The body standing on the floor at a column: its top at row 3.
    static int32_t standing(int column, int pixels = 0) { return goal_distance(32 * column + pixels, 96); }

    int next_ = 0;
};

TEST_F(GoalDistance, OnAFlatFloorIsTheWayAlongIt)
{
    ASSERT_TRUE(goal_distance_begin());
    EXPECT_EQ(standing(10), 0);  // over the goal
    EXPECT_EQ(standing(9), 32);
    EXPECT_EQ(standing(4), 6 * 32);
    EXPECT_EQ(standing(4, 5), 6 * 32 - 5);  // between places, through the nearer one
    EXPECT_EQ(standing(11), 32);  // past it, back the other way
    EXPECT_FALSE(goal_distance_is_far(32 * 4, 96));
}

TEST_F(GoalDistance, CountsClimbingDearerThanWalking)
{
    // A wall two blocks high at column 7: up two rows and down again.
    place(OBJ_BLOCK, 7, 4);
    place(OBJ_BLOCK, 7, 3);
    ASSERT_TRUE(goal_distance_begin());
    const int32_t over = standing(4);
    EXPECT_GT(over, 6 * 32 + 2 * 32);  // more than the way along plus the height
    EXPECT_EQ(standing(9), 32);  // behind the wall the way is flat again
    EXPECT_FALSE(goal_distance_is_far(32 * 4, 96));
}

TEST_F(GoalDistance, KnowsAGoalSealedInBlocksThatStayIsOutOfReach)
{
    // Blocks all round the goal and the cell above it; with the two beside them on the right
    // breakable, a way opens.
    for (int r = 2; r <= 4; ++r) place(OBJ_BLOCK, 9, r);
    place(OBJ_BLOCK, 10, 2);
    place(OBJ_BLOCK, 10, 3);
    place(OBJ_BLOCK, 11, 2);
    const int door = next_;
    place(OBJ_BLOCK, 11, 3);
    place(OBJ_BLOCK, 11, 4);
    ASSERT_TRUE(goal_distance_begin());
    EXPECT_TRUE(goal_distance_is_far(32 * 4, 96));
    EXPECT_GE(standing(4), 1000000);

    for (int i = door; i < door + 2; ++i) map_objs[0][i].kind = map_objs[0][i].home_kind = OBJ_BREAKABLE;
    ASSERT_TRUE(goal_distance_begin());
    EXPECT_FALSE(goal_distance_is_far(32 * 4, 96));
}

TEST_F(GoalDistance, CannotBeginWithoutAGoal)
{
    for (MapObj& o : map_objs[0])
        if (o.home_kind == OBJ_GOAL) o.kind = o.home_kind = OBJ_BLOCK;
    EXPECT_FALSE(goal_distance_begin());
}

// ---- The starts chosen ----

// A game folder with a stage of one enemy and a stage of four, started in this process.
class StartPlan : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/pipola-plan-XXXXXX";
        root_ = mkdtemp(pattern);
        copy_built_game_data(root_);
        fs::create_directories(root_ / "stg");
        auto stage = [](const char* enemies) {
            return std::string("plan\r\npp02.mid\r\nback01_a.bmp\r\nback01_b.bmp\r\n6\r\n"
                               "BBBBBBBBBBBBBBBB\r\nB              B\r\nB *") +
                   enemies + "E  B\r\nBBBBBBBBBBBBBBBB\r\n@\r\n";
        };
        std::ofstream(root_ / "stg" / "plan.dat", std::ios::binary)
            << "PIPOLA-STAGE-VER_1.00\r\n3\r\n"
            << stage("   a     ") << stage(" a b a b ") << stage("         ")
            << "end\r\nbye\r\n";
        fs::current_path(root_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    solve::StartPlan plan(int stage_index, int seeds)
    {
        std::string error;
        const solve::StartPlan p = plan_starts(StageStart{"plan.dat", stage_index}, seeds, error);
        EXPECT_TRUE(error.empty()) << error;
        return p;
    }
    // The facings play begins with for `seed`.
    uint32_t facings_of(int stage_index, int64_t seed)
    {
        std::string error;
        EXPECT_TRUE(start_stage(StageStart{"plan.dat", stage_index}, error, false, seed)) << error;
        return facings_now();
    }

    fs::path previous_;
    fs::path root_;
};

TEST_F(StartPlan, TakesEveryFacingWhenTheyAreNoMoreThanTheSeeds)
{
    const solve::StartPlan one = plan(0, 2);
    EXPECT_TRUE(one.every_facing);
    EXPECT_EQ(one.enemies, 1);
    ASSERT_EQ(one.seeds.size(), 2u);
    // One seed for each way the enemy can face, in the order of the facings.
    EXPECT_EQ(facings_of(0, one.seeds[0]), 0u);
    EXPECT_EQ(facings_of(0, one.seeds[1]), 1u);

    const solve::StartPlan four = plan(1, 16);
    EXPECT_TRUE(four.every_facing);
    EXPECT_EQ(four.enemies, 4);
    ASSERT_EQ(four.seeds.size(), 16u);
    for (uint32_t facings = 0; facings < 16; ++facings)
        EXPECT_EQ(facings_of(1, four.seeds[facings]), facings) << "seed " << four.seeds[facings];

    const solve::StartPlan none = plan(2, 16);
    EXPECT_TRUE(none.every_facing);
    EXPECT_EQ(none.enemies, 0);
    EXPECT_EQ(none.seeds, std::vector<int64_t>{1});
}

TEST_F(StartPlan, TakesTheSequenceWhenTheFacingsAreMore)
{
    for (const auto& [stage_index, seeds] : {std::pair{0, 1}, std::pair{1, 15}}) {
        const solve::StartPlan p = plan(stage_index, seeds);
        EXPECT_FALSE(p.every_facing);
        ASSERT_EQ(p.seeds.size(), static_cast<std::size_t>(seeds));
        for (int i = 0; i < seeds; ++i) EXPECT_EQ(p.seeds[static_cast<std::size_t>(i)], sequence_seed(i));
    }
}

}  // namespace
