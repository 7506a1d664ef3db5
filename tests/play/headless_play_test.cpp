// Small stages played through pipola-headless as a player would: from the title's start item
// into "def.dat", keys held for a while, then the dump read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"
#include "scratch_game_data.h"

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
    const char* name;
    const char* stage_file;  // stg/def.dat
    const char* keys;  // script lines after the title's start item
    std::vector<std::string> dump_has;
    std::vector<std::string> sounds_have;
};
void PrintTo(const ScriptCase& row, std::ostream* os) { *os << row.name; }

// Row 6 holds the start marker at column 9 (scroll_x 0, the body on rows 5 and 6), row 7 the
// floor; 160 is the standing Y.
const char* const HEADER = "PIPOLA-STAGE-VER_1.00\r\n3\r\n";

class HeadlessPlay : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override
    {
        root_ = scratch_.path();
        fs::create_directories(root_ / "stg");
        // The built game's data, so the run has pictures and sounds; our own stage file.
        copy_built_game_data(root_);
    }

    std::string play(const ScriptCase& c)
    {
        std::ofstream(root_ / "stg" / "def.dat", std::ios::binary) << HEADER << c.stage_file;
        std::ofstream(root_ / "s.txt")
            << "wait 300\ndown Z\nwait 50\nup Z\nwait 200\n"
            << c.keys << "dump out.json\n";
        const std::string command = "cd '" + root_.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data . s.txt > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(root_ / "out.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test_support::ScratchFolder scratch_{"headless-play"};
    fs::path root_;
};

TEST_P(HeadlessPlay, Plays)
{
    const ScriptCase& c = GetParam();
    ASSERT_TRUE(fs::exists(fs::path(PIPOLA_GAME_DIR) / "pipola-headless")) << "pipola-headless is not built";
    const std::string dump = play(c);
    ASSERT_FALSE(dump.empty());
    EXPECT_NE(dump.find("\"game_state\":3"), std::string::npos);
    for (const std::string& want : c.dump_has)
        EXPECT_NE(dump.find(want), std::string::npos) << want;
    // Effects are named after their wave files, which the data build makes.
    ASSERT_TRUE(fs::exists(fs::path(PIPOLA_GAME_DIR) / "wav")) << "the game's sounds are not built";
    const std::string sounds = dump.substr(dump.find("\"sounds\""));
    for (const std::string& want : c.sounds_have)
        EXPECT_NE(sounds.find("\"" + want + "\""), std::string::npos) << want;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, HeadlessPlay,
    ::testing::Values(
        // The wall's left edge at X 352 stops the walk 24 pixels right of the body.
        ScriptCase{"WalkingIntoAWallStopsTheScroll",
                   "Wall pp01.mid back01_a.bmp back01_b.bmp 4\r\n"
                   "\r\n\r\n\r\n\r\n\r\n"
                   "         * A\r\n"
                   "AAAAAAAAAAAAAAAAAAAA\r\n@\r\nend\r\nbye\r\n",
                   "down Right\nwait 2000\n",
                   {"\"scroll_x\":-40,", "\"wall_right\":1,"},
                   {}},
        // Off the floor's end, down below the lowest block: a miss, then the stage again.
        ScriptCase{"FallingOutCostsALifeAndRestarts",
                   "Pit pp01.mid back01_a.bmp back01_b.bmp 4\r\n"
                   "\r\n\r\n\r\n\r\n\r\n"
                   "         *\r\n"
                   "AAAAAAAAAA\r\n@\r\nend\r\nbye\r\n",
                   "down Right\nwait 700\nup Right\nwait 8000\n",
                   {"\"lives\":2,", "\"player_dying\":0,", "\"scroll_x\":0,", "\"y\":160,"},
                   {"play miss"}},
        // Touching the goal counts the seconds down and moves on to the next stage.
        ScriptCase{"GoalMovesOnToTheNextStage",
                   "Goal pp01.mid back01_a.bmp back01_b.bmp 4\r\n"
                   "\r\n\r\n\r\n\r\n\r\n"
                   "         * E\r\n"
                   "AAAAAAAAAAAAAAAAAAAA\r\n@\r\n"
                   "Next pp01.mid back01_a.bmp back01_b.bmp 4\r\n"
                   "\r\n\r\n\r\n\r\n\r\n"
                   "         *\r\n"
                   "AAAAAAAAAAAAAAAAAAAA\r\n@\r\nend\r\nbye\r\n",
                   "down Right\nwait 1000\nup Right\nwait 8000\n",
                   {"\"current_stage\":1,", "\"goal_reached\":0,", "\"paused\":0,"},
                   {"play goal", "play pi"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
