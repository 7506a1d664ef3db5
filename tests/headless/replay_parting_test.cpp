// A recording says what it was made with and where it must be: pipola-headless --write-recording
// adds the version, the data files read and the state checks to a script; a replay on other
// data or by another version warns (or, with --strict, refuses), and a replay that parts from
// its recording stops at the first check that differs, naming the fields and writing both
// states.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "../support/scratch_folder.h"
#include "harness_run.h"

namespace {

namespace fs = std::filesystem;
using harness::read_text;

// A flat floor of blocks in row 13, the hero's start in column 3 of row 11: walking right he
// crosses the floor's cells one after another.
std::string walk_stage(int hole_column)
{
    std::vector<std::string> rows(15, "B");
    rows[11] = "B  *";
    rows[13] = std::string(60, 'B');
    if (hole_column >= 0) rows[13][static_cast<std::size_t>(hole_column)] = ' ';
    std::string text = "PIPOLA-STAGE-VER_1.00\r\n5\r\nWalk\r\npp02.mid\r\nback01_a.bmp\r\nback01_b.bmp\r\n6\r\n";
    for (const std::string& r : rows) text += r + "\r\n";
    return text + "@\r\n";
}

class Replay : public ::testing::Test {
protected:
    Replay()
    {
        fs::create_directories(game_);
        copy_built_game_data(game_);
        fs::create_directories(game_ / "stg");
        fs::copy(fs::path(PIPOLA_GAME_DIR) / "stg" / "def.dat", game_ / "stg" / "def.dat");
        std::ofstream(game_ / "stg" / "walk.dat", std::ios::binary) << walk_stage(-1);
        fs::create_directories(work_);
    }

    // pipola-headless in the work folder on the scratch game.
    int headless(const std::string& args)
    {
        const std::string command = "cd '" + work_.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data '" + game_.string() +
                                    "' " + args + " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        err_ = read_text(work_ / "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // Writes the script and makes a recording of it, rec.txt.
    void record(const std::string& script)
    {
        std::ofstream(work_ / "s.txt") << script;
        ASSERT_EQ(headless("--write-recording rec.txt s.txt"), 0) << err_;
        ASSERT_TRUE(fs::exists(work_ / "rec.txt"));
    }

    void edit_recording(const std::string& from, const std::string& to)
    {
        std::string text = read_text(work_ / "rec.txt");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(work_ / "rec.txt", std::ios::binary) << text;
    }

    // The pass a parting was found at, and the last that agreed (0 for none).
    static std::pair<long, long> parting_passes(const std::string& err)
    {
        std::smatch m;
        long at = -1;
        long agreed = 0;
        if (std::regex_search(err, m, std::regex("parts from the recording at pass ([0-9]+)"))) at = std::stol(m[1]);
        if (std::regex_search(err, m, std::regex("the last pass that agreed is ([0-9]+)"))) agreed = std::stol(m[1]);
        return {at, agreed};
    }

    // The passes the recording checks, in order (without the end).
    std::vector<long> check_passes() const { return check_passes_in(work_ / "rec.txt"); }
    static std::vector<long> check_passes_in(const fs::path& recording)
    {
        std::vector<long> passes;
        const std::string text = read_text(recording);
        const std::regex check("\ncheck ([0-9]+) ");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), check); it != std::sregex_iterator(); ++it)
            passes.push_back(std::stol((*it)[1]));
        return passes;
    }

    test_support::ScratchFolder scratch_{"replay"};
    const fs::path game_ = scratch_.path() / "game";
    const fs::path work_ = scratch_.path() / "work";
    std::string err_;
};

TEST_F(Replay, ARecordingSaysWhatItWasMadeWithAndReplaysToItsEnd)
{
    record("# made for the test\nstage walk.dat:1\nwait 500\ndown Right\nwait 1500\ndump end.json\n");
    const std::string text = read_text(work_ / "rec.txt");
    EXPECT_EQ(text.rfind("# made for the test\nversion " PIPOLA_VERSION_TEXT "\ncheckfields ", 0), 0u) << text.substr(0, 200);
    for (const char* file : {"stg/walk.dat", "pal.bmp", "enemy.dat", "obj.dat", "bmp/chr.bmp", "wav/jump.wav", "bgm/pp02.mid"})
        EXPECT_NE(text.find(" " + std::string(file) + "\n"), std::string::npos) << file;
    EXPECT_EQ(text.find("palfile.dat"), std::string::npos) << "the colour tables' cache is the game's own";
    // A check for every second of play, in the order of the passes.
    const std::vector<long> passes = check_passes();
    ASSERT_GE(passes.size(), 1u) << text;
    EXPECT_TRUE(std::is_sorted(passes.begin(), passes.end()));
    // The state at the end is checked too, once.
    const std::size_t end = text.find("\ncheck end ");
    EXPECT_NE(end, std::string::npos);
    EXPECT_EQ(text.rfind("\ncheck end "), end);

    EXPECT_EQ(headless("rec.txt"), 0) << err_;
    EXPECT_EQ(err_, "");
    // Written again from a recording, the recording comes out the same.
    ASSERT_EQ(headless("--write-recording again.txt rec.txt"), 0) << err_;
    EXPECT_EQ(read_text(work_ / "again.txt"), text);
}

