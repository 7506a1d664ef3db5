// Giving a control a key or a game button a controller button: what the others keep.
#include <gtest/gtest.h>

#include <vector>

#include "../support/case_names.h"
#include "platform/key_names.h"
#include "shell/options.h"

namespace {

int sc(const char* name) { return platform::scancode_from_name(name); }

struct Give {
    const char* name;
    int control;
    const char* key;
    int swapped_with;  // -1: nobody
    std::vector<const char*> control_keys_after;
    int other;
    std::vector<const char*> other_keys_after;
};

void PrintTo(const Give& row, std::ostream* os) { *os << row.name; }

std::vector<int> scancodes(const std::vector<const char*>& names)
{
    std::vector<int> out;
    for (const char* n : names) out.push_back(sc(n));
    return out;
}

class GiveControlKey : public ::testing::TestWithParam<Give> {};

TEST_P(GiveControlKey, TakesTheKeyAndSwapsWithTheControlThatHadIt)
{
    const Give& c = GetParam();
    Settings s = default_settings(platform_settings_names());
    s.keys[CONTROL_DASH] = {sc("C"), sc("V")};  // a control with two keys
    EXPECT_EQ(give_control_key(s, c.control, sc(c.key)), c.swapped_with);
    EXPECT_EQ(s.keys[static_cast<std::size_t>(c.control)], scancodes(c.control_keys_after));
    EXPECT_EQ(s.keys[static_cast<std::size_t>(c.other)], scancodes(c.other_keys_after));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GiveControlKey,
    ::testing::Values(Give{"FreeKey", CONTROL_JUMP, "J", -1, {"J"}, CONTROL_DASH, {"C", "V"}},
                      Give{"KeyOfAnother", CONTROL_JUMP, "Z", CONTROL_CONFIRM, {"Z"}, CONTROL_CONFIRM, {"X"}},
                      Give{"OneOfTwoKeysOfAnother", CONTROL_JUMP, "V", CONTROL_DASH, {"V"}, CONTROL_DASH, {"C", "X"}},
                      Give{"BothKeysGoToTheOther", CONTROL_DASH, "X", CONTROL_JUMP, {"X"}, CONTROL_JUMP, {"C", "V"}},
                      Give{"OneOfItsOwnKeys", CONTROL_DASH, "V", -1, {"V"}, CONTROL_JUMP, {"X"}},
                      Give{"ItsOnlyKey", CONTROL_JUMP, "X", -1, {"X"}, CONTROL_DASH, {"C", "V"}}),
    test_support::RowName());

TEST(GivePadButton, SwapsWithTheGameButtonThatHadIt)
{
    Settings s = default_settings(platform_settings_names());
    const int y = platform::pad_button_from_name("y");
    const int a = platform::pad_button_from_name("a");
    const int start = platform::pad_button_from_name("start");
    EXPECT_EQ(give_pad_button(s, 0, y), 3);
    EXPECT_EQ(s.pad_buttons[0], y);
    EXPECT_EQ(s.pad_buttons[3], a);
    EXPECT_EQ(give_pad_button(s, 5, start), -1);
    EXPECT_EQ(s.pad_buttons[5], start);
    EXPECT_EQ(give_pad_button(s, 5, start), -1) << "already its button";
    EXPECT_EQ(s.pad_buttons[4], platform::pad_button_from_name("leftshoulder"));
}

}  // namespace
