// The options screen played through the harness: opened from the title, driven by keys and
// the gamepad, every row changed and read back from the state file.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../support/case_names.h"
#include "core/game_state.h"
#include "harness_run.h"

namespace {

std::string press(const std::string& key, int times = 1)
{
    std::string s;
    for (int i = 0; i < times; ++i) s += "down " + key + "\nwait 30\nup " + key + "\nwait 30\n";
    return s;
}

std::string pad(const std::string& button) { return "joy " + button + " down\nwait 30\njoy " + button + " up\nwait 30\n"; }

// On the title (start-up and the loading are over), then the options screen.
const std::string ON_TITLE = "wait 2000\n";
const std::string OPEN = ON_TITLE + press("F1");

struct Seen {
    int game_state = -1;
    int row = -1;
    int waiting = -1;
    int fps_shown = -1;
    int menu_cursor_y = -1;
    std::string message;
    std::vector<std::string> values;
    std::string sounds;
    std::string json;
};

int number_after(const std::string& json, const std::string& key)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\":(-?\\d+)"))) return -1000;
    return std::stoi(m[1]);
}

// The state file with its line breaks and indents taken out.
std::string one_line(const std::string& json) { return std::regex_replace(json, std::regex("\n *"), ""); }

Seen read_state(const std::string& text)
{
    const std::string json = one_line(text);
    Seen s;
    s.json = json;
    s.game_state = number_after(json, "game_state");
    s.menu_cursor_y = number_after(json, "menu_cursor_y");
    std::smatch m;
    if (std::regex_search(json, m, std::regex("\"options\":\\{\"row\":(\\d+),\"waiting\":(\\d+),\"message\":\"([^\"]*)\",\"fps_counter_shown\":(\\d+)"))) {
        s.row = std::stoi(m[1]);
        s.waiting = std::stoi(m[2]);
        s.message = m[3];
        s.fps_shown = std::stoi(m[4]);
    }
    if (std::regex_search(json, m, std::regex("\"values\":\\[\"(.*?)\"\\]"))) {
        const std::string all = m[1];
        for (std::size_t at = 0;;) {
            const std::size_t next = all.find("\",\"", at);
            s.values.push_back(all.substr(at, next - at));
            if (next == std::string::npos) break;
            at = next + 3;
        }
    }
    if (std::regex_search(json, m, std::regex("\"sounds\":\\[([^\\]]*)\\]"))) s.sounds = m[1];
    return s;
}

struct OptionsCase {
    const char* name;
    std::string script;  // ends where the state is dumped
    void (*check)(const Seen&);
};

void PrintTo(const OptionsCase& row, std::ostream* os) { *os << row.name; }

