// pipola-solve as its users run it: every shipped stage proven finishable, stages it has never
// seen that need a running jump, a spring, a switch or a charged shot found with a script that
// reaches the goal in pipola-headless, stages without a way reported so, and bad command lines
// refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_text(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A game folder of the test's own: the built pictures, sounds and tables, the shipped stage
// files and the test's fixture stages.
class ScratchGame {
public:
    ScratchGame()
    {
        char pattern[] = "/tmp/pipola-solve-test-XXXXXX";
        root_ = mkdtemp(pattern);
        copy_built_game_data(root_);
        fs::copy(fs::path(PIPOLA_GAME_DIR) / "stg", root_ / "stg", fs::copy_options::recursive);
        fs::copy(fs::path(PIPOLA_TEST_SOURCE_DIR) / "stg" / "unseen.dat", root_ / "stg" / "unseen.dat");
    }
    ~ScratchGame() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

    // pipola-solve with these arguments on this folder; `limits` (shell commands such as a
    // ulimit) run first.
    Outcome solve(const std::string& args, const std::string& limits = "") const
    {
        const fs::path out = root_ / "out.txt";
        const fs::path err = root_ / "err.txt";
        const std::string command = (limits.empty() ? "" : limits + "; ") + std::string(PIPOLA_GAME_DIR) + "/pipola-solve --data " + root_.string() + " " +
                                    args + " > " + out.string() + " 2> " + err.string();
        Outcome r;
        const int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_text(out);
        r.err = read_text(err);
        return r;
    }

private:
    fs::path root_;
};

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> listed_files()
{
    std::vector<std::string> files;
    std::ifstream in(std::string(PIPOLA_GAME_DIR) + "/stagelist.dat");
    for (std::string name; in >> name;) files.push_back(name);
    return files;
}

// Every stage of every listed file, within a budget that keeps the test command short (the
// shipped stages take well under a million frames each).
class ShippedFile : public testing::TestWithParam<std::string> {};

