// pipola --replay's controls, played with keys at given passes on a machine whose real time is
// counted rather than waited for. The game runs on SDL's dummy video and audio drivers, each
// case in a child process of its own (the game's state is the process's).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/file_text.h"
#include "../support/game_data.h"
#include "../support/scratch_folder.h"
#include "app/replay_viewer.h"
#include "core/game_state.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "shell/game_main.h"

namespace {

namespace fs = std::filesystem;

using test_support::read_text;

// Keys pressed once the replay has played some passes; time goes by as the viewer rests.
class CountedMachine : public ViewerMachine {
public:
    struct Press {
        std::uint32_t at_pass;
        int vk;
        int character;
        bool down = true;
    };
    std::vector<Press> presses;
    const ReplayViewer* viewer = nullptr;
    bool escape_when_idle = true;
    double now = 5e6;  // the real clock has long been running when the viewer starts
    double rested = 0;
    std::vector<std::uint32_t> passes_at_press;
    std::vector<std::uint32_t> frames_at_press;
    std::vector<double> speeds_at_press;

    bool take_key(platform::real::ViewerKey& key) override
    {
        // The window's own events are taken as the real machine takes them (none come on the
        // dummy driver but the desktop's close).
        for (platform::real::ViewerKey real; platform::real::take_viewer_key(real);) {
        }
        if (next_ >= presses.size() || viewer->passes() < presses[next_].at_pass) {
            // Nothing more to press: a viewer that waits (paused or at the end) is let go.
            if (escape_when_idle && next_ >= presses.size() && (viewer->paused() || viewer->ended())) {
                key = {platform::VK_ESCAPE, 0, true};
                return true;
            }
            return false;
        }
        passes_at_press.push_back(viewer->passes());
        speeds_at_press.push_back(viewer->speed());
        frames_at_press.push_back(last_frame_time);
        key = {presses[next_].vk, presses[next_].character, presses[next_].down};
        ++next_;
        return true;
    }
    double real_ms() override { return now; }
    void rest_ms(double ms) override
    {
        now += ms;
        rested += ms;
    }

private:
    std::size_t next_ = 0;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Plays the hand-played pause session in a game folder that links the built game's data.
struct Scenario {
    fs::path folder;
    CountedMachine machine;
    int status = -1;

    explicit Scenario(const fs::path& f, const char* recording = "tests/recordings/sessions/pause.txt") : folder(f)
    {
        alarm(60);  // a viewer that never ends fails the case
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        test_support::link_game_data(folder);
        fs::copy(fs::path(PIPOLA_SOURCE_ROOT) / recording, folder / "rec.txt");
        if (!platform::enter_native_folder(folder.string() + "/")) fail("cannot enter the folder");
        platform::set_program_folder(folder.string() + "/");
    }

