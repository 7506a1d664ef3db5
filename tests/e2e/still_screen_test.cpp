// A menu showing the same picture lets the loop rest until input comes. The test says when a
// screen is still, and the rest must leave the game as a loop that never rested would: every
// change at the same millisecond, the key presses answered on the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../support/case_names.h"
#include "core/game_state.h"
#include "core/menu_state.h"
#include "game_session.h"
#include "graphics/display.h"
#include "input/joystick.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "player_hands.h"
#include "shell/options_screen.h"
#include "shell/still_screen.h"

namespace {

namespace hl = platform::headless;

constexpr uint32_t STICK_REST = 32767;
constexpr uint32_t STICK_DOWN = 65535;
constexpr int PAD_BACK = 4;  // the controller's Back button, by SDL's number

enum class Screen { title,
                    stage_select,
                    options };

struct StillCase {
    const char* name;
    Screen screen;
    void (*change)(e2e::GameSession&);  // after the screen has settled
    bool still;
};
void PrintTo(const StillCase& row, std::ostream* os) { *os << row.name; }

void nothing(e2e::GameSession&) {}
void press_down(e2e::GameSession& s) { s.key(VK_DOWN, true); }
void press_up(e2e::GameSession& s) { s.key(VK_UP, true); }
void press_left(e2e::GameSession& s) { s.key(VK_LEFT, true); }
void press_right(e2e::GameSession& s) { s.key(VK_RIGHT, true); }
void press_confirm(e2e::GameSession& s) { s.key('Z', true); }
void press_escape(e2e::GameSession& s) { s.key(VK_ESCAPE, true); }
void press_f1(e2e::GameSession& s) { s.key(VK_F1, true); }
void press_jump(e2e::GameSession& s) { s.key('X', true); }
// Held through frames, a key has no edge left; its release has one.
void hold_down(e2e::GameSession& s)
{
    s.key(VK_DOWN, true);
    s.run_ms(40);
}
void release_held_down(e2e::GameSession& s)
{
    hold_down(s);
    s.key(VK_DOWN, false);
}
// The pad as the pass's own poll saw it before the change: the rest polls it again.
void push_stick_down(e2e::GameSession&)
{
    hl::set_joystick_axes(STICK_REST, STICK_DOWN);
    poll_joystick();
}
void press_pad_confirm(e2e::GameSession&)
{
    hl::set_joystick_button(2, true);
    poll_joystick();
}
void press_pad_back(e2e::GameSession&)
{
    hl::set_pad_button(PAD_BACK, true);
    poll_joystick();
}
// One frame with Down held: the cursor moves, and the picture with it.
void move_the_cursor(e2e::GameSession& s)
{
    s.key(VK_DOWN, true);
    s.run_ms(10);
}
void start_quitting(e2e::GameSession&) { quit_requested = 1; }
void show_a_new_picture(e2e::GameSession&) { ++new_pictures_presented; }
void move_the_frame_clock(e2e::GameSession&) { last_frame_time += 9; }
void leave_the_menus(e2e::GameSession&) { game_state = STATE_ENDING; }
// Held right repeats on its own clock.
void hold_right(e2e::GameSession& s)
{
    s.key(VK_RIGHT, true);
    s.run_ms(40);
}
// The first row's confirm asks for a key.
void ask_for_a_key(e2e::GameSession& s) { s.tap('Z'); }

class StillScreen : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillScreen, OnlyWhenTheNextFramesWouldChangeNothingButTheClock)
{
    const StillCase& c = GetParam();
    e2e::GameSession session;
    if (c.screen == Screen::stage_select) session.choose_stage_select();
    if (c.screen == Screen::options) session.tap(VK_F1);
    session.run_ms(50);
    const int32_t state = game_state;
    ASSERT_EQ(state, c.screen == Screen::title ? STATE_TITLE : c.screen == Screen::stage_select ? STATE_STAGE_SELECT
                                                                                                : STATE_OPTIONS);
    ASSERT_TRUE(screen_still()) << "a screen left alone settles";
    c.change(session);
    EXPECT_EQ(screen_still(), c.still);
    game_state = state;
    quit_requested = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StillScreen,
    ::testing::Values(StillCase{"TitleLeftAlone", Screen::title, nothing, true},
                      StillCase{"TitleDown", Screen::title, press_down, false},
                      StillCase{"TitleUp", Screen::title, press_up, false},
                      StillCase{"TitleConfirm", Screen::title, press_confirm, false},
                      StillCase{"TitleF1", Screen::title, press_f1, false},
                      StillCase{"TitleStickDown", Screen::title, push_stick_down, false},
                      StillCase{"TitlePadConfirm", Screen::title, press_pad_confirm, false},
                      StillCase{"TitlePadBack", Screen::title, press_pad_back, false},
                      StillCase{"TitleDownHeld", Screen::title, hold_down, true},
                      StillCase{"TitleDownReleased", Screen::title, release_held_down, false},
                      // keys the title does not read
                      StillCase{"TitleEscape", Screen::title, press_escape, true},
                      StillCase{"TitleLeft", Screen::title, press_left, true},
                      StillCase{"TitleJump", Screen::title, press_jump, true},
                      StillCase{"TitleQuitting", Screen::title, start_quitting, false},
                      StillCase{"TitleNewPicture", Screen::title, show_a_new_picture, false},
                      StillCase{"TitleFrameThatMovedTheCursor", Screen::title, move_the_cursor, false},
                      StillCase{"TitleFrameClockMoved", Screen::title, move_the_frame_clock, false},
                      StillCase{"NotAMenu", Screen::title, leave_the_menus, false},
                      StillCase{"StageSelectLeftAlone", Screen::stage_select, nothing, true},
                      StillCase{"StageSelectEscape", Screen::stage_select, press_escape, false},
                      StillCase{"StageSelectDown", Screen::stage_select, press_down, false},
                      StillCase{"StageSelectUp", Screen::stage_select, press_up, false},
                      StillCase{"StageSelectConfirm", Screen::stage_select, press_confirm, false},
                      StillCase{"StageSelectF1", Screen::stage_select, press_f1, true},
                      StillCase{"StageSelectRight", Screen::stage_select, press_right, true},
                      StillCase{"OptionsLeftAlone", Screen::options, nothing, true},
                      StillCase{"OptionsLeft", Screen::options, press_left, false},
                      StillCase{"OptionsRight", Screen::options, press_right, false},
                      StillCase{"OptionsUp", Screen::options, press_up, false},
                      StillCase{"OptionsDown", Screen::options, press_down, false},
                      StillCase{"OptionsConfirm", Screen::options, press_confirm, false},
                      StillCase{"OptionsEscape", Screen::options, press_escape, false},
                      StillCase{"OptionsF1", Screen::options, press_f1, false},
                      StillCase{"OptionsJump", Screen::options, press_jump, true},
                      StillCase{"OptionsRightHeldRepeats", Screen::options, hold_right, false},
                      StillCase{"OptionsAskingForAKey", Screen::options, ask_for_a_key, false}),
    test_support::RowName());

