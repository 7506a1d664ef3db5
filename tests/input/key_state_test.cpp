// Edge states per virtual key, the stick thresholds and the joystick's failure rules.
#include <gtest/gtest.h>

#include "../support/case_names.h"
#include "input/bindings.h"
#include "input/joystick.h"
#include "input/key_results.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"
#include "platform/headless/headless_control.h"
#include "platform/keyboard.h"

namespace {

// Before the first reading the stick is centred: without a joystick no reading ever comes,
// and the stick keeps this. (Each test runs in a process of its own under CTest, and this
// one comes first in the program.)
TEST(InputAtStartUp, TheStickIsCentred)
{
    EXPECT_EQ(joy_dir_x, 0);
    EXPECT_EQ(joy_dir_y, 0);
}

class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::reset();
        mark_all_keys_held();  // as at start-up
        joystick_init();
        poll_joystick();
    }
    static void key(int vk, bool down) { platform::keyboard_set(vk, down); }
    static void button(int n, bool down)
    {
        platform::headless::set_joystick_button(n, down);
        poll_joystick();
    }
};

TEST_F(Input, KeyHeldThroughStartUpIsNeverAFreshPress)
{
    key('X', true);
    EXPECT_EQ(key_state('X', JOY_NONE), 1);
    EXPECT_EQ(key_state('X', JOY_NONE), 1);
    key('X', false);
    EXPECT_EQ(key_state('X', JOY_NONE), 20);
    EXPECT_EQ(key_state('X', JOY_NONE), 0);
    key('X', true);
    EXPECT_EQ(key_state('X', JOY_NONE), 11);
}

TEST_F(Input, SecondQueryOfAPassSeesTheEdgeTaken)
{
    key('Z', false);
    key_state('Z', JOY_NONE);  // seen up once
    key('Z', true);
    EXPECT_EQ(key_state('Z', JOY_NONE), 11);
    EXPECT_EQ(key_state('Z', JOY_NONE), 1);
    key('Z', false);
    EXPECT_EQ(key_state('Z', JOY_NONE), 20);
    EXPECT_EQ(key_state('Z', JOY_NONE), 0);
}

TEST_F(Input, JoystickButtonCountsForEachKeyItIsPairedWith)
{
    key_state(' ', 3);
    key_state('A', 3);  // both seen up
    button(3, true);
    EXPECT_EQ(key_state(' ', 3), 11);
    EXPECT_EQ(binding_state(BIND_A), 11);
    // The same key asked without the button is up again, and the edge belongs to the key.
    EXPECT_EQ(key_state(' ', JOY_NONE), 20);
    button(3, false);
    EXPECT_EQ(binding_state(BIND_A), 20);
}

TEST_F(Input, BindingsPairTheirKeysAndButtons)
{
    const int keys[] = {'X', 'C', 'Z', 'A'};
    const int buttons[] = {1, 4, 2, 3};
    for (int b = 0; b < BINDING_COUNT; ++b) {
        EXPECT_EQ(key_bindings[b].key, keys[b]);
        EXPECT_EQ(key_bindings[b].joy_code, buttons[b]);
        binding_state(b);
        button(buttons[b], true);
        EXPECT_EQ(binding_state(b), 11) << b;
        button(buttons[b], false);
        EXPECT_EQ(binding_state(b), 20) << b;
    }
}

TEST_F(Input, CodesOutsideTheJoystickRangeAndKeysOutside0To255ReadAsNothing)
{
    for (int n = 1; n <= 6; ++n) platform::headless::set_joystick_button(n, true);
    platform::headless::set_joystick_axes(0, 0);
    poll_joystick();
    key_state('Q', JOY_NONE);
    for (const int code : {0, 7, 19, 24, JOY_NONE, 1000}) EXPECT_EQ(key_state('Q', code), 0) << code;
    EXPECT_EQ(key_state(256, 1), 0);
    EXPECT_EQ(key_state(-1, 1), 0);
    EXPECT_EQ(dir_held(19), 0);
    EXPECT_EQ(dir_held(24), 0);
}