// One floor cell taken out of the stage file: the replay warns that the file differs and goes
// on as the recording went until the hero walks onto the hole, and stops at the first check
// after that, with the hero's fall as the only difference.
TEST_F(Replay, AChangedMapCellPartsTheReplayAtTheFirstCheckAfterTheHeroMeetsIt)
{
    record("stage walk.dat:1\nwait 500\ndown Right\nwait 4000\n");
    std::ofstream(game_ / "stg" / "walk.dat", std::ios::binary) << walk_stage(8);
    EXPECT_EQ(headless("rec.txt"), 3) << err_;
    EXPECT_NE(err_.find("pipola-headless: rec.txt: stg/walk.dat differs from the one the recording was made with\n"), std::string::npos)
        << err_;
    const auto [at, agreed] = parting_passes(err_);
    const std::vector<long> passes = check_passes();
    const auto parted_at = std::find(passes.begin(), passes.end(), at);
    ASSERT_NE(parted_at, passes.end()) << err_;
    ASSERT_NE(parted_at, passes.begin()) << "the hero walks a while before he meets the hole: " << err_;
    EXPECT_EQ(agreed, *(parted_at - 1)) << "the check before agreed: " << err_;
    EXPECT_NE(err_.find("at pass " + std::to_string(at) + " (clock "), std::string::npos) << err_;
    EXPECT_NE(err_.find("): players\n"), std::string::npos) << "only the hero differs: " << err_;

    // The state both agreed on has the hero still on the floor, short of the hole; the
    // replay's state at the parting has him falling into it.
    const std::string before = read_text(work_ / ("rec.txt.pass-" + std::to_string(agreed) + ".json"));
    const std::string parted = read_text(work_ / ("rec.txt.pass-" + std::to_string(at) + ".json"));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(parted.empty());
    const std::regex hero_y("\"players\":\\[\\s*\\{\"x\":[-0-9]+,\"y\":([-0-9]+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(before, m, hero_y)) << before.substr(before.find("\"players\""), 200);
    const long floor_y = std::stol(m[1]);
    ASSERT_TRUE(std::regex_search(parted, m, hero_y));
    EXPECT_GT(std::stol(m[1]), floor_y) << "the hero falls into the hole";
    ASSERT_TRUE(std::regex_search(before, m, std::regex("\"scroll_x\":([-0-9]+)")));
    EXPECT_LT(288 - std::stol(m[1]), 8 * 32) << "the hero stands short of the hole's column";
}

// Another seed: the enemies face other ways from the start, so the first check already differs.
TEST_F(Replay, AChangedRandomStatePartsAtTheFirstCheck)
{
    record("seed 77\nstage def.dat:2\nwait 1500\n");
    ASSERT_EQ(headless("rec.txt"), 0) << err_;
    edit_recording("\nseed 77\n", "\nseed 78\n");
    EXPECT_EQ(headless("rec.txt"), 3) << err_;
    const long first = check_passes().at(0);
    EXPECT_EQ(parting_passes(err_), std::make_pair(first, 0L)) << err_;
    EXPECT_NE(err_.find("enemies"), std::string::npos) << err_;
    EXPECT_NE(err_.find("no earlier check agreed"), std::string::npos) << err_;
    EXPECT_TRUE(fs::exists(work_ / ("rec.txt.pass-" + std::to_string(first) + ".json")));
}

// The states of a parting are written to the folder the harness was started in, named after
// the script's file without its folders ("replay" for a script read from standard input).
struct PartingPlace {
    const char* name;
    const char* script;  // where the recording is put, under the work folder
    const char* args;
    const char* dump_base;
};
void PrintTo(const PartingPlace& row, std::ostream* os) { *os << row.name; }

class ReplayPartingDumps : public Replay, public ::testing::WithParamInterface<PartingPlace> {};

