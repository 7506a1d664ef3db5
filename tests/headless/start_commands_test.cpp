// The script commands that set up the start as the command line's options do, and the state
// file written when the game closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/case_names.h"
#include "harness_run.h"

namespace {

struct StartCase {
    const char* name;
    const char* script_lines;  // before the first wait
    const char* options;  // the command line that must give the same game
};

void PrintTo(const StartCase& row, std::ostream* os) { *os << row.name; }

class StartCommand : public ::testing::TestWithParam<StartCase> {};

// On the title for a while, with the confirm key pressed so that play begins and uses the
// generator, the sound and the joystick.
const char* const SESSION = "wait 300\ndown Z\nwait 40\nup Z\nwait 3000\ndump state.json\n";

TEST_P(StartCommand, GivesTheSameGameAsTheOption)
{
    const StartCase& c = GetParam();
    const auto scripted = harness::run(std::string(c.script_lines) + SESSION);
    const auto optioned = harness::run(SESSION, c.options);
    ASSERT_EQ(scripted.status, 0) << scripted.errors;
    ASSERT_EQ(optioned.status, 0) << optioned.errors;
    const std::string a = harness::read_text(scripted.work / "state.json");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, harness::read_text(optioned.work / "state.json"));
}

INSTANTIATE_TEST_SUITE_P(Commands, StartCommand,
                         ::testing::Values(StartCase{"Seed", "seed 987654\n", "--seed 987654"},
                                           StartCase{"Nosound", "nosound\n", "--nosound"},
                                           StartCase{"Nojoystick", "nojoystick\n", "--nojoystick"}),
                         test_support::RowName());

TEST(StartCommand, SeedChangesTheGame)
{
    const auto one = harness::run(std::string("seed 1\n") + SESSION);
    const auto other = harness::run(std::string("seed 2\n") + SESSION);
    EXPECT_NE(harness::read_text(one.work / "state.json"), harness::read_text(other.work / "state.json"));
}

TEST(FinalDump, IsWrittenWhenTheGameClosesAndAtTheScriptsEnd)
{
    // Closed: the file holds the state after the shutdown, at the clock of the closing pass.
    auto r = harness::run("final end/state.json\nwait 100\nclose\nwait 50\ndump never.json\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string closed = harness::read_text(r.work / "end/state.json");
    EXPECT_NE(closed.find("\"time_ms\":100100"), std::string::npos) << closed.substr(0, 200);
    EXPECT_NE(closed.find("\"close midi\""), std::string::npos) << "the shutdown's music commands are in it";
    EXPECT_FALSE(std::filesystem::exists(r.work / "never.json"));

    // Still running when the script ends: the state of that moment.
    r = harness::run("final state.json\nwait 200\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string running = harness::read_text(r.work / "state.json");
    EXPECT_NE(running.find("\"time_ms\":100200"), std::string::npos);
    EXPECT_NE(running.find("\"game_state\":1"), std::string::npos);
}

}  // namespace
