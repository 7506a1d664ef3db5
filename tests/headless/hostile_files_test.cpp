// pipola-headless in a copy of the built game folder into which hostile names and files have
// been put: odd folder names, names that leave their folder, FIFOs, folders and symbolic
// links where files belong, and extreme numbers. None may hang the game, read or write
// outside the game folder, or (in a sanitizer build) do anything undefined.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../graphics/test_bmp.h"
#include "../support/file_text.h"

namespace {

namespace fs = std::filesystem;

// A run that takes longer than this hangs: it is killed and counts as failed.
constexpr unsigned RUN_LIMIT_SECONDS = 60;

using test_support::read_text;

void write_text(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The number a dump gives for the first "key": N, or fallback.
long long number_in(const std::string& json, const std::string& key, long long fallback = -999999)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\":(-?\\d+)"))) return fallback;
    return std::stoll(m[1]);
}

// A song of one short note: 100 ms at the standard tempo.
std::string short_song()
{
    const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                   'M', 'T', 'r', 'k', 0, 0, 0, 12,
                                   0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A picture of one colour, the size of a background.
std::vector<std::uint8_t> white_picture()
{
    platform::PaletteEntry palette[256];
    test_bmp::distinct_palette(palette);
    return test_bmp::encode(320, 240, palette, std::vector<std::uint8_t>(320 * 240, 1));
}

// One stage: a floor under the start position, the given names and numbers.
std::string stage_file(const std::string& song, const std::string& background, const std::string& gravity = "6",
                       const std::string& lives = "3")
{
    return "PIPOLA-STAGE-VER_1.00\r\n" + lives + "\r\nHostile " + song + " " + background + " " + background + " " +
           gravity + "\r\n\r\n\r\n\r\n         *\r\n\r\nAAAAAAAAAAAAAAAAAAAA\r\n@\r\nend\r\nBye\r\n";
}

// Keys that take the title's start item, a press of Z once the title is up.
const char* START_GAME = "wait 300\ndown Z\nwait 50\nup Z\n";
// And the stage-select item, then its first entry.
const char* START_FIRST_LISTED =
    "wait 300\ndown Down\nwait 30\nup Down\nwait 30\ndown Down\nwait 30\nup Down\nwait 30\n"
    "down Z\nwait 30\nup Z\nwait 100\ndown Z\nwait 30\nup Z\n";

struct RunResult {
    bool finished = false;  // ended by itself within the limit
    int status = -1;
    std::string errors;
};

// A scratch folder holding a copy of the built game (pictures, sounds, tables, stages) under a
// name of the test's choice, and a work folder the program is started in.
class HostileGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pipola-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(root_ / "work");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    void make_game(const std::string& name = "game")
    {
        game_ = root_ / name;
        fs::create_directories(game_);
        const fs::path built = PIPOLA_GAME_DIR;
        for (const char* part : {"bmp", "wav", "bgm", "stg"})
            fs::copy(built / part, game_ / part, fs::copy_options::recursive);
        for (const char* file : {"enemy.dat", "obj.dat", "stagelist.dat", "pal.bmp"}) fs::copy(built / file, game_ / file);
        // A song short enough that a second of play hears it loop.
        write_text(game_ / "bgm" / "pp01.mid", short_song());
    }

    // Puts a FIFO, a folder or a symbolic link where a file of the game was.
    void replace_by_fifo(const std::string& relative)
    {
        fs::remove_all(game_ / relative);
        ASSERT_EQ(mkfifo((game_ / relative).c_str(), 0644), 0) << std::strerror(errno);
    }

    RunResult run(const std::string& script)
    {
        write_text(root_ / "work" / "s.txt", script);
        const std::string exe = std::string(PIPOLA_GAME_DIR) + "/pipola-headless";
        const pid_t child = fork();
        if (child == 0) {
            if (chdir((root_ / "work").c_str()) != 0) _exit(126);
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0) _exit(126);
            dup2(out, 1);
            dup2(err, 2);
            alarm(RUN_LIMIT_SECONDS);  // a hang ends by the alarm's signal
            execl(exe.c_str(), exe.c_str(), "--data", game_.c_str(), "s.txt", static_cast<char*>(nullptr));
            _exit(127);
        }
        RunResult r;
        int raw = 0;
        if (child > 0 && waitpid(child, &raw, 0) == child) {
            r.finished = WIFEXITED(raw);
            r.status = r.finished ? WEXITSTATUS(raw) : -WTERMSIG(raw);
        }
        r.errors = read_text(root_ / "work" / "err.txt");
        return r;
    }

    std::string dump(const char* name) { return read_text(root_ / "work" / name); }

    fs::path root_;
    fs::path game_;
};