class OptionsScreen : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsScreen, DoesWhatThePlayerAsked)
{
    const OptionsCase& c = GetParam();
    const auto r = harness::run(c.script + "dump state.json\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Seen seen = read_state(harness::read_text(r.work / "state.json"));
    c.check(seen);
}

constexpr int TITLE = 1;
constexpr int OPTIONS = 6;
constexpr int ROW_JUMP = 5;
constexpr int ROW_DASH = 6;
constexpr int ROW_PAD_JUMP = 10;
constexpr int ROW_PAD_DASH = 13;
constexpr int ROW_MUSIC = 16;
constexpr int ROW_EFFECTS = 17;
constexpr int ROW_DISPLAY = 18;
constexpr int ROW_SCALE = 19;
constexpr int ROW_FPS = 20;
constexpr int ROW_RESET = 21;
constexpr int ROW_BACK = 22;

INSTANTIATE_TEST_SUITE_P(
    Rows, OptionsScreen,
    ::testing::Values(
        OptionsCase{"TitleWithoutF1ShowsNoValues", ON_TITLE,
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, TITLE);
                        EXPECT_TRUE(s.values.empty());
                        EXPECT_EQ(s.fps_shown, 1);
                    }},
        OptionsCase{"F1OpensOnTheFirstRowWithTheDefaults", OPEN,
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, OPTIONS);
                        EXPECT_EQ(s.row, 0);
                        ASSERT_EQ(s.values.size(), 23u);
                        EXPECT_EQ(s.values[0], "LEFT");
                        EXPECT_EQ(s.values[ROW_JUMP], "X");
                        EXPECT_EQ(s.values[9], "ESCAPE");
                        EXPECT_EQ(s.values[ROW_PAD_JUMP], "A");
                        EXPECT_EQ(s.values[15], "RIGHTSHOULDER");
                        EXPECT_EQ(s.values[ROW_SCALE], "x2 (1280 x 960)");
                        EXPECT_EQ(s.values[ROW_FPS], "SHOWN");
                    }},
        OptionsCase{"EscapeGoesBackToTheTitleAsItWas", ON_TITLE + press("Down") + press("F1") + press("Down", 3) + press("Escape"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, TITLE);
                        EXPECT_EQ(s.menu_cursor_y, 250) << "the title's cursor stayed on continue";
                    }},
        OptionsCase{"ReopensOnTheFirstRow", OPEN + press("Down", 3) + press("Escape") + press("F1"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, OPTIONS);
                        EXPECT_EQ(s.row, 0);
                    }},
        OptionsCase{"OpensAndClosesWithTheirSounds", OPEN + press("Escape"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, TITLE);
                        EXPECT_EQ(s.sounds, "\"play yaa\",\"play boko\"");
                    }},
        OptionsCase{"PadBackOpensAndCloses", ON_TITLE + pad("back") + press("Down") + pad("back"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, TITLE);
                        EXPECT_EQ(s.row, 1);
                    }},
        OptionsCase{"PadBackOpens", ON_TITLE + pad("back"), [](const Seen& s) { EXPECT_EQ(s.game_state, OPTIONS); }},
        OptionsCase{"DownStopsAtTheLastRowAndUpAtTheFirst", OPEN + press("Down", 30) + "dump mid.json\n" + press("Up", 30),
                    [](const Seen& s) { EXPECT_EQ(s.row, 0); }},
        OptionsCase{"DownReachesBack", OPEN + press("Down", 30), [](const Seen& s) { EXPECT_EQ(s.row, ROW_BACK); }},
        OptionsCase{"HeldDownRepeatsAfterADelay", OPEN + "down Down\nwait 390\ndump held.json\nwait 520\nup Down\nwait 30\n",
                    [](const Seen& s) {
                        // The press, then one step each 80 ms from 400 ms on: 400, 480, 560, 640, 720, 800, 880.
                        EXPECT_EQ(s.row, 8);
                    }},
        OptionsCase{"HeldDownWaitsForTheDelay", OPEN + "down Down\nwait 390\n", [](const Seen& s) { EXPECT_EQ(s.row, 1); }},
        OptionsCase{"AKeyIsAskedForAndTaken", OPEN + press("Down", ROW_JUMP) + press("Z") + press("J"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.waiting, 0);
                        EXPECT_EQ(s.values[ROW_JUMP], "J");
                        EXPECT_EQ(s.message, "JUMP: J");
                    }},
        OptionsCase{"TheScreenWaitsForTheKey", OPEN + press("Down", ROW_JUMP) + press("Z"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.waiting, 1);
                        EXPECT_EQ(s.values[ROW_JUMP], "PRESS A KEY...");
                        EXPECT_EQ(s.message, "PRESS THE NEW KEY FOR JUMP (ESC: KEEP IT)");
                    }},
        OptionsCase{"AKeyAnotherControlUsesIsSwapped", OPEN + press("Down", ROW_JUMP) + press("Z") + press("C"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.values[ROW_JUMP], "C");
                        EXPECT_EQ(s.values[ROW_DASH], "X");
                        EXPECT_EQ(s.message, "JUMP: C; DASH TOOK X (SWAPPED)");
                    }},
        OptionsCase{"EscapeKeepsTheKeyAndStaysOnTheScreen", OPEN + press("Down", ROW_JUMP) + press("Z") + press("Escape"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, OPTIONS);
                        EXPECT_EQ(s.waiting, 0);
                        EXPECT_EQ(s.values[ROW_JUMP], "X");
                        EXPECT_EQ(s.message, "JUMP KEEPS X");
                    }},
        OptionsCase{"F1KeepsTheKeyToo", OPEN + press("Down", ROW_JUMP) + press("Z") + press("F1"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, OPTIONS);
                        EXPECT_EQ(s.waiting, 0);
                        EXPECT_EQ(s.message, "JUMP KEEPS X");
                    }},
        OptionsCase{"APadButtonIsTakenAndSwapped", OPEN + press("Down", ROW_PAD_JUMP) + press("Z") + pad("4"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.waiting, 0);
                        EXPECT_EQ(s.values[ROW_PAD_JUMP], "Y");
                        EXPECT_EQ(s.values[ROW_PAD_DASH], "A");
                        EXPECT_EQ(s.message, "PAD: JUMP: Y; DASH TOOK A (SWAPPED)");
                    }},
        OptionsCase{"PadBackKeepsTheButton", OPEN + press("Down", ROW_PAD_JUMP) + press("Z") + pad("back"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, OPTIONS);
                        EXPECT_EQ(s.waiting, 0);
                        EXPECT_EQ(s.values[ROW_PAD_JUMP], "A");
                    }},
        OptionsCase{"TheHeldConfirmButtonIsNotTaken", OPEN + press("Down", ROW_PAD_JUMP) + "joy 2 down\nwait 30\ndown Z\nwait 30\nup Z\nwait 30\n",
                    [](const Seen& s) {
                        EXPECT_EQ(s.waiting, 2);
                        EXPECT_EQ(s.values[ROW_PAD_JUMP], "PRESS A BUTTON...");
                    }},
        OptionsCase{"MusicVolumeStepsDownAndStopsAtZero", OPEN + press("Down", ROW_MUSIC) + press("Left", 12),
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_MUSIC].substr(s.values[ROW_MUSIC].size() - 2), " 0"); }},
        OptionsCase{"MusicVolumeStepsUpAndStopsAtTheTop", OPEN + press("Down", ROW_MUSIC) + press("Left", 2) + press("Right", 4),
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_MUSIC].substr(s.values[ROW_MUSIC].size() - 4), " 100"); }},
        OptionsCase{"EffectsVolumeIsHeardAtOnce", OPEN + press("Down", ROW_EFFECTS) + "dump before.json\n" + press("Left"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.values[ROW_EFFECTS].substr(s.values[ROW_EFFECTS].size() - 3), " 90");
                        EXPECT_NE(s.sounds.find("play coin"), std::string::npos) << s.sounds;
                    }},
        OptionsCase{"ConfirmOnAVolumeWrapsFromTheTopToSilence", OPEN + press("Down", ROW_EFFECTS) + press("Z"),
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_EFFECTS].substr(s.values[ROW_EFFECTS].size() - 2), " 0"); }},
        // Let go, a left or a right acts once however long the screen then waits.
        OptionsCase{"ALeftLetGoActsOnce", OPEN + press("Down", ROW_EFFECTS) + press("Left") + "wait 1000\n",
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_EFFECTS].substr(s.values[ROW_EFFECTS].size() - 3), " 90"); }},
        OptionsCase{"ARightLetGoActsOnce", OPEN + press("Down", ROW_SCALE) + press("Right") + "wait 1000\n",
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_SCALE], "x3 (1920 x 1440)"); }},
        // Held, they act at once and again once the delay is over (not yet at the repeat pace).
        OptionsCase{"HeldLeftRepeatsAfterTheDelay", OPEN + press("Down", ROW_EFFECTS) + "down Left\nwait 450\nup Left\nwait 30\n",
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_EFFECTS].substr(s.values[ROW_EFFECTS].size() - 3), " 80"); }},
        OptionsCase{"HeldRightRepeatsAfterTheDelay", OPEN + press("Down", ROW_SCALE) + "down Right\nwait 450\nup Right\nwait 30\n",
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_SCALE], "x4 (2560 x 1920)"); }},
        OptionsCase{"DisplaySwitches", OPEN + press("Down", ROW_DISPLAY) + press("Right"),
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_DISPLAY], "WINDOW"); }},
        OptionsCase{"ScaleStopsAtEight", OPEN + press("Down", ROW_SCALE) + press("Right", 8),
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_SCALE], "x8 (5120 x 3840)"); }},
        OptionsCase{"ScaleStopsAtOne", OPEN + press("Down", ROW_SCALE) + press("Left", 3),
                    [](const Seen& s) { EXPECT_EQ(s.values[ROW_SCALE], "x1 (640 x 480)"); }},
        OptionsCase{"FrameCounterHidden", OPEN + press("Down", ROW_FPS) + press("Z"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.values[ROW_FPS], "HIDDEN");
                        EXPECT_EQ(s.fps_shown, 0);
                    }},
        OptionsCase{"ResetBringsEveryDefaultBack",
                    OPEN + press("Down", ROW_JUMP) + press("Z") + press("C") + press("Down", ROW_FPS - ROW_JUMP) + press("Z") +
                        press("Down") + press("Z"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.row, ROW_RESET);
                        EXPECT_EQ(s.values[ROW_JUMP], "X");
                        EXPECT_EQ(s.values[ROW_DASH], "C");
                        EXPECT_EQ(s.fps_shown, 1);
                        EXPECT_EQ(s.message, "EVERY OPTION IS BACK AT ITS DEFAULT");
                    }},
        // With the gamepad alone: the stick moves the cursor, button 2 confirms, Back leaves.
        OptionsCase{"PadAlone",
                    ON_TITLE + pad("back") + "stick 32767 65535\nwait 30\nstick 32767 32767\nwait 30\n" +
                        "stick 32767 65535\nwait 30\nstick 32767 32767\nwait 30\n" + pad("2"),
                    [](const Seen& s) {
                        EXPECT_EQ(s.game_state, OPTIONS);
                        EXPECT_EQ(s.row, 2);
                        EXPECT_EQ(s.waiting, 1) << "button 2 chose the row";
                    }},
        OptionsCase{"PadAloneChangesAValue",
                    ON_TITLE + pad("back") + "stick 32767 0\nwait 30\nstick 32767 32767\nwait 30\nstick 32767 65535\nwait 1800\n" +
                        "stick 32767 32767\nwait 30\nstick 0 32767\nwait 30\nstick 32767 32767\nwait 30\n",
                    [](const Seen& s) {
                        // Up at the first row does nothing; held down, the stick moves one row at
                        // once and one each 80 ms from 400 ms on (1 + 17 rows in 1.8 s); left
                        // then makes the window smaller.
                        EXPECT_EQ(s.row, ROW_SCALE);
                        EXPECT_EQ(s.values[ROW_SCALE], "x1 (640 x 480)");
                    }},
        OptionsCase{"BackGoesToTheTitle", OPEN + press("Down", 30) + press("Z"),
                    [](const Seen& s) { EXPECT_EQ(s.game_state, TITLE); }}),
    test_support::RowName());

