// Giving a control a key or a game button a controller button: what the others keep.
#include <gtest/gtest.h>

#include <vector>

#include "../support/case_names.h"
#include "core/game_state.h"
#include "platform/headless/headless_control.h"
#include "platform/joystick.h"
#include "platform/key_bindings.h"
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
                      Give{"ItsOnlyKey", CONTROL_JUMP, "X", -1, {"X"}, CONTROL_DASH, {"C", "V"}},
                      Give{"KeyOfTheFirstControl", CONTROL_JUMP, "Left", CONTROL_LEFT, {"Left"}, CONTROL_LEFT, {"X"}},
                      Give{"KeyOfTheLastControl", CONTROL_JUMP, "Escape", CONTROL_BACK, {"Escape"}, CONTROL_BACK, {"X"}}),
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

// A change takes effect in the game at once: the keys, the gamepad's buttons, the window and
// the frame counter; and it is handed to the saver.
Settings saved;
int saves = 0;
bool keep(const Settings& s)
{
    saved = s;
    ++saves;
    return saves != 3;  // the third save fails
}

TEST(OptionsChange, TakesEffectAtOnceAndIsKept)
{
    platform::headless::reset();
    const Settings defaults = default_settings(platform_settings_names());
    options_begin(defaults, defaults, keep);
    EXPECT_EQ(fps_counter_shown, 1);
    saves = 0;

    Settings s = defaults;
    give_control_key(s, CONTROL_JUMP, sc("J"));
    s.pad_buttons[0] = platform::pad_button_from_name("start");
    s.fullscreen = false;
    s.window_scale = 3;
    s.show_fps = false;
    EXPECT_TRUE(options_change(s));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saved.keys, s.keys);
    EXPECT_EQ(options_settings().window_scale, 3);
    EXPECT_EQ(platform::bound_virtual_key(sc("J")), 'X');
    EXPECT_EQ(fps_counter_shown, 0);
    bool fullscreen = true;
    int scale = 0;
    platform::headless::window_mode(fullscreen, scale);
    EXPECT_FALSE(fullscreen);
    EXPECT_EQ(scale, 3);
    // The controller's start button now gives game button 1.
    platform::headless::set_pad_button(platform::pad_button_from_name("start"), true);
    platform::JoystickState j;
    ASSERT_TRUE(platform::joystick_read(j));
    EXPECT_EQ(j.buttons, 1u);
    platform::headless::set_pad_button(platform::pad_button_from_name("start"), false);

    // Back to the defaults: nothing is bound, the window mode asked for again.
    EXPECT_TRUE(options_change(defaults));
    EXPECT_EQ(platform::bound_virtual_key(sc("J")), -1);
    platform::headless::window_mode(fullscreen, scale);
    EXPECT_TRUE(fullscreen);
    EXPECT_EQ(scale, 2);
    // A save that fails is said, and the change holds all the same.
    s = defaults;
    s.music_volume = 40;
    EXPECT_FALSE(options_change(s));
    EXPECT_EQ(options_settings().music_volume, 40);
    options_begin(defaults, defaults, nullptr);
    platform::headless::reset();
}

}  // namespace
