#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/case_names.h"
#include "app/command_line.h"

namespace {

struct Parsed {
    CommandLineResult result;
    GameOptions options;
    std::string out;
    std::string err;
};

Parsed parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "pipola");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Parsed p;
    p.result = parse_command_line(static_cast<int>(args.size()), argv.data(), p.options, p.out, p.err);
    return p;
}

TEST(CommandLine, NoOptionsRunsTheGameAsBefore)
{
    const Parsed p = parse({});
    EXPECT_EQ(p.result, CommandLineResult::run);
    EXPECT_FALSE(p.options.fullscreen.has_value());
    EXPECT_FALSE(p.options.window_scale.has_value());
    EXPECT_FALSE(p.options.seed.has_value());
    EXPECT_TRUE(p.options.data_folder.empty() && p.options.stage.empty() && p.options.record.empty());
    EXPECT_FALSE(p.options.no_sound || p.options.no_joystick);
}

TEST(CommandLine, EveryOptionLandsInItsField)
{
    const Parsed p = parse({"--window", "--scale", "3", "--data=/games/p", "--stage", "def.dat:4", "--record", "r.txt",
                            "--seed=-12", "--nosound", "--nojoystick"});
    ASSERT_EQ(p.result, CommandLineResult::run) << p.err;
    EXPECT_EQ(p.options.fullscreen, false);
    EXPECT_EQ(p.options.window_scale, 3);
    EXPECT_EQ(p.options.data_folder, "/games/p");
    EXPECT_EQ(p.options.stage, "def.dat:4");
    EXPECT_EQ(p.options.record, "r.txt");
    EXPECT_EQ(p.options.seed, -12);
    EXPECT_TRUE(p.options.no_sound && p.options.no_joystick);
    // The last of --window and --fullscreen wins.
    EXPECT_EQ(parse({"--window", "--fullscreen"}).options.fullscreen, true);
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput)
{
    const Parsed help = parse({"--window", "--help"});
    EXPECT_EQ(help.result, CommandLineResult::exit_success);
    EXPECT_NE(help.out.find("--record FILE"), std::string::npos);
    EXPECT_TRUE(help.err.empty());
    const Parsed version = parse({"-V"});
    EXPECT_EQ(version.result, CommandLineResult::exit_success);
    EXPECT_EQ(version.out.rfind("pipola ", 0), 0u);
    EXPECT_GT(version.out.size(), std::string("pipola \n").size());
}

struct Mistake {
    const char* name;
    std::vector<std::string> args;
    const char* first_line;
};

void PrintTo(const Mistake& row, std::ostream* os) { *os << row.name; }

class CommandLineMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(CommandLineMistake, SaysWhatIsWrongInOneLineThenTheUsage)
{
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.result, CommandLineResult::exit_usage);
    EXPECT_EQ(p.err.substr(0, p.err.find('\n')), GetParam().first_line);
    EXPECT_NE(p.err.find("\nUsage: pipola"), std::string::npos);
    EXPECT_TRUE(p.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineMistake,
    ::testing::Values(Mistake{"UnknownLong", {"--fast"}, "pipola: unknown option '--fast'"},
                      Mistake{"UnknownShort", {"-q"}, "pipola: unknown option '-q'"},
                      Mistake{"MissingValue", {"--record"}, "pipola: option '--record' needs a value"},
                      Mistake{"ScaleZero", {"--scale", "0"}, "pipola: --scale needs a whole number from 1 to 8, not '0'"},
                      Mistake{"ScaleWord", {"--scale=big"}, "pipola: --scale needs a whole number from 1 to 8, not 'big'"},
                      Mistake{"SeedTooBig", {"--seed", "99999999999999999999"}, "pipola: --seed needs a whole number, not '99999999999999999999'"},
                      Mistake{"StrayArgument", {"def.dat"}, "pipola: unexpected argument 'def.dat'"},
                      Mistake{"ValueOnAFlag", {"--nosound=yes"}, "pipola: option '--nosound' takes no value"}),
    test_support::RowName());

}  // namespace
