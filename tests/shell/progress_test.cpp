// The progress file written as play goes on: each stage begun after a goal, gone at the ending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
