// A start that cannot go on says why and ends with a failing status: no window (with SDL's
// reason and the display variables), or a game folder without the game's data (before anything
// is written).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/case_names.h"
#include "../support/file_text.h"
#include "../support/game_data.h"
#include "../support/scratch_folder.h"
#include "app/start_failure.h"

namespace {

namespace fs = std::filesystem;

struct LineCase {
    const char* name;
    const char* reason;
    const char* display;
    const char* wayland;
    const char* line;
};

void PrintTo(const LineCase& row, std::ostream* os) { *os << row.name; }

class WindowFailureLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(WindowFailureLine, GivesTheReasonAndBothDisplayVariables)
{
    EXPECT_EQ(window_failure_line(GetParam().reason, GetParam().display, GetParam().wayland), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WindowFailureLine,
    ::testing::Values(LineCase{"NeitherSet", "No available video device", nullptr, nullptr,
                               "pipola: cannot open the game's window: No available video device (DISPLAY is not set, "
                               "WAYLAND_DISPLAY is not set)\n"},
                      LineCase{"X11Display", "x11 not available", ":1", nullptr,
                               "pipola: cannot open the game's window: x11 not available (DISPLAY=:1, WAYLAND_DISPLAY is not set)\n"},
                      LineCase{"WaylandAndEmptyDisplay", "wayland not available", "", "wayland-0",
                               "pipola: cannot open the game's window: wayland not available (DISPLAY is empty, "
                               "WAYLAND_DISPLAY=wayland-0)\n"},
                      LineCase{"NoReason", "", ":0", "w",
                               "pipola: cannot open the game's window: no reason given (DISPLAY=:0, WAYLAND_DISPLAY=w)\n"}),
    test_support::RowName());

using test_support::read_text;

struct Outcome {
    int status = -1;
    std::string err;
};

// pipola with `environment` (given to env, after the display variables are taken away) and
// `options`, its home and configuration in `home`.
Outcome run_pipola(const fs::path& home, const std::string& environment, const std::string& options)
{
    const std::string command = "cd '" + home.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + home.string() +
                                "' XDG_CONFIG_HOME= XDG_DATA_HOME= SDL_AUDIODRIVER=dummy " + environment + " timeout 20 '" PIPOLA_GAME_DIR "/pipola' --nosound " +
                                options + " > out.txt 2> err.txt";
    Outcome r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = read_text(home / "err.txt");
    return r;
}

struct NoWindowCase {
    const char* name;
    const char* environment;
    const char* says;
};

void PrintTo(const NoWindowCase& row, std::ostream* os) { *os << row.name; }

class NoWindow : public ::testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindow, EndsWithStatusOneAndSaysWhy)
{
    const test_support::ScratchFolder home("nowindow");
    fs::create_directory(home.path() / "game");
    test_support::link_game_data(home.path() / "game");
    const Outcome r = run_pipola(home.path(), GetParam().environment, "--window --data game");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Can't create DirectDraw Object\n"), std::string::npos) << r.err;
    const std::size_t line = r.err.find("pipola: cannot open the game's window: ");
    ASSERT_NE(line, std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().says, line), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n', line), r.err.size() - 1) << "one line, the last: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoWindow,
    ::testing::Values(NoWindowCase{"NoDisplayAtAll", "SDL_VIDEODRIVER=x11", "(DISPLAY is not set, WAYLAND_DISPLAY is not set)"},
                      NoWindowCase{"AnXDisplayThatIsNotThere", "SDL_VIDEODRIVER=x11 DISPLAY=:97",
                                   "(DISPLAY=:97, WAYLAND_DISPLAY is not set)"},
                      NoWindowCase{"AWaylandDisplayThatIsNotThere", "SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=pipola-none",
                                   "(DISPLAY is not set, WAYLAND_DISPLAY=pipola-none)"}),
    test_support::RowName());

// A replay needs the window as much as a game does, and fails the same way without one.
TEST(NoWindowForAReplay, EndsWithStatusOneAndSaysWhy)
{
    const test_support::ScratchFolder home("nowindow");
    fs::create_directory(home.path() / "game");
    test_support::link_game_data(home.path() / "game");
    fs::copy(fs::path(PIPOLA_SOURCE_ROOT) / "tests/recordings/sessions/pause.txt", home.path() / "rec.txt");
    const Outcome r = run_pipola(home.path(), "SDL_VIDEODRIVER=x11", "--window --data game --replay rec.txt");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("pipola: cannot open the game's window: "), std::string::npos) << r.err;
}

