// The stage a command line asks to start on: how "FILE[:N]" is read, which files and stages
// are taken, and what the start leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/case_names.h"
#include "../support/fresh_game.h"
#include "../support/scratch_folder.h"
#include "core/game_state.h"
#include "core/menu_state.h"
#include "core/random.h"
#include "play/play_types.h"
#include "shell/stage_start.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;

struct ReadStart {
    const char* name;
    const char* arg;
    const char* file;  // nullptr: refused
    int stage_index;
    const char* error;
};

void PrintTo(const ReadStart& row, std::ostream* os) { *os << row.name; }

class StageStartText : public ::testing::TestWithParam<ReadStart> {};

TEST_P(StageStartText, IsReadAsTheFileAndTheStage)
{
    const ReadStart& row = GetParam();
    StageStart start;
    start.stage_index = 99;
    std::string error;
    const bool taken = parse_stage_start(row.arg, start, error);
    if (row.file) {
        ASSERT_TRUE(taken) << error;
        EXPECT_EQ(start.file, row.file);
        EXPECT_EQ(start.stage_index, row.stage_index);
    } else {
        EXPECT_FALSE(taken);
        EXPECT_EQ(error, row.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StageStartText,
    ::testing::Values(ReadStart{"FileAlone", "a.dat", "a.dat", 0, nullptr},
                      ReadStart{"FirstStage", "a.dat:1", "a.dat", 0, nullptr},
                      ReadStart{"LastStage", "a.dat:20", "a.dat", 19, nullptr},
                      ReadStart{"ThreeDigits", "a.dat:007", "a.dat", 6, nullptr},
                      ReadStart{"NineteenthStage", "a.dat:19", "a.dat", 18, nullptr},
                      ReadStart{"ColonInTheName", "a:b.dat", "a:b.dat", 0, nullptr},
                      ReadStart{"TheLastColonCounts", "a:1.dat:2", "a:1.dat", 1, nullptr},
                      ReadStart{"ColonAtTheEnd", "a.dat:", "a.dat:", 0, nullptr},
                      ReadStart{"WordAfterTheColon", "a.dat:2x", "a.dat:2x", 0, nullptr},
                      ReadStart{"StageZero", "a.dat:0", nullptr, 0, "the stage number must be 1 to 20, not '0'"},
                      ReadStart{"OnePastTheLast", "a.dat:21", nullptr, 0, "the stage number must be 1 to 20, not '21'"},
                      ReadStart{"FourDigits", "a.dat:0001", nullptr, 0, "the stage number must be 1 to 20, not '0001'"},
                      ReadStart{"NoName", ":5", nullptr, 0, "no stage file named"},
                      ReadStart{"Nothing", "", nullptr, 0, "no stage file named"}),
    test_support::RowName());

TEST(StageStartText, NoTextIsNoName)
{
    StageStart start;
    std::string error;
    EXPECT_FALSE(parse_stage_start(nullptr, start, error));
    EXPECT_EQ(error, "no stage file named");
}

// A game folder, made the working folder, with a one-stage file, a two-stage file and a file
// that is not a stage file.
class StageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(scratch_ / "stg");
        write("one.dat", "PIPOLA-STAGE-VER_1.00\r\n3\r\n" + stage("One") + "end\r\nBye\r\n");
        write("two.dat", "PIPOLA-STAGE-VER_1.00\r\n3\r\n" + stage("One") + stage("Two") + "end\r\nBye\r\n");
        write("notes.dat", "just some notes\r\n");
        old_ = fs::current_path();
        fs::current_path(scratch_.path());
        test_support::reset_to_a_fresh_process();
    }
    void TearDown() override { fs::current_path(old_); }

    static std::string stage(const std::string& title) { return title + " pp02.mid bg1a.bmp bg1b.bmp 6\r\n  *\r\n AAAAA\r\n@\r\n"; }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(scratch_ / "stg" / name, std::ios::binary) << text;
    }

    test_support::ScratchFolder scratch_{"stage-start"};
    fs::path old_;
};