struct KeyCodeCase {
    const char* name;
    int key;
    bool read;
};
void PrintTo(const KeyCodeCase& row, std::ostream* os) { *os << row.name; }

class KeyCodes : public Input, public ::testing::WithParamInterface<KeyCodeCase> {};

// A key code is an index into 256 held flags: both ends are keys, one past either is none.
TEST_P(KeyCodes, OnlyCodes0To255AreKeys)
{
    const KeyCodeCase& c = GetParam();
    key(c.key, true);
    key_state(c.key, JOY_NONE);  // held since start-up: seen down, not fresh
    key(c.key, false);
    EXPECT_EQ(key_state(c.key, JOY_NONE), c.read ? 20 : 0);
    key(c.key, true);
    EXPECT_EQ(key_state(c.key, JOY_NONE), c.read ? 11 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, KeyCodes,
                         ::testing::Values(KeyCodeCase{"below_0", -1, false}, KeyCodeCase{"code_0", 0, true},
                                           KeyCodeCase{"code_255", 255, true}, KeyCodeCase{"code_256", 256, false}),
                         test_support::RowName());

struct StickCase {
    uint32_t x, y;
    int dir_x, dir_y;
};
void PrintTo(const StickCase& row, std::ostream* os) { *os << "x " << row.x << " y " << row.y; }

class StickThresholds : public Input, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickThresholds, CountHalfWayFromRest)
{
    const StickCase& c = GetParam();
    platform::headless::set_joystick_axes(c.x, c.y);
    poll_joystick();
    EXPECT_EQ(joy_dir_x, c.dir_x);
    EXPECT_EQ(joy_dir_y, c.dir_y);
    EXPECT_EQ(dir_held(DIR_LEFT), c.dir_x == -1 ? 1 : 0);
    EXPECT_EQ(dir_held(DIR_RIGHT), c.dir_x == 1 ? 1 : 0);
    EXPECT_EQ(dir_held(DIR_UP), c.dir_y == -1 ? 1 : 0);
    EXPECT_EQ(dir_held(DIR_DOWN), c.dir_y == 1 ? 1 : 0);
    // dir_held keeps no state: asking again gives the same.
    EXPECT_EQ(dir_held(DIR_DOWN), c.dir_y == 1 ? 1 : 0);
}

// Rest is 32767: left at 16383 and below, right at 49150 and above.
INSTANTIATE_TEST_SUITE_P(Table, StickThresholds,
                         ::testing::Values(StickCase{32767, 32767, 0, 0}, StickCase{16383, 32767, -1, 0},
                                           StickCase{16384, 32767, 0, 0}, StickCase{49150, 32767, 1, 0},
                                           StickCase{49149, 32767, 0, 0}, StickCase{32767, 0, 0, -1},
                                           StickCase{32767, 65535, 0, 1}, StickCase{0, 65535, -1, 1}));

TEST_F(Input, StickDirectionsActAsKeysToo)
{
    key_state(VK_DOWN, DIR_DOWN);
    platform::headless::set_joystick_axes(32767, 65535);
    poll_joystick();
    EXPECT_EQ(key_state(VK_DOWN, DIR_DOWN), 11);
    key(VK_RIGHT, true);
    EXPECT_EQ(dir_held(DIR_RIGHT), 1);
}

TEST_F(Input, ALostJoystickLetsGoOfItsButtonsButKeepsItsStick)
{
    platform::headless::set_joystick_axes(0, 32767);
    platform::headless::set_joystick_button(2, true);
    poll_joystick();
    ASSERT_EQ(joy_dir_x, -1);
    ASSERT_EQ(joy_buttons[1], 1);
    platform::headless::set_joystick_present(false);
    poll_joystick();
    EXPECT_EQ(joy_dir_x, -1);
    EXPECT_EQ(joy_buttons[1], 0);
}

