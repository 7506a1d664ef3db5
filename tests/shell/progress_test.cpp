// The progress file written as play goes on: each stage begun after a goal, gone at the ending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/case_names.h"
#include "../support/file_text.h"
#include "../support/fresh_game.h"
#include "../support/scratch_folder.h"
#include "play/play_types.h"
#include "shell/progress.h"
#include "stage/stage_loader.h"
#include "stage/stage_setup.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;

using test_support::read_text;

class ProgressKept : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::reset_to_a_fresh_process();
        ASSERT_EQ(chdir(PIPOLA_GAME_DIR), 0);
    }
    void TearDown() override
    {
        stage_change_observer = nullptr;
        game_state = STATE_INIT;
    }

    test_support::ScratchFolder scratch_{"progress"};
    const fs::path file_ = scratch_.path() / "progress.txt";
};

TEST_F(ProgressKept, EachStageBegunAfterAGoalIsWrittenAndTheEndingRemovesIt)
{
    ::testing::internal::CaptureStderr();
    progress_use_file(file_.string());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no file yet is the usual start";
    EXPECT_FALSE(progress_offered());

    load_stage_file_at("def.dat", 2);
    players[0].lives = 4;
    players[1].lives = 9;
    score = 777;
    cur_player = 1;
    next_stage();
    Progress p;
    std::string why;
    ASSERT_TRUE(parse_progress(read_text(file_), p, why)) << why;
    EXPECT_STREQ(p.file, "def.dat");
    EXPECT_EQ(p.stage, 3);
    EXPECT_EQ(p.lives[0], 4);
    EXPECT_EQ(p.lives[1], 9);
    EXPECT_EQ(p.score, 777);
    EXPECT_EQ(p.character, 1);

    score = 900;
    next_stage();
    ASSERT_TRUE(parse_progress(read_text(file_), p, why)) << why;
    EXPECT_EQ(p.stage, 4);
    EXPECT_EQ(p.score, 900);

    current_stage = MAX_STAGES - 1;
    next_stage();
    EXPECT_EQ(game_state, STATE_ENDING);
    EXPECT_FALSE(fs::exists(file_)) << "nothing is left to continue after the ending";
}

TEST_F(ProgressKept, AFileThatCannotBeWrittenIsToldOnceAndPlayGoesOn)
{
    const fs::path nowhere = scratch_.path() / "no-such-folder" / "progress.txt";
    progress_use_file(nowhere.string());
    load_stage_file_at("def.dat", 0);
    ::testing::internal::CaptureStderr();
    next_stage();
    next_stage();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("could not write the progress file " + nowhere.string()), std::string::npos) << err;
    EXPECT_EQ(current_stage, 2);
    EXPECT_EQ(game_state, STATE_INIT) << "play is not disturbed";

    // Another session's file is told of once again.
    progress_use_file(nowhere.string());
    ::testing::internal::CaptureStderr();
    next_stage();
    const std::string again = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 1) << again;
}

TEST_F(ProgressKept, ALinkPlantedAtTheFileIsReplacedNotWrittenThrough)
{
    const fs::path elsewhere = scratch_.path() / "elsewhere";
    std::ofstream(elsewhere) << "someone else's\n";
    fs::create_symlink(elsewhere, file_);
    ::testing::internal::CaptureStderr();
    progress_use_file(file_.string());
    ::testing::internal::GetCapturedStderr();
    load_stage_file_at("def.dat", 0);
    next_stage();
    EXPECT_EQ(read_text(elsewhere), "someone else's\n");
    EXPECT_FALSE(fs::is_symlink(file_));
    Progress p;
    std::string why;
    EXPECT_TRUE(parse_progress(read_text(file_), p, why)) << why;
}

TEST(ProgressText, ReadsBackWhatItWrites)
{
    Progress p;
    std::strcpy(p.file, "meadow.dat");
    p.stage = 19;
    p.lives[0] = 0;
    p.lives[1] = 99;
    p.score = -12;
    p.character = 0;
    Progress back;
    std::string why;
    ASSERT_TRUE(parse_progress(progress_text(p), back, why)) << why;
    EXPECT_STREQ(back.file, "meadow.dat");
    EXPECT_EQ(back.stage, 19);
    EXPECT_EQ(back.lives[0], 0);
    EXPECT_EQ(back.lives[1], 99);
    EXPECT_EQ(back.score, -12);
    EXPECT_EQ(back.character, 0);
}

// Each number of the file at both ends of its range is read; one past either end is refused,
// saying the range.
struct FieldValue {
    const char* name;
    const char* line;  // in place of the field's line in a good file
    const char* why;  // empty: read
};

void PrintTo(const FieldValue& row, std::ostream* os) { *os << row.name; }

class ProgressField : public ::testing::TestWithParam<FieldValue> {};

TEST_P(ProgressField, IsReadInItsRangeOnly)
{
    const std::string field = std::string(GetParam().line).substr(0, std::string(GetParam().line).find(' '));
    std::string text = "file = def.dat\nstage = 4\nlives_1 = 2\nlives_2 = 7\nscore = 1234\ncharacter = 1\n";
    const std::size_t at = text.find(field + " = ");
    text.replace(at, text.find('\n', at) - at, GetParam().line);
    Progress p;
    std::string why;
    EXPECT_EQ(parse_progress(text, p, why), std::string(GetParam().why).empty()) << text;
    EXPECT_EQ(why, GetParam().why);
}

// The stage file's name may be as long as the game keeps a name, no longer.
TEST(ProgressFile, NameUpToTheLongestTheGameKeeps)
{
    const auto text_with = [](std::size_t length) {
        return "file = " + std::string(length - 4, 'n') + ".dat\nstage = 1\nlives_1 = 2\nlives_2 = 2\nscore = 0\ncharacter = 0\n";
    };
    Progress p;
    std::string why;
    EXPECT_TRUE(parse_progress(text_with(STAGE_NAME_MAX), p, why)) << why;
    EXPECT_EQ(std::string(p.file).size(), static_cast<std::size_t>(STAGE_NAME_MAX));
    EXPECT_FALSE(parse_progress(text_with(STAGE_NAME_MAX + 1), p, why));
    EXPECT_EQ(why, "its file is not a name inside the stage folder");
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgressField,
                         ::testing::Values(FieldValue{"StageOne", "stage = 1", ""}, FieldValue{"StageTwenty", "stage = 20", ""},
                                           FieldValue{"StageZero", "stage = 0", "stage must be 1 to 20"},
                                           FieldValue{"StageTwentyOne", "stage = 21", "stage must be 1 to 20"},
                                           FieldValue{"LivesNone", "lives_1 = 0", ""}, FieldValue{"LivesNinetyNine", "lives_2 = 99", ""},
                                           FieldValue{"LivesBelowNone", "lives_1 = -1", "lives_1 must be 0 to 99"},
                                           FieldValue{"LivesHundred", "lives_2 = 100", "lives_2 must be 0 to 99"},
                                           FieldValue{"ScoreLowest", "score = -99999999", ""},
                                           FieldValue{"ScoreHighest", "score = 99999999", ""},
                                           FieldValue{"ScoreBelowTheLowest", "score = -100000000", "score must be -99999999 to 99999999"},
                                           FieldValue{"ScoreAboveTheHighest", "score = 100000000", "score must be -99999999 to 99999999"},
                                           FieldValue{"FirstCharacter", "character = 0", ""},
                                           FieldValue{"CharacterTwo", "character = 2", "character must be 0 to 1"},
                                           FieldValue{"CharacterBelowTheFirst", "character = -1", "character must be 0 to 1"}),
                         test_support::RowName());

}  // namespace
