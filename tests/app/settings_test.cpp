#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/case_names.h"
#include "core/settings.h"
#include "platform/key_names.h"

namespace {

const SettingsNames NAMES{platform::scancode_from_name, platform::pad_button_from_name, platform::scancode_name,
                          platform::pad_button_name};

int sc(const char* name) { return platform::scancode_from_name(name); }
int pad(const char* name) { return platform::pad_button_from_name(name); }

TEST(Settings, TheFileWrittenOnFirstStartReadsBackAsTheDefaults)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parse_settings(default_settings_text(), NAMES, problems);
    EXPECT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().message;
    const Settings d = default_settings(NAMES);
    EXPECT_EQ(s.keys, d.keys);
    EXPECT_EQ(s.pad_buttons, d.pad_buttons);
    EXPECT_TRUE(s.fullscreen && s.vsync);
    EXPECT_EQ(s.window_scale, 2);
    EXPECT_EQ(s.music_volume, 100);
    EXPECT_EQ(s.effects_volume, 100);
    // The defaults are the keys the game has always had, by their place on the keyboard.
    EXPECT_EQ(d.keys[CONTROL_JUMP], std::vector<int>{sc("X")});
    EXPECT_EQ(d.keys[CONTROL_BACK], std::vector<int>{sc("Escape")});
    EXPECT_EQ(d.pad_buttons[0], pad("a"));
    EXPECT_EQ(d.pad_buttons[5], pad("rightshoulder"));
}

// One line of a settings file and what it must give.
struct Line {
    const char* name;
    const char* text;
    void (*check)(const Settings&);
    const char* problem;  // nullptr: the line is good; else the start of the message
};

void PrintTo(const Line& row, std::ostream* os) { *os << row.name; }

class SettingsLine : public ::testing::TestWithParam<Line> {};