TEST_F(Input, WithoutAJoystickTheRestIsZeroAndNothingIsPushed)
{
    platform::headless::set_joystick_present(false);
    joy_dir_x = joy_dir_y = 0;
    joystick_init();
    EXPECT_EQ(joy_rest_x, 0);
    EXPECT_EQ(joy_rest_y, 0);
    poll_joystick();
    EXPECT_EQ(joy_dir_x, 0);
    EXPECT_EQ(joy_dir_y, 0);
}

TEST_F(Input, APadPluggedInAfterStartUpRestsWhereItIsFirstRead)
{
    platform::headless::set_joystick_present(false);
    joy_dir_x = joy_dir_y = 0;
    joystick_init();
    platform::headless::set_joystick_present(true);
    platform::headless::set_joystick_axes(32767, 32767);
    poll_joystick();
    EXPECT_EQ(joy_dir_x, 0);
    EXPECT_EQ(joy_dir_y, 0);
    platform::headless::set_joystick_axes(65535, 32767);
    poll_joystick();
    EXPECT_EQ(joy_dir_x, 1);
}

// A pad present at start-up rests where it was then: a first reading that is already pushed
// counts as pushed.
TEST_F(Input, APadPresentAtStartUpKeepsItsRestingPosition)
{
    platform::headless::set_joystick_present(false);
    joystick_init();
    platform::headless::set_joystick_present(true);
    platform::headless::set_joystick_axes(32767, 32767);
    joystick_init();
    platform::headless::set_joystick_axes(65535, 0);
    poll_joystick();
    EXPECT_EQ(joy_dir_x, 1);
    EXPECT_EQ(joy_dir_y, -1);
}

struct EdgeCase {
    const char* name;
    int key;
    int joy_code;
    bool seen_down;  // what the key's last query saw
    bool key_down;  // the keyboard now
    int button_down;  // a joystick button down now (1..6), 0 for none
    bool waiting;
};
void PrintTo(const EdgeCase& row, std::ostream* os) { *os << row.name; }

class EdgeWaiting : public Input, public ::testing::WithParamInterface<EdgeCase> {};

// The test a screen makes before the loop rests: it must say exactly what the next query would
// report, and leave the edge for that query.
TEST_P(EdgeWaiting, SaysWhetherTheNextQueryReportsAnEdgeAndTakesNone)
{
    const EdgeCase& c = GetParam();
    key(c.key, c.seen_down);
    key_state(c.key, JOY_NONE);
    key(c.key, c.key_down);
    if (c.button_down != 0) button(c.button_down, true);
    EXPECT_EQ(key_edge_waiting(c.key, c.joy_code), c.waiting);
    EXPECT_EQ(key_edge_waiting(c.key, c.joy_code), c.waiting) << "asking takes no edge";
    const int result = key_state(c.key, c.joy_code);
    EXPECT_EQ(key_pressed(result) || key_released(result), c.waiting) << "the next query reports the edge, got " << result;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeWaiting,
    ::testing::Values(EdgeCase{"UpAndSeenUp", 'Z', JOY_NONE, false, false, 0, false},
                      EdgeCase{"PressedSinceSeenUp", 'Z', JOY_NONE, false, true, 0, true},
                      EdgeCase{"ReleasedSinceSeenDown", 'Z', JOY_NONE, true, false, 0, true},
                      EdgeCase{"HeldAndSeenDown", 'Z', JOY_NONE, true, true, 0, false},
                      EdgeCase{"ItsButtonPressedSinceSeenUp", 'Z', 2, false, false, 2, true},
                      EdgeCase{"ItsButtonHeldAfterTheKeyWasSeenDown", 'Z', 2, true, false, 2, false},
                      EdgeCase{"AnotherKeysButtonPressed", 'Z', 2, false, false, 3, false},
                      EdgeCase{"Code255Pressed", 255, JOY_NONE, false, true, 0, true},
                      EdgeCase{"Code256WithItsButtonPressed", 256, 2, false, false, 2, false},
                      EdgeCase{"CodeBelow0WithItsButtonPressed", -1, 2, false, false, 2, false}),
    test_support::RowName());

}  // namespace
