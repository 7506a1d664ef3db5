#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "harness_run.h"

namespace {

struct BadScript {
    const char* name;
    const char* script;
    const char* message;  // what standard error must say, "s.txt:LINE: ..."
};
void PrintTo(const BadScript& row, std::ostream* os) { *os << row.name; }

class ScriptError : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptError, ExitsWithStatus2AndNamesTheLine)
{
    const BadScript& c = GetParam();
    const auto r = harness::run(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    // Nothing is run, not even the lines before the bad one.
    EXPECT_FALSE(std::filesystem::exists(r.work / "before.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptError,
    ::testing::Values(
        BadScript{"UnknownCommand", "dump before.json\nfly 3\n", "s.txt:2: unknown command 'fly'"},
        BadScript{"NegativeWait", "dump before.json\nwait -5\n", "s.txt:2: wait must be 0 or more milliseconds"},
        BadScript{"WaitNotANumber", "wait 1s\n", "s.txt:1: wait must be 0 or more milliseconds"},
        BadScript{"StepZeroAfterComments", "\n# c\nstep 0\n", "s.txt:3: step must be 1 to 1000"},
        BadScript{"StepTooLong", "step 1001\n", "s.txt:1: step must be 1 to 1000"},
        BadScript{"UnknownKey", "dump before.json\ndown NoSuchKey\n", "s.txt:2: unknown key 'NoSuchKey'"},
        BadScript{"KeyMissing", "up\n", "s.txt:1: up takes one key"},
        BadScript{"JoystickButton7", "joy 7 down\n", "s.txt:1: joystick button must be 1 to 6"},
        BadScript{"JoystickNoDirection", "joy 1 sideways\n", "s.txt:1: joy takes a button and 'down' or 'up'"},
        BadScript{"StickOutOfRange", "stick 0 65536\n", "s.txt:1: stick axes must be 0 to 65535"},
        BadScript{"StickXOutOfRange", "stick 65536 0\n", "s.txt:1: stick axes must be 0 to 65535"},
        BadScript{"CloseWithArgument", "close now\n", "s.txt:1: close takes nothing after it"},
        BadScript{"ShotWithoutFile", "shot\n", "s.txt:1: shot needs a file name"},
        BadScript{"SeedNotANumber", "seed soon\n", "s.txt:1: seed takes one whole number"},
        BadScript{"SeedAfterTheFirstWait", "dump before.json\nwait 0\nseed 4\n", "s.txt:3: seed sets up the start and must come before the first wait"},
        BadScript{"NosoundAfterTheFirstWait", "wait 5\nnosound\n", "s.txt:2: nosound sets up the start"},
        BadScript{"NojoystickWithArgument", "nojoystick 1\n", "s.txt:1: nojoystick takes nothing after it"},
        BadScript{"SettingWithoutValue", "setting key_jump\n", "s.txt:1: setting takes a line of the settings file, NAME = VALUE"},
        BadScript{"SettingAfterTheFirstWait", "wait 0\nsetting music_volume = 50\n", "s.txt:2: setting sets up the start"},
        BadScript{"SettingTheGameCannotUse", "setting key_jump = NoSuchKey\ndump before.json\nwait 0\n", "s.txt:1: "},
        BadScript{"FinalWithoutFile", "final\n", "s.txt:1: final needs a file name"},
        BadScript{"VersionWithoutText", "version\n", "s.txt:1: version needs the version"},
        BadScript{"DataHashTooShort", "data 0123456789abcde stg/def.dat\n", "s.txt:1: data takes a hash of 16 hex digits"},
        BadScript{"DataHashNotHex", "data 0123456789abcdeg stg/def.dat\n", "s.txt:1: data takes a hash of 16 hex digits"},
        BadScript{"DataWithoutName", "data 0123456789abcdef\n", "s.txt:1: data takes a hash of 16 hex digits and a file name"},
        BadScript{"CheckAtPassZero", "check 0 0123456789abcdef -\n", "s.txt:1: check takes a pass (1 or more, or 'end')"},
        BadScript{"CheckAtANegativePass", "check -1 0123456789abcdef -\n", "s.txt:1: check takes a pass"},
        BadScript{"CheckBeyondTheLastPass", "check 4294967296 0123456789abcdef -\n", "s.txt:1: check takes a pass"},
        BadScript{"CheckFieldsNotWhole", "check 60 0123456789abcdef 12345\n", "s.txt:1: check takes a pass"},
        BadScript{"CheckFieldsUpperCase", "check 60 0123456789abcdef ABCD\n", "s.txt:1: check takes a pass"},
        BadScript{"CheckWithoutFields", "check 60 0123456789abcdef\n", "s.txt:1: check takes a pass"}),
    [](const auto& row) { return std::string(row.param.name); });

// A script that is no regular file (a FIFO, a device, a folder) is refused at once rather
// than read without end or waited on.
class HostileScript : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileScript, IsRefusedAtOnce)
{
    harness::Run r;
    const std::string what = GetParam();
    std::string script = (r.work / "s.txt").string();
    if (what == "fifo") {
        ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    }
    if (what == "folder") std::filesystem::create_directory(script);
    if (what == "device") script = "/dev/zero";
    const std::string command = "cd '" + r.work.string() + "' && timeout 20 '" PIPOLA_GAME_DIR "/pipola-headless' --data '" PIPOLA_GAME_DIR "' '" + script + "' > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(harness::read_text(r.work / "err.txt").find("cannot read the script " + script), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileScript, ::testing::Values("fifo", "folder", "device"),
                         [](const auto& row) { return std::string(row.param); });

TEST(HarnessCommandLine, UnknownOptionAndMissingScriptFailWithStatus1)
{
    auto r = harness::run("wait 0\n", "--fast");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("unknown option '--fast'"), std::string::npos) << r.errors;
    r = harness::run("", "--seed x");
    EXPECT_EQ(r.status, 1);
}

// --help answers on standard output with status 0: each option with its letter and value, in
// the table's order.
TEST(HarnessCommandLine, HelpNamesEachOptionInItsColumn)
{
    const auto r = harness::run("", "--help");
    EXPECT_EQ(r.status, 0) << r.errors;
    const std::string help = harness::read_text(r.work / "out.txt");
    EXPECT_EQ(help.rfind("Usage: pipola-headless [OPTION]... SCRIPT\n", 0), 0u) << help;
    std::size_t at = 0;
    for (const char* line : {"\n  -h, --help            show", "\n      --data DIR        the", "\n      --seed N          seed",
                             "\n      --nosound         run", "\n      --nojoystick      run", "\n      --stage FILE[:N]  start",
                             "\n      --progress FILE   keep", "\n      --audio FILE      write", "\n      --strict          refuse",
                             "\n      --write-recording FILE\n                        write"}) {
        const std::size_t found = help.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n"
                                            << help;
        if (found != std::string::npos) at = found;
    }
}

}  // namespace