// A recording whose start cannot be played is refused with status 2 before the window opens:
// the line that names the start is given, with what is wrong with it.
struct RecordingCase {
    const char* name;
    const char* stage_line;
    const char* says;
};

void PrintTo(const RecordingCase& row, std::ostream* os) { *os << row.name; }

class UnplayableRecording : public ::testing::TestWithParam<RecordingCase> {};

TEST_P(UnplayableRecording, IsRefusedWithStatusTwoAndTheLine)
{
    const test_support::ScratchFolder home("badreplay");
    fs::create_directory(home.path() / "game");
    test_support::link_game_data(home.path() / "game");
    std::ofstream(home.path() / "rec.txt") << "seed 1\nnojoystick\n"
                                           << GetParam().stage_line << "\nwait 0\n";
    const Outcome r = run_pipola(home.path(), "SDL_VIDEODRIVER=dummy", "--data game --replay rec.txt");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "pipola: " + (home.path() / "rec.txt").string() + ":3: " + GetParam().says + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, UnplayableRecording,
    ::testing::Values(RecordingCase{"StageNumberZero", "stage def.dat:0", "the stage number must be 1 to 20, not '0'"},
                      RecordingCase{"StageNumberPastTheLast", "stage def.dat:21", "the stage number must be 1 to 20, not '21'"},
                      RecordingCase{"NoSuchStageFile", "stage nosuch.dat", "cannot read the stage file 'nosuch.dat'"},
                      RecordingCase{"AStageTheFileLacks", "stage meadow.dat:4", "'meadow.dat' has 3 stages, not 4"},
                      RecordingCase{"OutsideTheStageFolder", "stage ../def.dat", "'../def.dat' is not a name inside the stage folder"}),
    test_support::RowName());

struct DataCase {
    const char* name;
    const char* folder;  // relative to the scratch home; made empty unless it is "/"
    const char* missing;
};

void PrintTo(const DataCase& row, std::ostream* os) { *os << row.name; }

class NotAGameFolder : public ::testing::TestWithParam<DataCase> {};

TEST_P(NotAGameFolder, IsRefusedWithStatusTwoBeforeAnythingIsWritten)
{
    const test_support::ScratchFolder home("nodata");
    const std::string folder = GetParam().folder;
    if (folder != "/") fs::create_directories(home.path() / folder);
    if (folder == "palette-only") std::ofstream(home.path() / folder / "pal.bmp") << "x";
    const Outcome r = run_pipola(home.path(), "SDL_VIDEODRIVER=dummy", "--data " + folder);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "pipola: --data " + folder + ": not a game folder (" + GetParam().missing + ")\n");
    if (folder != "/") {
        EXPECT_FALSE(fs::exists(home.path() / folder / "report.txt"));
    }
    EXPECT_FALSE(fs::exists(home.path() / ".config/pipola")) << "the settings file was written";
}

INSTANTIATE_TEST_SUITE_P(Folders, NotAGameFolder,
                         ::testing::Values(DataCase{"TheRoot", "/", "no pal.bmp, no stg/"},
                                           DataCase{"AnEmptyFolder", "empty", "no pal.bmp, no stg/"},
                                           DataCase{"APaletteWithoutStages", "palette-only", "no stg/"}),
                         test_support::RowName());

}  // namespace
