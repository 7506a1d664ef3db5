// The progress kept between sessions, read back in a new session through the harness's
// --progress: the title's continue resumes a good record, and every unusable one is ignored
// with one line on standard error while the game starts as usual.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "../support/case_names.h"
#include "harness_run.h"

namespace {

namespace fs = std::filesystem;

long field(const std::string& json, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":\\s*(-?\\d+)"))) return -99999;
    return std::stol(m[1]);
}

// The title, the cursor down to continue, confirm.
const char* const CONTINUE = "wait 2000\ndown Down\nwait 30\nup Down\nwait 30\ndown Z\nwait 30\nup Z\nwait 300\ndump state.json\n";

const char* const GOOD = "# kept by the game\nfile = def.dat\nstage = 4\nlives_1 = 2\nlives_2 = 7\nscore = 1234\ncharacter = 1\n";

harness::Run continue_with(void (*make)(const fs::path& file))
{
    harness::Run r;
    make(r.work / "progress.txt");
    std::ofstream(r.work / "s.txt") << CONTINUE;
    const std::string command = "cd '" + r.work.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" PIPOLA_GAME_DIR "' --progress progress.txt s.txt > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.errors = harness::read_text(r.work / "err.txt");
    return r;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(KeptProgress, TheTitlesContinueResumesItInANewSession)
{
    const auto r = continue_with([](const fs::path& f) { write(f, GOOD); });
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    const std::string json = harness::read_text(r.work / "state.json");
    EXPECT_EQ(field(json, "game_state"), 3);
    EXPECT_EQ(field(json, "current_stage"), 3);
    EXPECT_EQ(field(json, "score"), 1234);
    EXPECT_EQ(field(json, "cur_player"), 1);
    EXPECT_EQ(field(json, "game_started"), 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(json, m, std::regex("\"lives\":(\\d+)[^\\]]*?\"lives\":(\\d+)")));
    EXPECT_EQ(m[1], "2");
    EXPECT_EQ(m[2], "7");
}

TEST(KeptProgress, WithoutAFileContinueIsRefusedSilently)
{
    const auto r = continue_with([](const fs::path&) {});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(field(harness::read_text(r.work / "state.json"), "game_state"), 1);
}

struct Hostile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* said;
};

void PrintTo(const Hostile& row, std::ostream* os) { *os << row.name; }

class HostileProgress : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileProgress, IsIgnoredWithOneLineAndTheGameStarts)
{
    const Hostile& c = GetParam();
    const auto r = continue_with(c.make);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    EXPECT_NE(r.errors.find("progress.txt is ignored: " + std::string(c.said)), std::string::npos) << r.errors;
    EXPECT_EQ(field(harness::read_text(r.work / "state.json"), "game_state"), 1) << "continue refused";
}

std::string good_with(const std::string& from, const std::string& to)
{
    std::string s = GOOD;
    s.replace(s.find(from), from.size(), to);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileProgress,
    ::testing::Values(
        Hostile{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is not a regular file"},
        Hostile{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "it is not a regular file"},
        Hostile{"Folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
        Hostile{"Huge", [](const fs::path& f) { write(f, GOOD + std::string(5000, '#')); }, "it is larger than 4096 bytes"},
        Hostile{"Garbage", [](const fs::path& f) { write(f, "\x89PNG\r\n\x1a\n\xff\xfe"); }, "line 1 is not one of its settings"},
        Hostile{"Empty", [](const fs::path& f) { write(f, ""); }, "it has no file"},
        Hostile{"StageNoLongerInTheFile", [](const fs::path& f) { write(f, good_with("def.dat", "meadow.dat")); },
                "'meadow.dat' has 3 stages, not 4"},
        Hostile{"FileGone", [](const fs::path& f) { write(f, good_with("def.dat", "gone.dat")); }, "cannot read the stage file 'gone.dat'"},
        Hostile{"NameLeavingTheStageFolder", [](const fs::path& f) { write(f, good_with("def.dat", "../pal.bmp")); },
                "its file is not a name inside the stage folder"},
        Hostile{"StageZero", [](const fs::path& f) { write(f, good_with("stage = 4", "stage = 0")); }, "stage must be 1 to 20"},
        Hostile{"StageTwentyOne", [](const fs::path& f) { write(f, good_with("stage = 4", "stage = 21")); }, "stage must be 1 to 20"},
        Hostile{"LivesTooMany", [](const fs::path& f) { write(f, good_with("lives_2 = 7", "lives_2 = 100")); }, "lives_2 must be 0 to 99"},
        Hostile{"ThirdCharacter", [](const fs::path& f) { write(f, good_with("character = 1", "character = 2")); },
                "character must be 0 to 1"},
        Hostile{"ScoreNotANumber", [](const fs::path& f) { write(f, good_with("score = 1234", "score = 12e3")); }, "score must be"},
        Hostile{"LineTwice", [](const fs::path& f) { write(f, std::string(GOOD) + "stage = 2\n"); }, "stage is given twice"},
        Hostile{"LineMissing", [](const fs::path& f) { write(f, good_with("score = 1234\n", "")); }, "it has no score"}),
    test_support::RowName());

}  // namespace