    void play(ReplayViewer& viewer)
    {
        machine.viewer = &viewer;
        std::string error;
        if (!viewer.load((folder / "rec.txt").string(), error) || !viewer.prepare(error)) fail(error);
        if (!game_startup()) fail("no start-up");
        status = viewer.run();
    }
};

// The length of the recorded session in milliseconds of its clock (its waits, as it paces
// them at 1x).
constexpr double SESSION_MS_AT_LEAST = 4000;

void plain_replay_ends_in_the_recorded_state(const fs::path& folder)
{
    Scenario s(folder);
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    if (s.status != 0) fail("status " + std::to_string(s.status) + ": the replay did not end in the recorded state");
    if (s.machine.rested < SESSION_MS_AT_LEAST) fail("played at its pace: rested only " + std::to_string(s.machine.rested));
    std::_Exit(0);
}

// A recording whose check at a pass the game does not agree with: the replay plays on to the
// game's close and ends with status 3.
void a_replay_that_parts_ends_with_three(const fs::path& folder)
{
    Scenario s(folder);
    std::string text = read_text(folder / "rec.txt");
    const std::string check = "\ncheck 346 251eebe814f7e128 ";
    const std::size_t at = text.find(check);
    if (at == std::string::npos) fail("the recording has no check at pass 346");
    text.replace(at + 11, 16, "0123456789abcdef");
    std::ofstream(folder / "rec.txt", std::ios::trunc) << text;
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    if (s.status != 3) fail("a replay that parted ended with status " + std::to_string(s.status));
    std::_Exit(0);
}

// A run of the solver names no seed: it is played on pipola-headless's, as it was found.
void solver_run_ends_in_its_state(const fs::path& folder)
{
    Scenario s(folder, "tests/recordings/solver/def-1-seed1.txt");
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    if (!viewer.ended()) fail("the solver's run was not played to its end: " + viewer.status_line());
    // Its waits come to 19756 ms, one pass each: the bottom line says so, with the keys held.
    if (viewer.status_line() != "pass 19756  19.7 s  1x  end  keys: Right C") fail("the bottom line at the end: " + viewer.status_line());
    if (s.status != 0) fail("status " + std::to_string(s.status) + ": the solver's run did not end in its state");
    std::_Exit(0);
}

void pause_and_step(const fs::path& folder)
{
    Scenario s(folder);
    // Each key is let go as well: only a press does something.
    s.machine.presses = {{300, platform::VK_SPACE, ' '}, {300, platform::VK_SPACE, ' ', false}, {300, 0, '.'}, {300, 0, '.', false}, {300, 0, '.'}, {300, platform::VK_SPACE, ' '}};
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    const auto& p = s.machine.passes_at_press;
    const auto& f = s.machine.frames_at_press;
    if (p.size() != 6) fail("not every key was taken");
    if (p[2] != p[0]) fail("passes ran while paused");
    if (p[3] <= p[2] || p[5] <= p[4]) fail("'.' ran no pass");
    if (p[4] != p[3]) fail("letting '.' go ran a pass");
    if (f[3] == f[2] || f[5] == f[4]) fail("'.' ran no frame");
    if (s.status != 0) fail("pausing and stepping changed the game: status " + std::to_string(s.status));
    std::_Exit(0);
}

// '+' and '-' go through 1/4 to 8 and stop at both ends.
void speeds(const fs::path& folder)
{
    Scenario s(folder);
    for (int i = 0; i < 4; ++i) s.machine.presses.push_back({1, 0, '+'});
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    if (viewer.speed() != 8) fail("four '+' from 1x: " + std::to_string(viewer.speed()));
    if (s.machine.rested > SESSION_MS_AT_LEAST / 4) fail("at 8x the session rests " + std::to_string(s.machine.rested));
    if (s.status != 0) fail("the speed changed the game");
    std::_Exit(0);
}

// Each '+' or '-' moves one speed: 1x, 2x, back to 1x, then a half.
void one_speed_a_key(const fs::path& folder)
{
    Scenario s(folder);
    for (const char c : {'+', '-', '-'}) s.machine.presses.push_back({1, 0, c});
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    if (s.machine.speeds_at_press != std::vector<double>{1, 2, 1} || viewer.speed() != 0.5)
        fail("'+', '-', '-' from 1x end at " + std::to_string(viewer.speed()));
    std::_Exit(0);
}

void slowest(const fs::path& folder)
{
    Scenario s(folder);
    for (int i = 0; i < 3; ++i) s.machine.presses.push_back({1, 0, '-'});
    ReplayViewer viewer(s.machine);
    s.play(viewer);
    if (viewer.speed() != 0.25) fail("three '-' from 1x: " + std::to_string(viewer.speed()));
    if (s.machine.rested < SESSION_MS_AT_LEAST * 3.5) fail("at 1/4 the session rests " + std::to_string(s.machine.rested));
    std::_Exit(0);
}

// A desktop's close (here SIGTERM) ends a paused viewer, whose game runs no pass to take it.
void close_while_paused(const fs::path& folder)
{
    Scenario s(folder);
    s.machine.presses = {{200, platform::VK_SPACE, ' '}};
    s.machine.escape_when_idle = false;
    ReplayViewer viewer(s.machine);
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        kill(getpid(), SIGTERM);
    });
    closer.detach();
    s.play(viewer);
    if (!viewer.paused() || viewer.passes() != s.machine.passes_at_press.at(0)) fail("it did not stay paused until the close");
    std::_Exit(0);
}

// A game key while paused: the player plays on, and what is recorded begins as the recording
// up to that pass. The game is closed a moment later, as a desktop would. The player takes over
// at the pass of one of the recording's checks, which the copy keeps (the next one it drops).
constexpr std::uint32_t CHECKED_PASS = 346;

