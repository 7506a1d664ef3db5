#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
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
    // The text column starts after 24 characters; an option that fills them goes on the next
    // line's text, a longer one would start a line of its own.
    EXPECT_NE(help.out.find("\n      --stage FILE[:N]  start playing at once at stage N (default 1) of the stage\n"
                            "                        file FILE in the stage folder\n"),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("\n  -h, --help            show this help and exit\n"), std::string::npos) << help.out;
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
                      Mistake{"ValueOnAFlag", {"--nosound=yes"}, "pipola: option '--nosound' takes no value"},
                      Mistake{"ScaleOnePastTheTop", {"--scale", "9"}, "pipola: --scale needs a whole number from 1 to 8, not '9'"},
                      Mistake{"SeedOnePastTheTop", {"--seed", "9223372036854775808"}, "pipola: --seed needs a whole number, not '9223372036854775808'"},
                      Mistake{"SeedOnePastTheBottom", {"--seed=-9223372036854775809"}, "pipola: --seed needs a whole number, not '-9223372036854775809'"},
                      Mistake{"EmptyRecord", {"--record", ""}, "pipola: option '--record' needs a value, not an empty word"},
                      Mistake{"EmptyReplay", {"--replay="}, "pipola: option '--replay' needs a value, not an empty word"},
                      Mistake{"ReplayWithRecord", {"--replay", "a.txt", "--record", "b.txt"}, "pipola: --replay plays the recording's own start: it takes no --record, --stage or --seed"},
                      Mistake{"ReplayWithStage", {"--stage", "def.dat", "--replay", "a.txt"}, "pipola: --replay plays the recording's own start: it takes no --record, --stage or --seed"},
                      Mistake{"ReplayWithSeed", {"--replay", "a.txt", "--seed", "3"}, "pipola: --replay plays the recording's own start: it takes no --record, --stage or --seed"},
                      Mistake{"EmptyStage", {"--stage="}, "pipola: option '--stage' needs a value, not an empty word"},
                      Mistake{"EmptyData", {"--data", ""}, "pipola: option '--data' needs a value, not an empty word"},
                      Mistake{"OptionAfterTheEnd", {"--", "--window"}, "pipola: unexpected argument '--window'"},
                      Mistake{"ShortFlagsTogether", {"-hV"}, "pipola: unknown option '-hV'"},
                      Mistake{"MistakeAfterHelp", {"--help", "--fast"}, "pipola: unknown option '--fast'"}),
    test_support::RowName());

// The ends of every range are taken.
struct Accepted {
    const char* name;
    std::vector<std::string> args;
    std::optional<int> scale;
    std::optional<std::int64_t> seed;
};

void PrintTo(const Accepted& row, std::ostream* os) { *os << row.name; }

class CommandLineBound : public ::testing::TestWithParam<Accepted> {};

TEST_P(CommandLineBound, IsTaken)
{
    const Parsed p = parse(GetParam().args);
    ASSERT_EQ(p.result, CommandLineResult::run) << p.err;
    EXPECT_EQ(p.options.window_scale, GetParam().scale);
    EXPECT_EQ(p.options.seed, GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(Ends, CommandLineBound,
                         ::testing::Values(Accepted{"ScaleOne", {"--scale", "1"}, 1, {}},
                                           Accepted{"ScaleEight", {"--scale=8"}, 8, {}},
                                           Accepted{"SeedLowest", {"--seed", "-9223372036854775808"}, {}, INT64_MIN},
                                           Accepted{"SeedHighest", {"--seed", "9223372036854775807"}, {}, INT64_MAX},
                                           Accepted{"SeedZero", {"--seed", "0"}, {}, 0}),
                         test_support::RowName());

// --help and the manual page are made from the one table: every row is in both, and the
// manual's template holds no option of its own.
TEST(CommandLine, HelpAndManualListEveryOptionOfTheTable)
{
    std::ifstream page(PIPOLA_GAME_DIR "/../packaging/pipola.6");
    ASSERT_TRUE(page) << "the manual page was not built: " PIPOLA_GAME_DIR "/../packaging/pipola.6";
    std::stringstream text;
    text << page.rdbuf();
    const std::string manual = text.str();
    const std::string help = usage_text();
    for (const options::Option& o : pipola_option_table().options) {
        SCOPED_TRACE(o.name);
        std::string roff_name;
        for (const char c : std::string("--") + o.name) roff_name += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(help.find(std::string("--") + o.name + (o.value_name ? std::string(" ") + o.value_name : "  ")),
                  std::string::npos);
        EXPECT_NE(manual.find(".TP\n." + std::string(o.value_name ? "BI \"" : o.letter ? "BR \\-"
                                                                                       : "B ")),
                  std::string::npos);
        EXPECT_NE(manual.find(roff_name), std::string::npos);
        // Each option is taken by the parser as the table gives it.
        std::vector<std::string> args{std::string("--") + o.name};
        if (o.value_name) args.push_back("1");
        const Parsed p = parse(args);
        EXPECT_NE(p.result, CommandLineResult::exit_usage) << p.err;
    }
    EXPECT_EQ(manual.find("@OPTIONS@"), std::string::npos);
    EXPECT_EQ(manual.find("@VERSION@"), std::string::npos);
}

}  // namespace