TEST_P(SettingsLine, AppliesOrIsReportedWithItsLineNumberAndTheDefaultKept)
{
    const Line& c = GetParam();
    std::vector<SettingsProblem> problems;
    // Two comment lines first, so the line number must be counted.
    const Settings s = parse_settings(std::string("# comment\n\n") + c.text + "\n", NAMES, problems);
    c.check(s);
    if (!c.problem) {
        EXPECT_TRUE(problems.empty()) << problems.front().message;
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(problems[0].message.rfind(c.problem, 0), 0u) << problems[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsLine,
    ::testing::Values(
        Line{"Window", "fullscreen = no", [](const Settings& s) { EXPECT_FALSE(s.fullscreen); }, nullptr},
        Line{"VsyncOffWithComment", "vsync=off   # tearing is fine", [](const Settings& s) { EXPECT_FALSE(s.vsync); }, nullptr},
        Line{"Scale", "window_scale = 4", [](const Settings& s) { EXPECT_EQ(s.window_scale, 4); }, nullptr},
        Line{"ScaleTooBig", "window_scale = 9", [](const Settings& s) { EXPECT_EQ(s.window_scale, 2); },
             "window_scale must be a whole number from 1 to 8, not '9'; using 2"},
        Line{"MusicVolume", "music_volume = 35", [](const Settings& s) { EXPECT_EQ(s.music_volume, 35); }, nullptr},
        Line{"EffectsVolumeNegative", "effects_volume = -1", [](const Settings& s) { EXPECT_EQ(s.effects_volume, 100); },
             "effects_volume must be a whole number from 0 to 100, not '-1'; using 100"},
        Line{"BoolWord", "fullscreen = maybe", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); },
             "fullscreen must be yes or no, not 'maybe'; using yes"},
        Line{"KeyCaseFolded", "KEY_JUMP = left shift", [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_JUMP], std::vector<int>{sc("Left Shift")}); }, nullptr},
        Line{"TwoKeys", "key_confirm = Z, Return",
             [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_CONFIRM], (std::vector<int>{sc("Z"), sc("Return")})); }, nullptr},
        Line{"UnknownKeyName", "key_dash = Hyper", [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_DASH], std::vector<int>{sc("C")}); },
             "key_dash: no key is called 'Hyper'; using C"},
        Line{"KeyTakenFromADefault", "key_jump = Z",
             [](const Settings& s) {
                 EXPECT_EQ(s.keys[CONTROL_JUMP], std::vector<int>{sc("Z")});
                 EXPECT_TRUE(s.keys[CONTROL_CONFIRM].empty()) << "Z now jumps only";
             },
             "key_confirm has no key left: key_jump took its default"},
        Line{"PadButton", "pad_button_2 = start", [](const Settings& s) { EXPECT_EQ(s.pad_buttons[1], pad("start")); }, nullptr},
        Line{"PadButtonUnknown", "pad_button_1 = trigger", [](const Settings& s) { EXPECT_EQ(s.pad_buttons[0], pad("a")); },
             "pad_button_1: no gamepad button is called 'trigger'; using a"},
        Line{"PadButtonSeven", "pad_button_7 = a", [](const Settings&) {}, "unknown setting 'pad_button_7'; ignored"},
        Line{"UnknownSetting", "gamma = 2", [](const Settings&) {}, "unknown setting 'gamma'; ignored"},
        Line{"NoEquals", "fullscreen", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }, "not a 'key = value' line"},
        Line{"Binary", "\x01\x7f\xff\xfe", [](const Settings&) {}, "not a 'key = value' line: '\?\?\?\?'"},
        Line{"FrameCounterHidden", "show_fps = no", [](const Settings& s) { EXPECT_FALSE(s.show_fps); }, nullptr},
        Line{"FrameCounterWord", "show_fps = sometimes", [](const Settings& s) { EXPECT_TRUE(s.show_fps); },
             "show_fps must be yes or no, not 'sometimes'; using yes"},
        // Each end of every range, and one past it.
        Line{"ScaleOne", "window_scale = 1", [](const Settings& s) { EXPECT_EQ(s.window_scale, 1); }, nullptr},
        Line{"ScaleEight", "window_scale = 8", [](const Settings& s) { EXPECT_EQ(s.window_scale, 8); }, nullptr},
        Line{"ScaleZero", "window_scale = 0", [](const Settings& s) { EXPECT_EQ(s.window_scale, 2); },
             "window_scale must be a whole number from 1 to 8, not '0'; using 2"},
        Line{"MusicSilent", "music_volume = 0", [](const Settings& s) { EXPECT_EQ(s.music_volume, 0); }, nullptr},
        Line{"EffectsFull", "effects_volume = 100", [](const Settings& s) { EXPECT_EQ(s.effects_volume, 100); }, nullptr},
        Line{"EffectsSilent", "effects_volume = 0",
             [](const Settings& s) {
                 EXPECT_EQ(s.effects_volume, 0);
                 EXPECT_EQ(s.music_volume, 100);
             },
             nullptr},
        Line{"MusicOverFull", "music_volume = 101", [](const Settings& s) { EXPECT_EQ(s.music_volume, 100); },
             "music_volume must be a whole number from 0 to 100, not '101'; using 100"},
        Line{"PadButtonSix", "pad_button_6 = start", [](const Settings& s) { EXPECT_EQ(s.pad_buttons[5], pad("start")); }, nullptr},
        Line{"PadButtonZero", "pad_button_0 = a", [](const Settings&) {}, "unknown setting 'pad_button_0'; ignored"},
        Line{"VsyncZero", "vsync = 0",
             [](const Settings& s) {
                 EXPECT_FALSE(s.vsync);
                 EXPECT_TRUE(s.fullscreen);
             },
             nullptr},
        Line{"FullscreenTrue", "fullscreen = TRUE", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }, nullptr},
        Line{"WindowOff", "fullscreen = off", [](const Settings& s) { EXPECT_FALSE(s.fullscreen); }, nullptr},
        // A '#' starts a comment only after a blank.
        Line{"HashInsideTheValue", "music_volume = 3#0", [](const Settings& s) { EXPECT_EQ(s.music_volume, 100); },
             "music_volume must be a whole number from 0 to 100, not '3#0'; using 100"},
        Line{"SemicolonComment", "; fullscreen = no", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }, nullptr},
        Line{"HashComment", "  # fullscreen = no", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }, nullptr},
        Line{"LastControl", "key_back = Q", [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_BACK], std::vector<int>{sc("Q")}); }, nullptr},
        Line{"FirstControl", "key_left = J", [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_LEFT], std::vector<int>{sc("J")}); }, nullptr},
        Line{"UnknownControl", "key_fly = F", [](const Settings&) {}, "unknown setting 'key_fly'; ignored"},
        Line{"KeyListWithAnEmptyName", "key_jump = X,", [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_JUMP], std::vector<int>{sc("X")}); },
             "key_jump: no key is called ''; using X"},
        Line{"SameKeyTwice", "key_jump = S, S", [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_JUMP], std::vector<int>{sc("S")}); }, nullptr},
        Line{"ValueOfFortyCharacters", "fullscreen = 0123456789012345678901234567890123456789", [](const Settings&) {},
             "fullscreen must be yes or no, not '0123456789012345678901234567890123456789'; using yes"},
        Line{"ValueOfFortyOneCharacters", "fullscreen = 0123456789012345678901234567890123456789x", [](const Settings&) {},
             "fullscreen must be yes or no, not '0123456789012345678901234567890123456789...'; using yes"},
        Line{"LongValueIsCut", "fullscreen = 0123456789012345678901234567890123456789xyz", [](const Settings&) {},
             "fullscreen must be yes or no, not '0123456789012345678901234567890123456789...'; using yes"}),
    test_support::RowName());