TEST_P(ReplayPartingDumps, AreNamedAfterTheScriptsFile)
{
    const PartingPlace& row = GetParam();
    record("seed 77\nstage def.dat:2\nwait 1500\n");
    edit_recording("\nseed 77\n", "\nseed 78\n");
    const fs::path script = work_ / row.script;
    if (script != work_ / "rec.txt") {
        fs::create_directories(script.parent_path());
        fs::rename(work_ / "rec.txt", script);
    }
    EXPECT_EQ(headless(row.args), 3) << err_;
    const std::string dump = std::string(row.dump_base) + ".pass-" + std::to_string(check_passes_in(script).at(0)) + ".json";
    EXPECT_TRUE(fs::exists(work_ / dump)) << dump << "\n"
                                          << err_;
    EXPECT_NE(err_.find("the replay's state is in " + (work_ / dump).string() + "\n"), std::string::npos) << err_;
}

INSTANTIATE_TEST_SUITE_P(Places, ReplayPartingDumps,
                         ::testing::Values(PartingPlace{"StartFolder", "rec.txt", "rec.txt", "rec.txt"},
                                           PartingPlace{"Subfolder", "sub/rec.txt", "sub/rec.txt", "rec.txt"},
                                           PartingPlace{"TwoFoldersDown", "a/bc/r.txt", "a/bc/r.txt", "r.txt"},
                                           PartingPlace{"StandardInput", "rec.txt", "- < rec.txt", "replay"}),
                         [](const auto& row) { return std::string(row.param.name); });

// What differs between the game here and the recording's: each is named on standard error; the
// replay goes on, or with --strict stops before anything runs.
struct HeaderRow {
    const char* name;
    const char* change;  // "sound", "version" or nothing
    bool strict;
    int status;
    const char* message;
};

class ReplayHeader : public Replay, public ::testing::WithParamInterface<HeaderRow> {};

TEST_P(ReplayHeader, NamesEachDifferenceAndGoesOnUnlessStrict)
{
    const HeaderRow& row = GetParam();
    record("stage walk.dat:1\nwait 1000\ndump end.json\n");
    fs::remove(work_ / "end.json");
    const std::string change = row.change;
    if (change == "sound") std::ofstream(game_ / "wav" / "coin.wav", std::ios::binary | std::ios::app) << '\0';
    if (change == "version") edit_recording("version " PIPOLA_VERSION_TEXT "\n", "version 0.1\n");
    if (change == "missing") fs::remove(game_ / "bgm" / "pp02.mid");
    EXPECT_EQ(headless(std::string(row.strict ? "--strict " : "") + "rec.txt"), row.status) << err_;
    if (*row.message == '\0') {
        EXPECT_EQ(err_, "");
    } else {
        EXPECT_NE(err_.find(row.message), std::string::npos) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), row.strict ? 2 : 1) << "one line a difference: " << err_;
    }
    EXPECT_EQ(fs::exists(work_ / "end.json"), !row.strict || *row.message == '\0') << "a refused replay runs nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Differences, ReplayHeader,
    ::testing::Values(
        HeaderRow{"Same", "", false, 0, ""}, HeaderRow{"SameStrict", "", true, 0, ""},
        HeaderRow{"ChangedSound", "sound", false, 0, "pipola-headless: rec.txt: wav/coin.wav differs from the one the recording was made with\n"},
        HeaderRow{"ChangedSoundStrict", "sound", true, 2, "wav/coin.wav differs"},
        HeaderRow{"MissingSong", "missing", true, 2, "pipola-headless: rec.txt: bgm/pp02.mid is missing (the recording read it)\n"},
        HeaderRow{"OtherVersion", "version", false, 0, "pipola-headless: rec.txt: the recording was made by version 0.1, this is version " PIPOLA_VERSION_TEXT "\n"},
        HeaderRow{"OtherVersionStrict", "version", true, 2, "made by version 0.1"}),
    [](const auto& row) { return std::string(row.param.name); });

// The end is checked after the last pass, however few ran; with no pass, nothing is checked.
TEST(ReplayEnd, IsCheckedFromTheFirstPassOn)
{
    const std::string wrong_end = "check end 0123456789abcdef -\n";
    const auto none = harness::run("wait 0\n" + wrong_end);
    EXPECT_EQ(none.status, 0) << none.errors;
    const auto one = harness::run("wait 1\n" + wrong_end);
    EXPECT_EQ(one.status, 3) << one.errors;
    EXPECT_NE(one.errors.find("the replay parts from the recording at its end, pass 1 (clock 100001): "), std::string::npos)
        << one.errors;
}

}  // namespace
