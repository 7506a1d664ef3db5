#include <gtest/gtest.h>

#include "../support/case_names.h"
#include "platform/key_bindings.h"
#include "platform/keyboard.h"

namespace {

// SDL's scancodes for the keys below (USB usage numbers).
constexpr int SC_Z = 29;
constexpr int SC_W = 26;
constexpr int SC_UP = 82;
constexpr int SC_LSHIFT = 225;

struct KeyCase {
    const char* name;
    int scancode;
    int unbound_vk;  // what the key gives by its own name
    int expected;
};

void PrintTo(const KeyCase& row, std::ostream* os) { *os << row.name; }

class KeyAfterBindings : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override
    {
        // Jump on Left Shift and on Up, confirm on the key at Z's place.
        platform::set_key_bindings({{SC_LSHIFT, 'X'}, {SC_UP, 'X'}, {SC_Z, 'Z'}});
    }
    void TearDown() override { platform::set_key_bindings({}); }
};

TEST_P(KeyAfterBindings, GivesTheBoundCodeOrTheKeysOwnUnlessThatCodeIsBound)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(platform::key_after_bindings(c.scancode, c.unbound_vk), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAfterBindings,
    ::testing::Values(KeyCase{"BoundKey", SC_LSHIFT, 0xA0, 'X'},
                      KeyCase{"TwoKeysOneControl", SC_UP, platform::VK_UP, 'X'},
                      // On a French layout the key at Z's place says W: it confirms all the same...
                      KeyCase{"PlaceNotLetter", SC_Z, 'W', 'Z'},
                      // ...and the key that says Z (at W's place) does not give Z as well.
                      KeyCase{"LetterOfABoundCode", SC_W, 'Z', 0},
                      KeyCase{"UnboundKeyKeepsItsName", 30, '1', '1'},
                      KeyCase{"OutOfRange", 9999, 'Q', 'Q'}),
    test_support::RowName());

TEST(KeyBindings, AnEmptyListLetsEveryKeyGoByItsName)
{
    platform::set_key_bindings({{SC_Z, 'Z'}});
    platform::set_key_bindings({});
    EXPECT_EQ(platform::bound_virtual_key(SC_Z), -1);
    EXPECT_FALSE(platform::virtual_key_is_bound('Z'));
    EXPECT_EQ(platform::key_after_bindings(SC_W, 'Z'), 'Z');
}

// A key held while its binding changes ends as the key it began as; a press (not the repeats of
// a held key) is the latest press until it is taken.
TEST(KeyEvents, AReleaseEndsTheKeyThePressBeganAndPressesAreTakenOnce)
{
    platform::set_key_bindings({});
    while (platform::take_pressed_scancode() >= 0) {
    }
    EXPECT_EQ(platform::key_event_vk(SC_Z, 'Z', true), 'Z');
    EXPECT_EQ(platform::take_pressed_scancode(), SC_Z);
    EXPECT_EQ(platform::take_pressed_scancode(), -1) << "taken once";
    platform::set_key_bindings({{SC_Z, 'X'}});
    EXPECT_EQ(platform::key_event_vk(SC_Z, 'Z', true), 'Z') << "a repeat of the held key";
    EXPECT_EQ(platform::take_pressed_scancode(), -1) << "a repeat is no new press";
    EXPECT_EQ(platform::key_event_vk(SC_Z, 'Z', false), 'Z') << "the release ends what the press began";
    EXPECT_EQ(platform::key_event_vk(SC_Z, 'Z', true), 'X') << "the next press goes by the new binding";
    EXPECT_EQ(platform::key_event_vk(SC_W, 'W', true), 'W');
    EXPECT_EQ(platform::take_pressed_scancode(), SC_W) << "the latest press";
    EXPECT_EQ(platform::key_event_vk(SC_Z, 'Z', false), 'X');
    EXPECT_EQ(platform::key_event_vk(SC_W, 'W', false), 'W');
    platform::set_key_bindings({});
}

}  // namespace
