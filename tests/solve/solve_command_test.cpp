// pipola-solve as its users run it: every shipped stage proven finishable, stages it has never
// seen that need a running jump, a spring, a switch or a charged shot found with a script that
// reaches the goal in pipola-headless, stages without a way reported so, and bad command lines
// refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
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

// The names of the .txt files in `folder` that begin with `prefix`, sorted.
std::vector<std::string> runs_named(const fs::path& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".txt" && name.rfind(prefix, 0) == 0) names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

// Every stage of every listed file, for every start of the default set, with no key change
// of its runs timed to fewer than 3 frames; and the corpus of recordings the test command
// replays holds a run of each of those starts, by the same names.
class ShippedFile : public testing::TestWithParam<std::string> {};

TEST_P(ShippedFile, EveryStageIsFinishedFairlyForEveryStart)
{
    ScratchGame game;
    const fs::path written = game.root() / "runs";
    fs::create_directories(written);
    const Outcome run = game.solve("--fair 3 --write-scripts " + written.string() + " " + GetParam());
    const auto lines = lines_of(run.out);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_NE(line.find(": finished for every start ("), std::string::npos) << line;
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    const std::string prefix = GetParam().substr(0, GetParam().rfind('.')) + "-";
    const auto starts = runs_named(written, prefix);
    EXPECT_GE(starts.size(), lines.size() * 16) << "16 starts a stage at least";
    EXPECT_EQ(runs_named(fs::path(PIPOLA_SOURCE_ROOT) / "tests" / "recordings" / "solver", prefix), starts)
        << "the corpus' runs of " << GetParam() << " are not one a start; make them again with scripts/make-recordings.sh";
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
    const fs::path script = runs / "def-1-seed1.txt";
    std::ofstream(game.root() / "outside.txt") << "precious";
    if (std::string(row.planted) == "link") fs::create_symlink(game.root() / "outside.txt", script);
    if (std::string(row.planted) == "folder") fs::create_directory(script);
    const Outcome run = game.solve("--seed 1 --write-scripts " + runs.string() + " def.dat 1", row.limits);
    EXPECT_EQ(run.status, row.script_kept ? 0 : 1) << run.out << run.err;
    EXPECT_NE(run.out.find(row.line), std::string::npos) << run.out;
    EXPECT_EQ(read_text(game.root() / "outside.txt"), "precious");
    if (row.script_kept) {
        EXPECT_FALSE(fs::is_symlink(script));
        EXPECT_NE(read_text(script).find("\nseed 1\nstage def.dat:1\n"), std::string::npos);
    }
    for (const auto& entry : fs::directory_iterator(runs)) EXPECT_EQ(entry.path().filename(), "def-1-seed1.txt") << "nothing left beside";
    if (std::string(row.planted) == "folder") {
        EXPECT_TRUE(fs::is_directory(script));
    } else if (!row.script_kept) {
        EXPECT_FALSE(fs::exists(script));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeptScript,
    testing::Values(KeptScriptRow{"LinkAtTheName", "link", "", "stage 1: finished for every start (seed 1): ", true},
                    KeptScriptRow{"FolderAtTheName", "folder", "", "\n  seed 1: not finished (cannot write ", false},
                    // 512-byte blocks (dash): the report line fits, the run's script (1.6 KB) does not.
                    KeptScriptRow{"DiskTooFull", "", "trap '' XFSZ; ulimit -f 1", "\n  seed 1: not finished (cannot write the script ", false}),
    [](const auto& row) { return std::string(row.param.name); });

// The fixture file's stages, in order, and what the solver must say of each: found with a
// running jump, a spring, a switch and a charged shot through a wall (and none of the others); no way past a pit wider
// than any jump or into a goal sealed in blocks; not searched without a start or a goal.
struct Unseen {
    const char* name;
    const char* verdict;  // the start of the line after "stage N: "
    const char* readout;  // a part of the finished line's readout, or nothing
};
const char* const FINISHED = "finished for every start (every facing: 1 combination): ";
const char* const EXHAUSTED = "unfinishable for every start (every facing: 1 combination): seed 1; ";
const Unseen UNSEEN[] = {
    {"RunningJump", FINISHED, "dash yes, charged shot no, spring no, switch no"},
    {"Spring", FINISHED, "charged shot no, spring yes, switch no"},
    {"Switch", FINISHED, "charged shot no, spring no, switch yes"},
    {"ChargedShotThroughAWall", FINISHED, "charged shot yes, spring no, switch no"},
    {"PitWiderThanAnyJump", EXHAUSTED, nullptr},
    {"GoalSealedInBlocks", EXHAUSTED, nullptr},
    {"NoStartMarker", "unfinishable (no start marker), 0 frames searched", nullptr},
    {"NoGoal", "unfinishable (no goal), 0 frames searched", nullptr},
};
constexpr int UNSEEN_COUNT = sizeof UNSEEN / sizeof UNSEEN[0];

// One run over the whole fixture file (the solver's own jobs take its stages at once), then
// each stage's line and script against the table. Its stages have no enemies, so each has
// one start to prove.
TEST(UnseenStages, AreReportedAsTheyAre)
{
    ScratchGame game;
    const fs::path runs = game.root() / "runs";
    const Outcome run = game.solve("--progress --write-scripts " + runs.string() + " unseen.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("progress 5 "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" 3000000\n"), std::string::npos) << run.err;
    // Each stage's line, and under each that did not finish the line of its one start.
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(run.out)) {
        if (line.rfind("stage ", 0) == 0) {
            lines.push_back(line);
        } else {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(line.rfind("  seed 1: unfinishable (search exhausted), ", 0), 0u) << line;
            EXPECT_EQ(line.substr(line.find("; furthest ")), lines.back().substr(lines.back().find("; furthest ")));
        }
    }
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
        const fs::path script = runs / ("unseen-" + std::to_string(stage) + "-seed1.txt");
        if (std::string(u.verdict) != FINISHED) {
            EXPECT_FALSE(fs::exists(script));
            continue;
        }
        ASSERT_TRUE(fs::exists(script));
        const std::string text = read_text(script);
        EXPECT_EQ(text.rfind("# ", 0), 0u);
        EXPECT_NE(text.find("\nseed 1\nstage unseen.dat:" + std::to_string(stage) + "\n"), std::string::npos);
        // It is kept as a recording: its replay checks the run's states on the way.
        EXPECT_NE(text.find("\nversion "), std::string::npos);
        EXPECT_NE(text.find(" stg/unseen.dat\n"), std::string::npos);
        EXPECT_NE(text.find("\ncheck end "), std::string::npos);
        const fs::path work = game.root() / ("replay-" + std::to_string(stage));
        fs::create_directories(work);
        const std::string command = "cd " + work.string() + " && " + PIPOLA_GAME_DIR + "/pipola-headless --data " +
                                    game.root().string() + " " + script.string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string dump = read_text(work / ("unseen-" + std::to_string(stage) + "-seed1.json"));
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
    {"BudgetOverTheMost", "--budget 100000001 unseen.dat"},
    {"SeedsOverTheMost", "--seeds 257 unseen.dat"},
    {"SeedOverTheGenerator", "--seed 4294967296 unseen.dat"},
    {"SeedAndSeeds", "--seed 1 --seeds 2 unseen.dat"},
    {"FairZero", "--fair 0 unseen.dat"},
    {"FairOverTheWidest", "--fair 18 unseen.dat"},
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

// A stage of a stage file: its map's rows, top first, and its gravity.
std::string stage_text(const std::string& title, int gravity, const std::vector<std::string>& rows)
{
    std::string text = title + "\r\npp02.mid\r\nback01_a.bmp\r\nback01_b.bmp\r\n" + std::to_string(gravity) + "\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text + "@\r\n";
}

void write_stage_file(const fs::path& file, const std::vector<std::string>& stages)
{
    std::string text = "PIPOLA-STAGE-VER_1.00\r\n3\r\n";
    for (const std::string& s : stages) text += s;
    std::ofstream(file, std::ios::binary) << text << "end\r\nbye\r\n";
}

int number_after(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

// A wall five blocks high, too high for any jump, between the start and the goal; only a
// bounce off the enemy clears it. The enemy stands at the edge of a pit: facing left it walks
// straight in and is gone, facing right it walks to the wall and comes back, and can be
// stomped on the way. Seed 1 faces it right, the sequence's second seed left.
const std::vector<std::string> BOUNCE_OVER_THE_WALL = {
    "BBBBBBBBBBBBBBBBBBBBBB",
    "B                    B",
    "B                    B",
    "B                    B",
    "B                    B",
    "B                    B",
    "B           B        B",
    "B           B        B",
    "B           B        B",
    "B           B        B",
    "B *   d     B    E   B",
    "BBBB  BBBBBBBBBBBBBBBB",
};
constexpr int WALL_X = 12 * 32;

TEST(EveryStart, OfAStageAnEnemyBlocksForOneFacingNamesThatSeed)
{
    ScratchGame game;
    write_stage_file(game.root() / "stg" / "facing.dat", {stage_text("facing", 6, BOUNCE_OVER_THE_WALL)});
    const fs::path runs = game.root() / "runs";
    const Outcome run = game.solve("--write-scripts " + runs.string() + " facing.dat");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0].rfind("stage 1: not finished for 1 of 2 starts (every facing: 2 combinations): seed 2654435770; ", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("  seed 2654435770: unfinishable (search exhausted), ", 0), 0u) << lines[1];
    // It got no further than the near side of the wall.
    const int furthest = number_after(lines[0], "; furthest ");
    EXPECT_GE(furthest, 64);
    EXPECT_LT(furthest + 32, WALL_X + 32);
    EXPECT_EQ(number_after(lines[1], "; furthest "), furthest);

    // The finished start's script plays to the goal with the seed it carries, and not with
    // the other one.
    EXPECT_FALSE(fs::exists(runs / "facing-1-seed2654435770.txt"));
    const std::string script = read_text(runs / "facing-1-seed1.txt");
    ASSERT_NE(script.find("\nseed 1\nstage facing.dat:1\n"), std::string::npos) << script;
    // The same keys with the other seed, without the recording's checks of the states on the
    // way (those would stop the replay where it parts from them).
    std::string other;
    for (const std::string& line : lines_of(script))
        if (line.rfind("check ", 0) != 0) other += (line == "seed 1" ? "seed 2654435770" : line) + "\n";
    std::ofstream(game.root() / "other.txt") << other;
    for (const auto& [name, expect_goal] : {std::pair{"runs/facing-1-seed1.txt", true}, std::pair{"other.txt", false}}) {
        const std::string command = "cd " + game.root().string() + " && " + PIPOLA_GAME_DIR + "/pipola-headless --data " +
                                    game.root().string() + " " + name + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << name;
        const std::string dump = read_text(game.root() / "facing-1-seed1.json");
        EXPECT_EQ(dump.find("\n  \"goal_reached\":1,") != std::string::npos, expect_goal) << name;
    }
}

TEST(EveryStart, ProvesTheAskedSeedsWhenTheFacingsAreMoreThanThey)
{
    ScratchGame game;
    write_stage_file(game.root() / "stg" / "facing.dat", {stage_text("facing", 6, BOUNCE_OVER_THE_WALL)});
    // Two combinations are more than one seed: the sequence's first seed is proven.
    const Outcome one = game.solve("--seeds 1 facing.dat");
    EXPECT_EQ(one.status, 0) << one.out << one.err;
    EXPECT_EQ(one.out.rfind("stage 1: finished for every start (1 seed): ", 0), 0u) << one.out;
    const Outcome chosen = game.solve("--seed 1 facing.dat");
    EXPECT_EQ(chosen.status, 0) << chosen.out << chosen.err;
    EXPECT_EQ(chosen.out.rfind("stage 1: finished for every start (seed 1): ", 0), 0u) << chosen.out;
    EXPECT_NE(chosen.out.find(", seed 1\n"), std::string::npos) << chosen.out;
}

// A gap two blocks wide on a stage of strong gravity: the first run the search finds jumps
// it from the edge with one frame to spare either way; others leave more. And the same floor
// without a gap.
std::vector<std::string> floor_rows(int gap)
{
    std::vector<std::string> rows(12, "B                            B");
    rows[0] = std::string(30, 'B');
    rows[10] = "B *                        E B";
    rows[11] = std::string(10, 'B') + std::string(static_cast<std::size_t>(gap), ' ') + std::string(20 - gap, 'B');
    return rows;
}

const char* const EDGE_JUMP = "; window 3 frames at 298,320 (column 9, X down), seed 1";

TEST(TimingWindow, OfAGapJumpedFromItsEdgeIsItsFewFrames)
{
    ScratchGame game;
    write_stage_file(game.root() / "stg" / "gap.dat",
                     {stage_text("gap", 11, floor_rows(2)), stage_text("plain", 11, floor_rows(0))});
    // Without --fair, and with a window just wide enough, the first run stands.
    for (const char* fair : {"", "--fair 3 "}) {
        const Outcome run = game.solve(std::string(fair) + "gap.dat");
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        const auto lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), 2u) << run.out;
        EXPECT_NE(lines[0].find(EDGE_JUMP), std::string::npos) << fair << lines[0];
        EXPECT_NE(lines[0].find(", hits 0, least hp 83; "), std::string::npos) << lines[0];
        // Nothing on the plain floor needs timing to a few frames.
        EXPECT_GE(number_after(lines[1], "; window "), 9) << lines[1];
    }
}