// ---- The rest itself.

std::vector<uint32_t> rests_asked;
uint32_t woken_after = 0;  // how long a played rest lasts
void note_rest(uint32_t due)
{
    rests_asked.push_back(due);
    hl::advance_time(woken_after);
}

struct RestCase {
    const char* name;
    bool rests_available;
    void (*change)(e2e::GameSession&);
    uint32_t woken_after;
    bool rested;
    uint32_t stamp_moved;  // how far the frame clock moves
};
void PrintTo(const RestCase& row, std::ostream* os) { *os << row.name; }

class StillScreenRest : public ::testing::TestWithParam<RestCase> {};

// After the pass of a frame that stamped the clock, on the still title.
TEST_P(StillScreenRest, RestsUntilInputOrTheBoundThenPutsTheFrameClockOnItsGrid)
{
    const RestCase& c = GetParam();
    e2e::GameSession session;
    session.set_step(1);
    session.run_until([] { return last_frame_time == platform::time_get_time() - 1; }, 20);
    ASSERT_TRUE(screen_still());
    c.change(session);
    rests_asked.clear();
    woken_after = c.woken_after;
    hl::play_rests(c.rests_available ? note_rest : nullptr);
    const uint32_t after = platform::time_get_time();
    const uint32_t stamp = last_frame_time;
    EXPECT_EQ(rest_while_screen_still(after), c.rested);
    hl::play_rests(nullptr);
    EXPECT_EQ(rests_asked, c.rested ? std::vector<uint32_t>{after + STILL_SCREEN_REST_MS} : std::vector<uint32_t>{});
    EXPECT_EQ(last_frame_time, stamp + c.stamp_moved);
}

// The stick pushed after the pass's own poll: no event of it is left to wake the rest.
void push_stick_unpolled(e2e::GameSession&) { hl::set_joystick_axes(STICK_REST, STICK_DOWN); }

INSTANTIATE_TEST_SUITE_P(Table, StillScreenRest,
                         ::testing::Values(RestCase{"WokenAtOnce", true, nothing, 0, true, 0},
                                           RestCase{"WokenBeforeTheNextFrame", true, nothing, 7, true, 0},
                                           RestCase{"WokenWhenTheNextFrameIsDue", true, nothing, 8, true, 0},
                                           RestCase{"WokenAfterOneFrame", true, nothing, 9, true, 9},
                                           RestCase{"WokenByTheBound", true, nothing, STILL_SCREEN_REST_MS, true, 495},
                                           RestCase{"NoRestOnThisPlatform", false, nothing, 0, false, 0},
                                           RestCase{"KeyWaiting", true, press_down, 0, false, 0},
                                           RestCase{"StickPushedSinceThePassPolledIt", true, push_stick_unpolled, 0, false, 0}),
                         test_support::RowName());

// ---- The loop with its rests played, against a loop that runs a pass every millisecond.

struct Input {
    uint32_t at;  // ms after the title
    int vk;  // 0: the stick
    bool down;
};