// The screen draws a new picture only once more than MENU_PERIOD_MS milliseconds have passed
// since the last, as the title does, however many passes the machine runs.
TEST(OptionsScreenPace, DrawsOnceMoreThanTheMenuPeriodHasPassed)
{
    std::string script = OPEN + "wait 500\n";
    for (int i = 0; i < 20; ++i) script += "dump at" + std::to_string(i) + ".json\nwait 1\n";
    const auto r = harness::run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<int> frames;
    for (int i = 0; i < 20; ++i) {
        const int at = number_after(one_line(harness::read_text(r.work / ("at" + std::to_string(i) + ".json"))), "last_frame_time");
        if (frames.empty() || frames.back() != at) frames.push_back(at);
    }
    ASSERT_GE(frames.size(), 2u);
    ASSERT_LE(frames.size(), 3u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], static_cast<int>(MENU_PERIOD_MS) + 1);
}

// A script names the game's own keys, as a recording writes what the game saw: after the screen
// gave the jump to J, the game's jump key X still jumps in a script (a recording of that session
// holds "down X" where the player pressed J), and J, which the game never reads, does nothing.
TEST(OptionsScreenInPlay, ScriptsPressTheGamesOwnKeysWhateverTheBindings)
{
    const std::string change_jump = OPEN + press("Down", ROW_JUMP) + press("Z") + press("J") + press("Escape");
    const std::string start_and_hold = "down Z\nwait 40\nup Z\nwait 3000\ndump ground.json\ndown %\nwait 150\ndump air.json\n";
    auto y_of = [](const std::string& text) {
        const std::string json = one_line(text);
        std::smatch m;
        EXPECT_TRUE(std::regex_search(json, m, std::regex("\"players\":\\[\\{[^}]*?\"y\":(-?\\d+)")));
        return std::stoi(m[1]);
    };
    for (const char* key : {"X", "J"}) {
        std::string script = change_jump + start_and_hold;
        script.replace(script.find('%'), 1, key);
        const auto r = harness::run(script);
        ASSERT_EQ(r.status, 0) << r.errors;
        const int ground = y_of(harness::read_text(r.work / "ground.json"));
        const int air = y_of(harness::read_text(r.work / "air.json"));
        if (std::string(key) == "X")
            EXPECT_LT(air, ground - 10) << "X, the game's jump key, jumps";
        else
            EXPECT_EQ(air, ground) << "J is no key of the game's";
    }
}

}  // namespace
