// Starting play at once on a chosen stage, by the --stage option or the script's stage command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "harness_run.h"

namespace {

namespace fs = std::filesystem;

long field(const std::string& json, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":(-?\\d+)"))) return -99999;
    return std::stol(m[1]);
}

struct GoodStart {
    const char* name;
    const char* arg;
    long stage_index;
};
void PrintTo(const GoodStart& row, std::ostream* os) { *os << row.name; }

class StageStartAccepted : public ::testing::TestWithParam<GoodStart> {};

// Either way of asking begins play on that stage with a fresh score, as a game started from
// the stage select would, and Escape still leads back to the title.
TEST_P(StageStartAccepted, BeginsPlayOnTheStage)
{
    const GoodStart& c = GetParam();
    const std::string play = "wait 100\ndump play.json\ndown Escape\nwait 50\nup Escape\nwait 50\ndump title.json\n";
    const auto by_option = harness::run(play, std::string("--stage '") + c.arg + "'");
    const auto by_script = harness::run(std::string("stage ") + c.arg + "\n" + play);
    for (const auto* r : {&by_option, &by_script}) {
        ASSERT_EQ(r->status, 0) << r->errors;
        const std::string json = harness::read_text(r->work / "play.json");
        EXPECT_EQ(field(json, "game_state"), 3);
        EXPECT_EQ(field(json, "current_stage"), c.stage_index);
        EXPECT_EQ(field(json, "game_started"), 1);
        EXPECT_EQ(field(json, "score"), 0);
        EXPECT_EQ(field(harness::read_text(r->work / "title.json"), "game_state"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StageStartAccepted,
                         ::testing::Values(GoodStart{"FileAlone", "def.dat", 0},
                                           GoodStart{"ThirdStage", "def.dat:3", 2},
                                           GoodStart{"NameInAnyCase", "DEF.DAT:2", 1}),
                         [](const auto& row) { return std::string(row.param.name); });

struct BadStart {
    const char* name;
    const char* arg;
    const char* message;
};
void PrintTo(const BadStart& row, std::ostream* os) { *os << row.name; }

class StageStartRefused : public ::testing::TestWithParam<BadStart> {};

// A game folder holding only a one-stage file and a file that is not a stage file.
test_support::ScratchFolder tiny_game_folder()
{
    test_support::ScratchFolder folder("stage-start");
    fs::create_directory(folder / "stg");
    std::ofstream(folder / "stg" / "tiny.dat", std::ios::binary)
        << "PIPOLA-STAGE-VER_1.00\r\n3\r\nOne pp02.mid bg1a.bmp bg1b.bmp 6\r\n  *\r\n AAAAA\r\n@\r\nend\r\nBye\r\n";
    std::ofstream(folder / "stg" / "notes.dat", std::ios::binary) << "just some notes\r\n";
    return folder;
}

// Refused before anything runs, with status 2 and a message that says why.
TEST_P(StageStartRefused, EndsWithStatus2BeforeStartUp)
{
    const BadStart& c = GetParam();
    const test_support::ScratchFolder data_folder = tiny_game_folder();
    const fs::path& data = data_folder.path();
    const std::string script = "dump before.json\nwait 10\n";
    const auto by_option = harness::run(script, "--data '" + data.string() + "' --stage '" + c.arg + "'");
    const auto by_script = harness::run(std::string("stage ") + c.arg + "\n" + script, "--data '" + data.string() + "'");
    for (const auto* r : {&by_option, &by_script}) {
        EXPECT_EQ(r->status, 2);
        EXPECT_NE(r->errors.find(c.message), std::string::npos) << r->errors;
        EXPECT_FALSE(fs::exists(r->work / "before.json"));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StageStartRefused,
    ::testing::Values(BadStart{"StageBeyondTheFile", "tiny.dat:2", "'tiny.dat' has 1 stage, not 2"},
                      BadStart{"StageZero", "tiny.dat:0", "the stage number must be 1 to 20"},
                      BadStart{"StageBeyondTheLimit", "tiny.dat:21", "the stage number must be 1 to 20"},
                      BadStart{"MissingFile", "missing.dat", "cannot read the stage file 'missing.dat'"},
                      BadStart{"NotAStageFile", "notes.dat", "'notes.dat' holds no stages"},
                      BadStart{"ClimbsOut", "..\\stg\\tiny.dat", "is not a name inside the stage folder"},
                      BadStart{"ClimbsOutWithSlashes", "../stg/tiny.dat", "is not a name inside the stage folder"},
                      BadStart{"Rooted", "/etc/passwd", "is not a name inside the stage folder"},
                      BadStart{"NoName", ":3", "no stage file named"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StageStartScript, StageAfterTheFirstWaitIsABadLine)
{
    const auto r = harness::run("wait 0\nstage def.dat\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("s.txt:2: stage must come before the first wait"), std::string::npos) << r.errors;
}

}  // namespace