// Title, options, title, stage select, title: presses and holds with long still stretches.
const std::vector<Input> MENU_HANDS = {
    {300, VK_DOWN, true},
    {380, VK_DOWN, false},
    {1500, VK_DOWN, true},
    {1563, VK_DOWN, false},
    {2201, VK_UP, true},
    {2900, VK_UP, false},
    {3500, VK_F1, true},
    {3550, VK_F1, false},
    {4204, VK_DOWN, true},
    {5000, VK_DOWN, false},
    {5600, VK_RIGHT, true},
    {5652, VK_RIGHT, false},
    {6400, VK_ESCAPE, true},
    {6450, VK_ESCAPE, false},
    {7000, VK_DOWN, true},
    {7050, VK_DOWN, false},
    {7200, 'X', true},  // a key the title does not read
    {7251, 'X', false},
    {8000, 'Z', true},
    {8050, 'Z', false},
    {9000, VK_DOWN, true},
    {9040, VK_DOWN, false},
    {10000, VK_ESCAPE, true},
    {10040, VK_ESCAPE, false},
    {11000, 0, true},
    {11100, 0, false},
    {11500, VK_UP, true},
    {11507, VK_UP, false},
};
constexpr uint32_t PLAYED_MS = 12500;

uint32_t hands_start = 0;
size_t next_input = 0;

void put_input_due(uint32_t now)
{
    while (next_input < MENU_HANDS.size() && hands_start + MENU_HANDS[next_input].at <= now) {
        const Input& in = MENU_HANDS[next_input++];
        if (in.vk == 0)
            hl::set_joystick_axes(STICK_REST, in.down ? STICK_DOWN : STICK_REST);
        else
            hl::set_key(in.vk, in.down);
    }
}

// A rest as the real one ends: at the due millisecond, or at the next input.
void rest_until(uint32_t due)
{
    const uint32_t now = platform::time_get_time();
    const int32_t left = static_cast<int32_t>(due - now);
    if (left <= 0 || left > 60000) return;
    uint32_t until = due;
    if (next_input < MENU_HANDS.size()) until = std::min(until, hands_start + MENU_HANDS[next_input].at);
    if (static_cast<int32_t>(until - now) > 0) hl::set_time(until);
    put_input_due(platform::time_get_time());
}

template <typename T>
void mix(uint64_t& h, const T& value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

// What the menus keep that a frame can change, but the frame clock.
uint64_t menu_state_hash(size_t sounds, uint32_t pictures)
{
    uint64_t h = 14695981039346656037ull;
    mix(h, game_state);
    mix(h, menu_cursor_x);
    mix(h, menu_cursor_y);
    mix(h, quit_requested);
    mix(h, key_held);
    mix(h, pictures);
    mix(h, sounds);
    // The options screen keeps its row from one session to the next: it counts while shown.
    if (game_state == STATE_OPTIONS) {
        mix(h, options_row());
        mix(h, options_waiting());
        for (const char* m = options_message(); *m; ++m) mix(h, *m);
    }
    return h;
}

struct PlayedMenus {
    std::vector<std::pair<uint32_t, uint64_t>> states;  // each new state, with its clock
    std::vector<std::string> sounds;
    int passes = 0;
};

PlayedMenus play(bool resting)
{
    e2e::clear_world();
    e2e::GameSession session;
    session.clear_heard();
    hands_start = platform::time_get_time();
    const uint32_t pictures_before = new_pictures_presented;
    next_input = 0;
    hl::play_rests(resting ? rest_until : nullptr);
    // Spinning, a pass every millisecond; resting, the pass's own rest moves the clock, and a
    // pass that did not rest is followed by one in the next millisecond.
    session.set_step(resting ? 0 : 1);
    PlayedMenus run;
    while (platform::time_get_time() - hands_start < PLAYED_MS) {
        const uint32_t now = platform::time_get_time();
        put_input_due(now);
        if (!session.pass()) break;
        if (resting && platform::time_get_time() == now) hl::advance_time(1);
        ++run.passes;
        const uint64_t h = menu_state_hash(session.sounds().size(), new_pictures_presented - pictures_before);
        if (run.states.empty() || run.states.back().second != h) run.states.emplace_back(now, h);
    }
    hl::play_rests(nullptr);
    run.sounds = session.sounds();
    return run;
}

TEST(StillScreenLoop, ChangesNothingAndAnswersEveryKeyOnTheFrameOfALoopThatNeverRested)
{
    const PlayedMenus spinning = play(false);
    const PlayedMenus resting = play(true);
    ASSERT_GT(spinning.states.size(), 30u) << "the menus should have answered the keys";
    EXPECT_EQ(resting.sounds, spinning.sounds);
    for (size_t i = 0; i < std::min(spinning.states.size(), resting.states.size()); ++i) {
        ASSERT_EQ(resting.states[i].first, spinning.states[i].first) << "change " << i << " came at another time";
        ASSERT_EQ(resting.states[i].second, spinning.states[i].second) << "change " << i << " differs";
    }
    EXPECT_EQ(resting.states.size(), spinning.states.size());
    // And it rested: at most 70 passes a second, where a rest until each frame makes 111.
    EXPECT_LE(resting.passes, static_cast<int>(70 * PLAYED_MS / 1000)) << resting.passes << " passes";
}

}  // namespace