TEST(Settings, AKeyGivenTwiceKeepsTheFirstControlAndTheDefaultForTheSecond)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parse_settings("key_jump = Up\nkey_dash = Up\n", NAMES, problems);
    EXPECT_EQ(s.keys[CONTROL_JUMP], std::vector<int>{sc("Up")});
    EXPECT_EQ(s.keys[CONTROL_DASH], std::vector<int>{sc("C")});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(s.keys[CONTROL_UP].empty());
    EXPECT_EQ(problems[1].message.rfind("key_up has no key left", 0), 0u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].message, "key_dash: a key given is already key_jump; using C");
}

// Keys left at their defaults go by the keyboard's own mapping (the letter a key carries);
// only a control the player moved is bound to the places written.
TEST(Settings, OnlyControlsMovedFromTheirDefaultsAreBound)
{
    std::vector<SettingsProblem> problems;
    const Settings d = default_settings(NAMES);
    EXPECT_TRUE(changed_key_bindings(parse_settings(default_settings_text(), NAMES, problems), d).empty());
    const Settings moved = parse_settings("key_jump = S, W\n", NAMES, problems);
    const auto bindings = changed_key_bindings(moved, d);
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[0], std::make_pair(sc("S"), control_info(CONTROL_JUMP).vk));
    EXPECT_EQ(bindings[1], std::make_pair(sc("W"), control_info(CONTROL_JUMP).vk));
}

