// The still title's long rest on the real backend (SDL's dummy video driver): it rests only on
// the real clock, and a key the player presses meanwhile ends it, already in the key table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/game_data.h"
#include "../support/scratch_folder.h"
#include "core/game_state.h"
#include "input/joystick.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/paths.h"
#include "platform/real_backend.h"
#include "platform/sdl/synthetic_input.h"
#include "platform/window.h"
#include "shell/game_main.h"
#include "shell/state_dispatch.h"
#include "shell/still_screen.h"

namespace {

namespace fs = std::filesystem;

// Exit statuses of the child, one for each way it can go wrong.
enum Outcome { REACHED = 0,
               NO_START = 3,
               NOT_STILL = 4,
               NO_REST_ON_THE_REAL_CLOCK = 5,
               KEY_NOT_TAKEN = 6,
               RESTED_ON_THE_PASS_CLOCK = 7 };

// A main-loop pass without its rest, so that the test sees the title still before any rest.
void pass_without_rest()
{
    poll_joystick();
    still_screen_pass_begins();
    state_dispatch();
    still_screen_pass_ends();
    platform::Message message;
    while (platform::peek_message(message, false) && platform::get_message(message)) platform::dispatch_message(message);
}

void start_on_the_title(const fs::path& folder)
{
    alarm(20);  // a rest that never ends is ended by the alarm's signal, which fails the test
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::link_game_data(folder);
    if (!platform::enter_native_folder(folder.string() + "/")) std::_Exit(NO_START);
    platform::set_program_folder(folder.string() + "/");
    if (!game_startup()) std::_Exit(NO_START);
    for (int pass = 0; pass < 100000 && !(game_state == STATE_TITLE && screen_still()); ++pass) pass_without_rest();
    if (!screen_still()) std::_Exit(NOT_STILL);
}

void a_key_ends_the_rest(const fs::path& folder)
{
    start_on_the_title(folder);
    if (!platform::idle_rest_available()) std::_Exit(NO_REST_ON_THE_REAL_CLOCK);
    // Pressed after the pass's last look at the events: only the rest can take it in.
    if (!platform::sdl::queue_key_event(VK_DOWN, true)) std::_Exit(KEY_NOT_TAKEN);
    if (!rest_while_screen_still(platform::time_get_time())) std::_Exit(NO_REST_ON_THE_REAL_CLOCK);
    if (platform::get_key_state(VK_DOWN) >= 0) std::_Exit(KEY_NOT_TAKEN);
    std::_Exit(REACHED);
}

void no_rest_on_the_pass_clock(const fs::path& folder)
{
    start_on_the_title(folder);
    const uint32_t stamp = last_frame_time;
    platform::real::use_pass_clock(platform::time_get_time() + 1000);
    if (platform::idle_rest_available() || rest_while_screen_still(platform::time_get_time()) || last_frame_time != stamp)
        std::_Exit(RESTED_ON_THE_PASS_CLOCK);
    std::_Exit(REACHED);
}

TEST(StillTitleRest, EndsWithAKeyPressAlreadyInTheKeyTable)
{
    const test_support::ScratchFolder folder("still-title");
    EXPECT_EXIT(a_key_ends_the_rest(folder.path()), ::testing::ExitedWithCode(REACHED), "");
}

// A recorded session's passes keep the schedule its replay plays again.
TEST(StillTitleRest, NeverOnThePassClockOfARecordedSession)
{
    const test_support::ScratchFolder folder("still-title");
    EXPECT_EXIT(no_rest_on_the_pass_clock(folder.path()), ::testing::ExitedWithCode(REACHED), "");
}

}  // namespace