TEST_P(ShippedFile, EveryStageIsFinished)
{
    ScratchGame game;
    const Outcome run = game.solve("--jobs 4 --budget 1500000 " + GetParam());
    const auto lines = lines_of(run.out);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_NE(line.find(": finished: game time "), std::string::npos) << line;
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(StageList, ShippedFile, testing::ValuesIn(listed_files()),
                         [](const testing::TestParamInfo<std::string>& row) {
                             std::string name = row.param.substr(0, row.param.rfind('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The scripts kept with --write-scripts: a link planted at a script's name is replaced, never
// written through; a folder in its place, or a disk too full for the script, is reported and
// leaves no broken script behind.
struct KeptScriptRow {
    const char* name;
    const char* planted;  // "link", "folder" or nothing
    const char* limits;
    const char* line;  // a part of the stage's line
    bool script_kept;
};

class KeptScript : public testing::TestWithParam<KeptScriptRow> {};

TEST_P(KeptScript, IsWrittenWholeAndNeverThroughALink)
{
    const KeptScriptRow& row = GetParam();
    ScratchGame game;
    const fs::path runs = game.root() / "runs";
    fs::create_directory(runs);
    const fs::path script = runs / "def-1.txt";
    std::ofstream(game.root() / "outside.txt") << "precious";
    if (std::string(row.planted) == "link") fs::create_symlink(game.root() / "outside.txt", script);
    if (std::string(row.planted) == "folder") fs::create_directory(script);
    const Outcome run = game.solve("--write-scripts " + runs.string() + " def.dat 1", row.limits);
    EXPECT_EQ(run.status, row.script_kept ? 0 : 1) << run.out << run.err;
    EXPECT_NE(run.out.find(row.line), std::string::npos) << run.out;
    EXPECT_EQ(read_text(game.root() / "outside.txt"), "precious");
    if (row.script_kept) {
        EXPECT_FALSE(fs::is_symlink(script));
        EXPECT_NE(read_text(script).find("\nstage def.dat:1\n"), std::string::npos);
    }
    for (const auto& entry : fs::directory_iterator(runs)) EXPECT_EQ(entry.path().filename(), "def-1.txt") << "nothing left beside";
    if (std::string(row.planted) == "folder") {
        EXPECT_TRUE(fs::is_directory(script));
    } else if (!row.script_kept) {
        EXPECT_FALSE(fs::exists(script));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeptScript,
    testing::Values(KeptScriptRow{"LinkAtTheName", "link", "", "stage 1: finished:", true},
                    KeptScriptRow{"FolderAtTheName", "folder", "", "not finished (cannot write ", false},
                    // 512-byte blocks (dash): the report line fits, the run's script (1.6 KB) does not.
                    KeptScriptRow{"DiskTooFull", "", "trap '' XFSZ; ulimit -f 1", "not finished (cannot write the script ", false}),
    [](const auto& row) { return std::string(row.param.name); });

// The fixture file's stages, in order, and what the solver must say of each: found with a
// running jump, a spring, a switch and a charged shot through a wall; no way past a pit wider
// than any jump or into a goal sealed in blocks; not searched without a start or a goal.
struct Unseen {
    const char* name;
    const char* verdict;  // the start of the line after "stage N: "
    const char* readout;  // a part of the finished line's readout, or nothing
};
const Unseen UNSEEN[] = {
    {"RunningJump", "finished:", "dash yes"},
    {"Spring", "finished:", "spring yes"},
    {"Switch", "finished:", "switch yes"},
    {"ChargedShotThroughAWall", "finished:", "charged shot yes"},
    {"PitWiderThanAnyJump", "unfinishable (search exhausted)", nullptr},
    {"GoalSealedInBlocks", "unfinishable (search exhausted)", nullptr},
    {"NoStartMarker", "unfinishable (no start marker), 0 frames searched", nullptr},
    {"NoGoal", "unfinishable (no goal), 0 frames searched", nullptr},
};
constexpr int UNSEEN_COUNT = sizeof UNSEEN / sizeof UNSEEN[0];

// One run over the whole fixture file (the solver's own jobs take its stages at once), then
// each stage's line and script against the table.
TEST(UnseenStages, AreReportedAsTheyAre)
{
    ScratchGame game;
    const fs::path runs = game.root() / "runs";
    const Outcome run = game.solve("--progress --write-scripts " + runs.string() + " unseen.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("progress 5 "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" 3000000\n"), std::string::npos) << run.err;
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(UNSEEN_COUNT)) << run.out << run.err;

    for (int i = 0; i < UNSEEN_COUNT; ++i) {
        const Unseen& u = UNSEEN[i];
        SCOPED_TRACE(u.name);
        const int stage = i + 1;
        const std::string& line = lines[i];
        EXPECT_EQ(line.rfind("stage " + std::to_string(stage) + ": " + u.verdict, 0), 0u) << line;
        if (u.readout) {
            EXPECT_NE(line.find(u.readout), std::string::npos) << line;
        }
        if (line.find("unfinishable") != std::string::npos) {
            EXPECT_NE(line.find("; furthest "), std::string::npos) << line;
        }

        // A finished stage's script plays, on its own, to the goal; the others have none.
        const fs::path script = runs / ("unseen-" + std::to_string(stage) + ".txt");
        if (std::string(u.verdict) != "finished:") {
            EXPECT_FALSE(fs::exists(script));
            continue;
        }
        ASSERT_TRUE(fs::exists(script));
        const std::string text = read_text(script);
        EXPECT_EQ(text.rfind("# ", 0), 0u);
        EXPECT_NE(text.find("\nstage unseen.dat:" + std::to_string(stage) + "\n"), std::string::npos);
        // It is kept as a recording: its replay checks the run's states on the way.
        EXPECT_NE(text.find("\nversion "), std::string::npos);
        EXPECT_NE(text.find(" stg/unseen.dat\n"), std::string::npos);
        EXPECT_NE(text.find("\ncheck end "), std::string::npos);
        const fs::path work = game.root() / ("replay-" + std::to_string(stage));
        fs::create_directories(work);
        const std::string command = "cd " + work.string() + " && " + PIPOLA_GAME_DIR + "/pipola-headless --data " +
                                    game.root().string() + " " + script.string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string dump = read_text(work / ("unseen-" + std::to_string(stage) + ".json"));
        EXPECT_NE(dump.find("\n  \"goal_reached\":1,"), std::string::npos);
    }
}

// Command lines that ask for nothing sensible end with status 2 and nothing searched.
struct BadLine {
    const char* name;
    const char* args;
};
const BadLine BAD_LINES[] = {
    {"NoFile", ""},
    {"BudgetZero", "--budget 0 unseen.dat"},
    {"BudgetNotANumber", "--budget many unseen.dat"},
    {"NegativeJobs", "--jobs -2 unseen.dat"},
    {"UnknownOption", "--fast unseen.dat"},
    {"StageNotInTheFile", "unseen.dat 9"},
    {"StageZero", "unseen.dat 0"},
    {"MissingFile", "nothing-here.dat"},
    {"NotAStageFile", "junk.dat"},
    {"NameLeavingTheStageFolder", "../enemy.dat"},
    {"FileWithoutStages", "empty.dat"},
};

class BadCommandLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRefused)
{
    ScratchGame game;
    std::ofstream(game.root() / "stg" / "empty.dat") << "PIPOLA-STAGE-VER_1.00\n3\nend\nbye\n";
    std::ofstream(game.root() / "stg" / "junk.dat") << "not a stage file\n";
    const Outcome run = game.solve(GetParam().args);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("pipola-solve: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lines, BadCommandLine, testing::ValuesIn(BAD_LINES),
                         [](const testing::TestParamInfo<BadLine>& row) { return row.param.name; });

}  // namespace