TEST(Settings, AByteOrderMarkIsSkippedSoTheFirstLineCounts)
{
    std::vector<SettingsProblem> problems;
    const Settings s = parse_settings("\xEF\xBB\xBF"
                                      "music_volume = 30\neffects_volume = 20\n",
                                      NAMES, problems);
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    EXPECT_EQ(s.music_volume, 30);
    EXPECT_EQ(s.effects_volume, 20);
    // Only at the very start: elsewhere the bytes are not part of a key.
    parse_settings("music_volume = 30\n\xEF\xBB\xBF"
                   "effects_volume = 20\n",
                   NAMES, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
}

// One setting given on two lines: the later one wins and is named as the winner.
struct Twice {
    const char* name;
    const char* text;
    void (*check)(const Settings&);
    int winning_line;
    const char* message;
};

void PrintTo(const Twice& row, std::ostream* os) { *os << row.name; }

class SettingGivenTwice : public ::testing::TestWithParam<Twice> {};

TEST_P(SettingGivenTwice, TheLaterLineWinsAndIsReported)
{
    const Twice& c = GetParam();
    std::vector<SettingsProblem> problems;
    const Settings s = parse_settings(c.text, NAMES, problems);
    c.check(s);
    ASSERT_EQ(problems.size(), 1u) << problems.front().message;
    EXPECT_EQ(problems[0].line, c.winning_line);
    EXPECT_EQ(problems[0].message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingGivenTwice,
    ::testing::Values(
        Twice{"Volume", "music_volume = 10\n# between\nmusic_volume = 70\n", [](const Settings& s) { EXPECT_EQ(s.music_volume, 70); }, 3,
              "music_volume is given twice: this line wins over line 1"},
        Twice{"Flag", "fullscreen = no\nfullscreen = yes\n", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }, 2,
              "fullscreen is given twice: this line wins over line 1"},
        Twice{"KeyCaseFolded", "key_jump = J\nKey_Jump = K\n",
              [](const Settings& s) { EXPECT_EQ(s.keys[CONTROL_JUMP], std::vector<int>{sc("K")}); }, 2,
              "key_jump is given twice: this line wins over line 1"},
        Twice{"PadButton", "pad_button_1 = x\npad_button_1 = start\n", [](const Settings& s) { EXPECT_EQ(s.pad_buttons[0], pad("start")); },
              2, "pad_button_1 is given twice: this line wins over line 1"},
        // The later line is bad: the earlier value stays, and only the bad line is reported.
        Twice{"LaterLineBad", "music_volume = 10\nmusic_volume = loud\n", [](const Settings& s) { EXPECT_EQ(s.music_volume, 10); }, 2,
              "music_volume must be a whole number from 0 to 100, not 'loud'; using 10"}),
    test_support::RowName());

TEST(SettingsText, ChangedSettingsRewriteOnlyTheirOwnLines)
{
    const std::string before =
        "\xEF\xBB\xBF# my own notes\n"
        "music_volume=80   # quieter at night\n"
        "colour_theme = dark\n"
        "music_volume = 90\n"
        "   key_jump   =  X # jump\n"
        "\n";
    std::vector<SettingsProblem> problems;
    Settings s = parse_settings(before, NAMES, problems);
    s.music_volume = 40;
    s.keys[CONTROL_JUMP] = {sc("J"), sc("K")};
    s.pad_buttons[2] = pad("start");
    s.show_fps = false;
    const std::string after = settings_text_with(before, s, NAMES);
    EXPECT_EQ(after.substr(0, after.find("fullscreen")),
              "\xEF\xBB\xBF# my own notes\n"
              "music_volume=80   # quieter at night\n"
              "colour_theme = dark\n"
              "music_volume = 40\n"
              "   key_jump   =  J, K # jump\n"
              "\n");
    // Settings without a line are added at the end, and the text reads back as the settings.
    EXPECT_NE(after.find("\npad_button_3 = start\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\nshow_fps = no\n"), std::string::npos) << after;
    problems.clear();
    const Settings again = parse_settings(after, NAMES, problems);
    EXPECT_EQ(again.music_volume, 40);
    EXPECT_EQ(again.keys, s.keys);
    EXPECT_EQ(again.pad_buttons, s.pad_buttons);
    EXPECT_FALSE(again.show_fps);
    // Written again with nothing changed, it stays the same.
    EXPECT_EQ(settings_text_with(after, again, NAMES), after);
}

TEST(SettingsText, TheDefaultFileWithTheDefaultsIsUnchanged)
{
    EXPECT_EQ(settings_text_with(default_settings_text(), default_settings(NAMES), NAMES), default_settings_text());
}

TEST(Settings, EveryBadLineOfAFileOfGarbageIsReportedOnce)
{
    std::vector<SettingsProblem> problems;
    std::string garbage;
    for (int i = 0; i < 50; ++i) garbage += "@@ garbage " + std::to_string(i) + "\r\n";
    const Settings s = parse_settings(garbage, NAMES, problems);
    EXPECT_EQ(problems.size(), 50u);
    EXPECT_EQ(problems.back().line, 50);
    EXPECT_EQ(s.keys, default_settings(NAMES).keys);
}

}  // namespace
