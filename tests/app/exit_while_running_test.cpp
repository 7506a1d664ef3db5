// A library may end the program with exit() while every thread of the game runs: Xlib does so
// when the display server goes away. The program must then end at once with that status,
// neither waiting forever on one of its threads nor aborting on one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/game_data.h"
#include "../support/scratch_folder.h"
#include "core/game_state.h"
#include "platform/paths.h"
#include "shell/game_main.h"
#include "shell/stage_start.h"

namespace {

namespace fs = std::filesystem;

// The game runs in `folder`, which links the built game's data, so that what it writes stays
// out of the build.
void play_a_while_then_exit(const fs::path& folder)
{
    alarm(20);  // a program that hangs is ended by the alarm's signal, which fails the test
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::link_game_data(folder);
    if (!platform::enter_native_folder(folder.string() + "/")) std::exit(3);
    platform::set_program_folder(folder.string() + "/");
    StageStart start;
    std::string error;
    if (!parse_stage_start("def.dat:1", start, error) || !check_stage_start(start, error)) std::exit(4);
    request_stage_start(start);
    game_state = STATE_INIT;
    if (!game_startup()) std::exit(5);
    // Play runs: the presenter has pictures to show and the music plays.
    for (int pass = 0; pass < 2000 && game_state != STATE_PLAY; ++pass) game_main_loop_pass();
    for (int pass = 0; pass < 200; ++pass) game_main_loop_pass();
    std::exit(game_state == STATE_PLAY ? 1 : 6);
}

// The child is forked from this test's process, which has no other thread yet; the folder,
// made here, goes when the test ends, as the child leaves without cleaning up.
TEST(ExitWhileRunning, EndsAtOnceWithTheStatusGiven)
{
    const test_support::ScratchFolder folder("exit");
    EXPECT_EXIT(play_a_while_then_exit(folder.path()), ::testing::ExitedWithCode(1), "");
}

}  // namespace