void take_over(const fs::path& folder)
{
    Scenario s(folder);
    s.machine.presses = {{CHECKED_PASS, platform::VK_SPACE, ' '}, {CHECKED_PASS, 'X', 'x'}};
    ReplayViewer viewer(s.machine);
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(getpid(), SIGTERM);
    });
    closer.detach();
    s.play(viewer);
    if (!viewer.taken_over()) fail("the key did not take over");
    if (viewer.paused()) fail("the game taken over is still paused");
    const std::string copy = read_text(folder / ("rec.txt.from-" + std::to_string(viewer.passes())));
    if (copy.empty()) fail("no rec.txt.from-N");
    const std::string original = read_text(folder / "rec.txt");
    // The copy begins with the recording's lines, up to where the player took over.
    const std::size_t mark = copy.find("# the player took over here\n");
    if (mark == std::string::npos) fail("the copy does not say where the player took over:\n" + copy.substr(0, 400));
    // Up to the state file it names for itself, the copy is the recording without the
    // recording's own state file.
    std::string without_final;
    std::istringstream lines(original);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("final ", 0) != 0) without_final += line + "\n";
    const std::string head = copy.substr(0, copy.find("final rec.txt.from-"));
    if (head.size() < 200 || without_final.rfind(head, 0) != 0) fail("the copy does not begin as the recording:\n" + head.substr(0, 300));
    // And it replays, in the harness, to the state the game ended in.
    const std::string name = "rec.txt.from-" + std::to_string(viewer.passes());
    const std::string command = "cd '" + folder.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data . " + name + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) fail("the copy does not replay");
    if (read_text(folder / (name + ".replay.json")) != read_text(folder / (name + ".json"))) fail("the copy replays to another state");
    if (copy.find("\ndown X\n", mark) == std::string::npos) fail("the key that took over is not recorded");
    if (copy.find("\ncheck end ") == std::string::npos) fail("the copy has no end");
    if (viewer.passes() != CHECKED_PASS) fail("taken over at pass " + std::to_string(viewer.passes()));
    if (head.find("\ncheck " + std::to_string(CHECKED_PASS) + " ") == std::string::npos)
        fail("the check of the pass taken over at is not in the copy");
    if (head.find("\ncheck 696 ") != std::string::npos) fail("a check of a pass not played is in the copy");
    if (!fs::exists(folder / ("rec.txt.from-" + std::to_string(viewer.passes()) + ".json"))) fail("no state file");
    std::_Exit(0);
}

class ReplayViewerControls : public ::testing::Test {
protected:
    test_support::ScratchFolder folder_{"viewer"};
};

TEST_F(ReplayViewerControls, PlainReplayEndsInTheRecordedState)
{
    EXPECT_EXIT(plain_replay_ends_in_the_recorded_state(folder_.path()), ::testing::ExitedWithCode(0), "");
}

TEST_F(ReplayViewerControls, AReplayThatPartsEndsWithStatusThree)
{
    EXPECT_EXIT(a_replay_that_parts_ends_with_three(folder_.path()), ::testing::ExitedWithCode(0),
                "the replay parts from the recording at pass 346:\n");  // every field's short hash agrees
}

TEST_F(ReplayViewerControls, ASolversRunEndsInItsState)
{
    EXPECT_EXIT(solver_run_ends_in_its_state(folder_.path()), ::testing::ExitedWithCode(0), "");
}

TEST_F(ReplayViewerControls, SpaceHoldsThePassesAndDotStepsOneFrame)
{
    EXPECT_EXIT(pause_and_step(folder_.path()), ::testing::ExitedWithCode(0), "");
}

TEST_F(ReplayViewerControls, PlusStopsAtEightTimes) { EXPECT_EXIT(speeds(folder_.path()), ::testing::ExitedWithCode(0), ""); }

TEST_F(ReplayViewerControls, EachPlusOrMinusMovesOneSpeed)
{
    EXPECT_EXIT(one_speed_a_key(folder_.path()), ::testing::ExitedWithCode(0), "");
}

TEST_F(ReplayViewerControls, MinusStopsAtAQuarter) { EXPECT_EXIT(slowest(folder_.path()), ::testing::ExitedWithCode(0), ""); }

TEST_F(ReplayViewerControls, ACloseEndsItWhilePaused) { EXPECT_EXIT(close_while_paused(folder_.path()), ::testing::ExitedWithCode(0), ""); }

TEST_F(ReplayViewerControls, AGameKeyWhilePausedTakesOverIntoACopy)
{
    EXPECT_EXIT(take_over(folder_.path()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
