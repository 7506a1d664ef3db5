#include <gtest/gtest.h>

#include <string>

#include "app/session_script.h"
#include "dump/script.h"
#include "platform/keyboard.h"

namespace {

struct Recording {
    std::string text;
    SessionScript script{[](void* self, const std::string& t) { static_cast<Recording*>(self)->text += t; }, this};
};

// The lines after the script's header (from "wait 0" on).
std::string body(const std::string& text) { return text.substr(text.find("wait 0\n") + 7); }

TEST(SessionScript, StartsWithTheSeedAndTheDevicesTheGameFound)
{
    Recording r;
    SessionStart start;
    start.seed = 1700000000;
    start.sound = false;
    start.joystick_rest = {30000, 33000, 0};
    start.f10_held = true;
    start.stage = "def.dat:3";
    start.final_dump = "s.txt.replay.json";
    r.script.start(start);
    EXPECT_NE(r.text.find("\nseed 1700000000\nnosound\nstick 30000 33000\ndown F10\nstage def.dat:3\nfinal s.txt.replay.json\nwait 0\n"),
              std::string::npos)
        << r.text;

    Recording absent;
    start = SessionStart{};
    start.joystick = false;
    absent.script.start(start);
    EXPECT_NE(absent.text.find("\nseed 0\nnojoystick\nwait 0\n"), std::string::npos) << absent.text;
}

TEST(SessionScript, PassesAtAnEvenPaceAreOneWaitAndAChangeOfPaceIsAStep)
{
    Recording r;
    r.script.start({});
    PassInput idle;
    idle.joystick_read = true;
    const std::uint32_t times[] = {100000, 100001, 100002, 100003, 100006, 100009, 100010};
    for (std::uint32_t t : times) {
        r.script.pass(t, idle);
        r.script.pass_end(t);
    }
    r.script.finish();
    // Three passes a millisecond apart, then the step of 3 for the pass at 100003 and the one
    // after it, then 1 again; the last pass closes the game.
    EXPECT_EQ(body(r.text), "wait 3\nstep 3\nwait 6\nstep 1\nwait 2\n# the game closed here\n");
}

TEST(SessionScript, ASleepInsidePassIsPartOfItsWait)
{
    Recording r;
    r.script.start({});
    PassInput idle;
    idle.joystick_read = true;
    r.script.pass(100000, idle);
    r.script.pass_end(100000);
    r.script.pass(100001, idle);
    r.script.pass_end(100501);  // slept 500 ms
    r.script.pass(100502, idle);
    r.script.pass_end(100502);
    r.script.finish();
    EXPECT_EQ(body(r.text), "wait 503\n# the game closed here\n");
}

TEST(SessionScript, InputChangesComeJustBeforeThePassThatSawThem)
{
    Recording r;
    r.script.start({});
    PassInput in;
    in.joystick_read = true;
    r.script.pass(100000, in);
    r.script.pass_end(100000);
    in.keys['Z'] = true;
    in.keys[platform::VK_SHIFT] = true;  // never asked for by the game: not written
    in.joystick.buttons = 0b000101;
    in.joystick.x = 0;
    r.script.pass(100001, in);
    r.script.pass_end(100001);
    // The joystick stops answering: its buttons go, the stick stays.
    in.joystick_read = false;
    in.keys['Z'] = false;
    in.close = true;
    r.script.pass(100003, in);
    r.script.pass_end(100003);
    r.script.finish();
    EXPECT_EQ(body(r.text),
              "wait 1\n"
              "down Z\nstick 0 32767\njoy 1 down\njoy 3 down\n"
              "step 2\nwait 2\n"
              "up Z\njoy 1 up\njoy 3 up\nclose\n"
              "wait 2\n# the game closed here\n");
}

// Each of the six buttons is written when it goes down and when it comes up, alone (the
// others staying up) and as the last change among others.
class SessionScriptJoystickButton : public ::testing::TestWithParam<int> {};

TEST_P(SessionScriptJoystickButton, IsWrittenDownAndUp)
{
    const int button = GetParam();
    Recording r;
    r.script.start({});
    PassInput in;
    in.joystick_read = true;
    in.joystick.x = 32767;
    in.joystick.y = 32767;
    r.script.pass(100000, in);
    in.joystick.buttons = 1u << (button - 1);
    r.script.pass(100001, in);
    in.joystick.buttons = 0;
    r.script.pass(100002, in);
    r.script.finish();
    const std::string n = std::to_string(button);
    EXPECT_EQ(body(r.text), "wait 1\njoy " + n + " down\nwait 1\njoy " + n + " up\nwait 1\n# the game closed here\n");
}

INSTANTIATE_TEST_SUITE_P(Buttons, SessionScriptJoystickButton, ::testing::Range(1, 7));

// The controller's Back button (it opens the options screen) is written by its own name; the
// other controller buttons reach the game as buttons 1 to 6 only.
TEST(SessionScript, TheBackButtonIsWrittenDownAndUp)
{
    Recording r;
    r.script.start({});
    PassInput in;
    in.joystick_read = true;
    r.script.pass(100000, in);
    in.joystick.pad_buttons = 1u << 4;
    r.script.pass(100001, in);
    in.joystick.pad_buttons = 1u << 6;  // start: nothing for the game
    r.script.pass(100002, in);
    r.script.finish();
    EXPECT_EQ(body(r.text), "wait 1\njoy back down\nwait 1\njoy back up\nwait 1\n# the game closed here\n");
}

// Passes without anything new are written out at least once a second of the clock, so a
// recording cut off at any moment holds all but its last second; a change goes out at once.
TEST(SessionScript, TheTimeWithoutChangesIsWrittenEverySecond)
{
    Recording r;
    r.script.start({});
    const std::size_t header = r.text.size();
    PassInput idle;
    idle.joystick_read = true;
    std::uint32_t t = 100000;
    for (; t < 100000 + SessionScript::FLUSH_EVERY_MS; ++t) {
        r.script.pass(t, idle);
        r.script.pass_end(t);
    }
    EXPECT_EQ(r.text.size(), header) << "nothing new before the first second is over";
    r.script.pass(t, idle);  // a second after the first pass
    EXPECT_EQ(r.text.substr(header), "wait 1000\n");
    r.script.pass_end(t);
    for (++t; t < 100000 + 2 * SessionScript::FLUSH_EVERY_MS - 1; ++t) {
        r.script.pass(t, idle);
        r.script.pass_end(t);
    }
    EXPECT_EQ(r.text.substr(header), "wait 1000\n");
    PassInput key = idle;
    key.keys['X'] = true;
    r.script.pass(t, key);
    EXPECT_EQ(r.text.substr(header), "wait 1000\nwait 999\ndown X\n");
}

TEST(SessionScript, KeyNamesAreTheHarnesssOwn)
{
    EXPECT_STREQ(script::key_name(platform::VK_ESCAPE), "Escape");
    EXPECT_STREQ(script::key_name('7'), "7");
    EXPECT_STREQ(script::key_name('Q'), "Q");
    EXPECT_EQ(script::key_name(platform::VK_SHIFT), nullptr);
    EXPECT_EQ(script::key_name(0x60), nullptr);
    // The options screen's keys, each accepted by the harness's scripts.
    EXPECT_STREQ(script::key_name(platform::VK_F1), "F1");
    EXPECT_STREQ(script::key_name(platform::VK_F12), "F12");
    EXPECT_STREQ(script::key_name(platform::VK_TAB), "Tab");
    EXPECT_STREQ(script::key_name(platform::VK_BACK), "Backspace");
    EXPECT_EQ(script::key_name(platform::VK_F12 + 1), nullptr);
    // What a recording names a key, its replay reads as that key.
    for (int vk = 0; vk < 256; ++vk) {
        if (const char* name = script::key_name(vk)) {
            EXPECT_EQ(script::key_code(name), vk) << name;
        }
    }
}

}  // namespace