struct CheckStart {
    const char* name;
    std::string file;
    int stage_index;
    std::string error;  // empty: taken
};

void PrintTo(const CheckStart& row, std::ostream* os) { *os << row.name; }

class StageStartCheck : public StageFolder, public ::testing::WithParamInterface<CheckStart> {};

TEST_P(StageStartCheck, TakesOnlyAStageTheFileHolds)
{
    const CheckStart& row = GetParam();
    random_state = 12345;
    std::string error;
    const bool taken = check_stage_start(StageStart{row.file, row.stage_index}, error);
    if (!row.error.empty()) {
        EXPECT_FALSE(taken);
        EXPECT_EQ(error, row.error);
    } else {
        EXPECT_TRUE(taken) << error;
    }
    // The check leaves the world empty and the random generator where it was.
    EXPECT_EQ(random_state, 12345u);
    EXPECT_EQ(stages[0].title[0], '\0');
    EXPECT_EQ(stages[1].title[0], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Files, StageStartCheck,
    ::testing::Values(CheckStart{"FirstOfTwo", "two.dat", 0, ""}, CheckStart{"LastOfTwo", "two.dat", 1, ""},
                      CheckStart{"OnePastTwo", "two.dat", 2, "'two.dat' has 2 stages, not 3"},
                      CheckStart{"OnlyOfOne", "one.dat", 0, ""},
                      CheckStart{"OnePastOne", "one.dat", 1, "'one.dat' has 1 stage, not 2"},
                      CheckStart{"NotAStageFile", "notes.dat", 0, "'notes.dat' holds no stages"},
                      CheckStart{"Missing", "missing.dat", 0, "cannot read the stage file 'missing.dat'"},
                      CheckStart{"ClimbsOut", "../stg/two.dat", 0, "'../stg/two.dat' is not a name inside the stage folder"},
                      // The longest name a stage file may have is looked for; one longer is not.
                      CheckStart{"LongestName", std::string(STAGE_NAME_MAX, 'n'), 0,
                                 "cannot read the stage file '" + std::string(STAGE_NAME_MAX, 'n') + "'"},
                      CheckStart{"NameTooLong", std::string(STAGE_NAME_MAX + 1, 'n'), 0,
                                 "'" + std::string(STAGE_NAME_MAX + 1, 'n') + "' is not a name inside the stage folder"}),
    test_support::RowName());

TEST_F(StageFolder, TheRequestedStageBeginsOnceAsTheStageSelectWouldStartIt)
{
    begin_requested_stage();
    EXPECT_EQ(game_state, STATE_INIT) << "nothing was asked";

    request_stage_start(StageStart{"two.dat", 1});
    paused = 1;
    stage_timer = 7;
    game_started = 0;
    begin_requested_stage();
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(current_stage, 1);
    EXPECT_STREQ(stages[1].title, "Two");
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(stage_timer, 0);
    EXPECT_EQ(game_started, 1);

    // Taken once: a later call leaves the game as it is.
    game_state = STATE_TITLE;
    begin_requested_stage();
    EXPECT_EQ(game_state, STATE_TITLE);
}

// The first stage of a file and its last are begun alike.
struct BeginStart {
    const char* name;
    int stage_index;
    const char* title;
};
void PrintTo(const BeginStart& row, std::ostream* os) { *os << row.name; }

class StageStartBegin : public StageFolder, public ::testing::WithParamInterface<BeginStart> {};

TEST_P(StageStartBegin, StartsTheStageAsked)
{
    const BeginStart& row = GetParam();
    request_stage_start(StageStart{"two.dat", row.stage_index});
    game_state = STATE_TITLE;
    begin_requested_stage();
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(current_stage, row.stage_index);
    EXPECT_STREQ(stages[row.stage_index].title, row.title);
    EXPECT_EQ(game_started, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, StageStartBegin,
                         ::testing::Values(BeginStart{"First", 0, "One"}, BeginStart{"Last", 1, "Two"}),
                         test_support::RowName());

}  // namespace