// --- Folder names -------------------------------------------------------------------------

struct FolderName {
    const char* name;
    const char* folder;
};

void PrintTo(const FolderName& c, std::ostream* os) { *os << c.name; }

class GameFolderName : public HostileGame, public ::testing::WithParamInterface<FolderName> {};

TEST_P(GameFolderName, LoadsEveryEffectAndLoopsTheTitleSong)
{
    make_game(GetParam().folder);
    const RunResult r = run("wait 1000\ndump d.json\nclose\n");
    ASSERT_TRUE(r.finished) << r.status;
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string d = dump("d.json");
    EXPECT_EQ(count_of(d, "\"copies\":"), 23) << "every effect loads";
    // The song opened and ran out several times, each end asking for its mode and restarting.
    EXPECT_GE(count_of(d, "\"status midi mode\""), 3) << d.substr(d.find("\"mci\""));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameFolderName,
    ::testing::Values(FolderName{"Japanese", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"},  // ゲーム
                      FolderName{"Accented", "jos\xC3\xA9"},  // josé
                      FolderName{"Blanks", "my  game"},
                      FolderName{"DoubleQuote", "the \"best\" game"},
                      FolderName{"QuoteAndBackslash", "it's a \\ game"},
                      FolderName{"AllTogether", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 jos\xC3\xA9 \"x\""}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Names that leave their folder ------------------------------------------------------------

enum class NamedBy { background,
                     song,
                     stage_list };

struct LeavingName {
    const char* name;
    NamedBy named_by;
    const char* file_name;  // as the data file gives it; @ stands for the scratch folder
    const char* placed_at;  // where the test puts the file it names, relative to the game
    bool loads;
};

void PrintTo(const LeavingName& c, std::ostream* os) { *os << c.name; }

class NameLeavingItsFolder : public HostileGame, public ::testing::WithParamInterface<LeavingName> {};

TEST_P(NameLeavingItsFolder, LoadsNothingAsAMissingFileDoes)
{
    const LeavingName& c = GetParam();
    make_game();
    std::string name = c.file_name;
    if (const std::size_t at = name.find('@'); at != std::string::npos) name.replace(at, 1, root_.string());
    const fs::path target = game_ / c.placed_at;
    std::string script;
    switch (c.named_by) {
    case NamedBy::background:
        test_bmp::write(target.string(), white_picture());
        write_text(game_ / "stg" / "def.dat", stage_file("pp01.mid", name));
        script = std::string(START_GAME) + "wait 300\nshot s.bmp\ndump d.json\nclose\n";
        break;
    case NamedBy::song:
        write_text(target, short_song());
        write_text(game_ / "bgm" / "pp01.mid", "");  // the title stays silent
        write_text(game_ / "stg" / "def.dat", stage_file(name, "back01_a.bmp"));
        script = std::string(START_GAME) + "wait 1000\ndump d.json\nclose\n";
        break;
    case NamedBy::stage_list:
        write_text(target, stage_file("pp01.mid", "back01_a.bmp"));
        write_text(game_ / "stagelist.dat", name + "\r\n");
        script = std::string(START_FIRST_LISTED) + "wait 300\ndump d.json\nclose\n";
        break;
    }
    const RunResult r = run(script);
    ASSERT_TRUE(r.finished) << r.status;
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string d = dump("d.json");
    ASSERT_EQ(number_in(d, "game_state"), 3) << "play has started";
    bool loaded = false;
    switch (c.named_by) {
    case NamedBy::background: {
        // The white picture covers the upper background; without it the slot shows black.
        const std::string shot = read_text(root_ / "work" / "s.bmp");
        ASSERT_EQ(shot.size(), 14u + 40u + 1024u + 640u * 480u);
        int black = 0;
        for (std::size_t i = 14 + 40 + 1024; i < shot.size(); ++i) black += shot[i] == 0;
        loaded = black < 640 * 480 / 4;
        break;
    }
    case NamedBy::song: loaded = count_of(d, "\"status midi mode\"") > 0; break;
    case NamedBy::stage_list: loaded = d.find("\"title\":\"Hostile\"") != std::string::npos; break;
    }
    EXPECT_EQ(loaded, c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameLeavingItsFolder,
    ::testing::Values(
        LeavingName{"BackgroundInside", NamedBy::background, "white.bmp", "bmp/white.bmp", true},
        LeavingName{"BackgroundUpOne", NamedBy::background, "..\\white.bmp", "white.bmp", false},
        LeavingName{"BackgroundUpTwo", NamedBy::background, "..\\..\\white.bmp", "../white.bmp", false},
        LeavingName{"BackgroundUpInTheMiddle", NamedBy::background, "x\\..\\..\\white.bmp", "white.bmp", false},
        LeavingName{"BackgroundRooted", NamedBy::background, "@/white.bmp", "../white.bmp", false},
        LeavingName{"SongInside", NamedBy::song, "loop.mid", "bgm/loop.mid", true},
        LeavingName{"SongUpOne", NamedBy::song, "..\\loop.mid", "loop.mid", false},
        LeavingName{"SongRooted", NamedBy::song, "@/loop.mid", "../loop.mid", false},
        LeavingName{"StageListInside", NamedBy::stage_list, "mine.dat", "stg/mine.dat", true},
        LeavingName{"StageListUpOne", NamedBy::stage_list, "..\\mine.dat", "mine.dat", false},
        LeavingName{"StageListUpTwo", NamedBy::stage_list, "../../mine.dat", "../mine.dat", false},
        LeavingName{"StageListRooted", NamedBy::stage_list, "@/mine.dat", "../mine.dat", false}),
    [](const auto& row) { return std::string(row.param.name); });

// --- FIFOs and folders where files belong -----------------------------------------------------

struct PlacedThing {
    const char* name;
    const char* path;  // relative to the game folder
};

void PrintTo(const PlacedThing& c, std::ostream* os) { *os << c.name; }

const PlacedThing GAME_FILES[] = {
    {"Effect", "wav/jump.wav"},
    {"Song", "bgm/pp01.mid"},
    {"Sheet", "bmp/chr.bmp"},
    {"Background", "bmp/back01_a.bmp"},
    {"Palette", "pal.bmp"},
    {"ColourCache", "palfile.dat"},
    {"Report", "report.txt"},
    {"StageFile", "stg/def.dat"},
    {"StartStage", "urawaza.dat"},
    {"EnemyTable", "enemy.dat"},
    {"StageList", "stagelist.dat"},
};

// Plays into the first stage and out again; every such run must end normally.
const char* PLAY_A_LITTLE = "wait 300\ndown Z\nwait 50\nup Z\nwait 500\ndump d.json\nclose\n";

class FifoInPlaceOfAFile : public HostileGame, public ::testing::WithParamInterface<PlacedThing> {};

TEST_P(FifoInPlaceOfAFile, CountsAsMissingWithoutWaiting)
{
    make_game();
    write_text(game_ / "stg" / "def.dat", stage_file("pp01.mid", "back01_a.bmp"));
    replace_by_fifo(GetParam().path);
    const RunResult r = run(PLAY_A_LITTLE);
    ASSERT_TRUE(r.finished) << "killed by signal " << -r.status;
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(dump("d.json").find("\"game_state\":"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, FifoInPlaceOfAFile, ::testing::ValuesIn(GAME_FILES),
                         [](const auto& row) { return std::string(row.param.name); });

class FolderInPlaceOfAFile : public HostileGame, public ::testing::WithParamInterface<PlacedThing> {};

TEST_P(FolderInPlaceOfAFile, CountsAsMissing)
{
    make_game();
    write_text(game_ / "stg" / "def.dat", stage_file("pp01.mid", "back01_a.bmp"));
    fs::remove_all(game_ / GetParam().path);
    fs::create_directories(game_ / GetParam().path);
    const RunResult r = run(PLAY_A_LITTLE);
    ASSERT_TRUE(r.finished) << "killed by signal " << -r.status;
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(dump("d.json").find("\"game_state\":"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, FolderInPlaceOfAFile, ::testing::ValuesIn(GAME_FILES),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Symbolic links at the names the game writes ----------------------------------------------

struct PlantedLink {
    const char* name;
    const char* link;  // relative to the game folder, pointing at a file outside it
};

void PrintTo(const PlantedLink& c, std::ostream* os) { *os << c.name; }

class PlantedLinkAtAWrittenName : public HostileGame, public ::testing::WithParamInterface<PlantedLink> {};

TEST_P(PlantedLinkAtAWrittenName, LeavesTheFileItPointsAtAlone)
{
    make_game();
    const fs::path victim = root_ / "victim.txt";
    write_text(victim, "precious");
    fs::create_symlink(victim, game_ / GetParam().link);
    const RunResult r = run("wait 300\nclose\n");
    ASSERT_TRUE(r.finished) << r.status;
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(read_text(victim), "precious");
    EXPECT_TRUE(fs::exists(game_ / "palfile.dat")) << "the colour tables are still cached";
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLinkAtAWrittenName,
                         ::testing::Values(PlantedLink{"Report", "report.txt"},
                                           PlantedLink{"ColourCache", "palfile.dat"},
                                           PlantedLink{"ColourCacheTemporary", "palfile.dat.tmp"}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Extreme numbers in a stage file ------------------------------------------------------------

enum class Outcome { falls_out,
                     rises,
                     game_over_at_first_miss,
                     plays_on };

struct ExtremeNumbers {
    const char* name;
    const char* gravity;
    const char* lives;
    Outcome outcome;
};

void PrintTo(const ExtremeNumbers& c, std::ostream* os) { *os << c.name; }

class ExtremeNumbersInAStage : public HostileGame, public ::testing::WithParamInterface<ExtremeNumbers> {};

TEST_P(ExtremeNumbersInAStage, PlayStaysWithinSaneValues)
{
    const ExtremeNumbers& c = GetParam();
    make_game();
    write_text(game_ / "stg" / "def.dat", stage_file("pp01.mid", "back01_a.bmp", c.gravity, c.lives));
    // Jump at once, so that even a stage whose gravity holds the character up leaves the floor.
    const RunResult r = run(std::string(START_GAME) + "wait 20\ndump start.json\ndown X\nwait 100\nup X\nwait 2000\n"
                                                      "dump early.json\nwait 8000\ndump late.json\nclose\n");
    ASSERT_TRUE(r.finished) << "killed by signal " << -r.status;
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string start = dump("start.json"), early = dump("early.json"), late = dump("late.json");
    const long long start_y = number_in(start.substr(start.find("\"players\"")), "y");
    const long long late_y = number_in(late.substr(late.find("\"players\"")), "y");
    const long long late_lives = number_in(late.substr(late.find("\"players\"")), "lives");
    switch (c.outcome) {
    case Outcome::falls_out:
        EXPECT_TRUE(number_in(early, "player_dying") == 1 || number_in(late, "game_state") != 3 ||
                    late_lives < number_in(start.substr(start.find("\"players\"")), "lives"))
            << "a strong gravity pulls the character out of the stage: a miss";
        break;
    case Outcome::rises:
        EXPECT_LT(late_y, start_y) << "a negative gravity lifts the character, it never wraps round";
        EXPECT_GE(late_y, -(1LL << 29));
        break;
    case Outcome::game_over_at_first_miss:
        EXPECT_EQ(number_in(late, "game_state"), 5) << "no lives to lose: the first miss ends the game";
        break;
    case Outcome::plays_on:
        EXPECT_EQ(late_lives, 99) << "lives beyond what the display shows count as 99";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ExtremeNumbersInAStage,
    ::testing::Values(ExtremeNumbers{"LargestGravity", "2147483647", "3", Outcome::falls_out},
                      ExtremeNumbers{"GravityPastTheRange", "99999999999999", "3", Outcome::falls_out},
                      ExtremeNumbers{"SmallestGravity", "-2147483648", "3", Outcome::rises},
                      ExtremeNumbers{"SmallestLivesWithAFall", "2147483647", "-2147483648", Outcome::game_over_at_first_miss},
                      ExtremeNumbers{"NegativeLivesWithAFall", "300", "-1", Outcome::game_over_at_first_miss},
                      ExtremeNumbers{"LargestLives", "6", "2147483647", Outcome::plays_on}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