TEST(TimingWindow, NarrowerThanAskedSendsTheSearchOnAndFailsWhenNoneIsWider)
{
    ScratchGame game;
    write_stage_file(game.root() / "stg" / "gap.dat", {stage_text("gap", 11, floor_rows(2))});
    // One frame more than the first run leaves: the search finds a run that leaves more.
    const Outcome wider = game.solve("--fair 4 gap.dat");
    EXPECT_EQ(wider.status, 0) << wider.out << wider.err;
    EXPECT_EQ(wider.out.find(EDGE_JUMP), std::string::npos) << wider.out;
    EXPECT_GE(number_after(wider.out, "; window "), 4) << wider.out;

    // No run leaves 17 frames for every key change: not finished, naming the place.
    const Outcome unfair = game.solve("--fair 17 gap.dat");
    EXPECT_EQ(unfair.status, 1) << unfair.out << unfair.err;
    const auto lines = lines_of(unfair.out);
    ASSERT_EQ(lines.size(), 2u) << unfair.out;
    EXPECT_EQ(lines[0].rfind("stage 1: not finished for every start (every facing: 1 combination): seed 1; ", 0), 0u)
        << lines[0];
    const std::size_t window = lines[0].find(" s wall; window ");
    ASSERT_NE(window, std::string::npos) << lines[0];
    const std::string place = lines[0].substr(window + 9);  // "window W frames at X,Y (column C, ...)"
    EXPECT_LT(number_after(place, "window "), 17);
    EXPECT_EQ(lines[1].rfind("  seed 1: unfair (" + place + ", under 17), ", 0), 0u) << lines[1];
}

}  // namespace
