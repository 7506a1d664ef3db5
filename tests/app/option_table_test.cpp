// The option table every program's command line is made from, on a table of the test's own:
// the GNU forms the parser takes and refuses, --help's column, and the manual's entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/case_names.h"
#include "options/option_table.h"

namespace {

enum { HELP = 1,
       STAGE,
       QUIET,
       RECORD,
       DOTTED,
       LEVEL,
       FITS };

const options::Option ROWS[] = {
    {HELP, "help", 'h', nullptr, "show this help and exit"},
    {STAGE, "stage", 's', "FILE:N", "start on stage N of FILE"},
    {QUIET, "quiet", 0, nullptr, "say nothing"},
    {RECORD, "record-everything", 0, "FILE", "write everything into FILE,\nas it comes"},
    {DOTTED, "dotted", 0, nullptr, ".dot first"},
    {LEVEL, "level", 'l', "N", "the level", "Its own paragraph.\n"},
    {FITS, "twenty-two", 0, "NNN", "just fits"},  // two columns short of the text's
};

const options::Program PROGRAM{"prog", "[OPTION]... SCRIPT", "Does a thing.", ROWS, "More after.\n"};

struct ParseCase {
    const char* name;
    std::vector<const char*> words;  // after the program's name
    std::string given;  // each option found, "id=value", space-separated
    std::string operands;
    const char* error;  // empty: parsed
};

void PrintTo(const ParseCase& row, std::ostream* os) { *os << row.name; }

class OptionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionParse, TakesTheGnuFormsAndRefusesTheRest)
{
    const ParseCase& c = GetParam();
    std::vector<const char*> argv{"prog"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    options::Parsed parsed;
    std::string error;
    const bool ok = options::parse(PROGRAM, static_cast<int>(argv.size()), argv.data(), parsed, error);
    EXPECT_EQ(ok, std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
    if (!ok) return;
    std::string given;
    for (const options::Given& g : parsed.given) given += (given.empty() ? "" : " ") + std::to_string(g.option->id) + "=" + g.value;
    std::string operands;
    for (const std::string& o : parsed.operands) operands += (operands.empty() ? "" : " ") + o;
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(operands, c.operands);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OptionParse,
    ::testing::Values(ParseCase{"Nothing", {}, "", "", ""},
                      ParseCase{"LongSwitch", {"--quiet"}, "3=", "", ""},
                      ParseCase{"LongWithItsValueNext", {"--stage", "a.dat:2"}, "2=a.dat:2", "", ""},
                      ParseCase{"LongWithItsValueAttached", {"--stage=a.dat"}, "2=a.dat", "", ""},
                      ParseCase{"LetterWithItsValueNext", {"-s", "b.dat"}, "2=b.dat", "", ""},
                      ParseCase{"LetterWithItsValueAttached", {"-sb.dat"}, "2=b.dat", "", ""},
                      ParseCase{"LetterSwitch", {"-h"}, "1=", "", ""},
                      ParseCase{"OperandsAnywhere", {"x.txt", "--quiet", "-", "y.txt"}, "3=", "x.txt - y.txt", ""},
                      ParseCase{"DoubleDashEndsTheOptions", {"--quiet", "--", "--stage", "-h"}, "3=", "--stage -h", ""},
                      ParseCase{"InTheOrderGiven", {"-l", "3", "--quiet", "--level=4"}, "6=3 3= 6=4", "", ""},
                      ParseCase{"AValueThatLooksLikeAnOption", {"--stage", "--quiet"}, "2=--quiet", "", ""},
                      ParseCase{"UnknownLong", {"--fast"}, "", "", "unknown option '--fast'"},
                      ParseCase{"UnknownLongWithAValue", {"--fast=1"}, "", "", "unknown option '--fast'"},
                      ParseCase{"APrefixIsNotTheName", {"--sta", "a"}, "", "", "unknown option '--sta'"},
                      ParseCase{"UnknownLetter", {"-x"}, "", "", "unknown option '-x'"},
                      ParseCase{"UnknownLetterWithMore", {"-xq"}, "", "", "unknown option '-x'"},
                      ParseCase{"ValueMissingAtTheEnd", {"--quiet", "--stage"}, "", "", "option '--stage' needs a value"},
                      ParseCase{"LetterValueMissing", {"-l"}, "", "", "option '-l' needs a value"},
                      ParseCase{"EmptyValueAttached", {"--stage="}, "", "", "option '--stage' needs a value, not an empty word"},
                      ParseCase{"EmptyValueNext", {"-s", ""}, "", "", "option '-s' needs a value, not an empty word"},
                      ParseCase{"ASwitchGivenAValue", {"--quiet=yes"}, "", "", "option '--quiet' takes no value"},
                      ParseCase{"LettersTogether", {"-hl"}, "", "", "unknown option '-hl'"}),
    test_support::RowName());

TEST(OptionHelpText, PutsEachTextInItsColumn)
{
    EXPECT_EQ(options::usage_line(PROGRAM), "Usage: prog [OPTION]... SCRIPT\n");
    EXPECT_EQ(options::help_text(PROGRAM), "Usage: prog [OPTION]... SCRIPT\n"
                                           "Does a thing.\n"
                                           "\n"
                                           "  -h, --help            show this help and exit\n"
                                           "  -s, --stage FILE:N    start on stage N of FILE\n"
                                           "      --quiet           say nothing\n"
                                           "      --record-everything FILE\n"
                                           "                        write everything into FILE,\n"
                                           "                        as it comes\n"
                                           "      --dotted          .dot first\n"
                                           "  -l, --level N         the level\n"
                                           "      --twenty-two NNN  just fits\n"
                                           "\n"
                                           "More after.\n");
}

TEST(OptionHelpText, EndsAtTheLastOptionWithoutAnEpilogue)
{
    const options::Program bare{"prog", "", "Does a thing.", ROWS};
    const std::string help = options::help_text(bare);
    EXPECT_TRUE(help.ends_with("  just fits\n")) << help;
}

TEST(OptionManualEntries, AreOneParagraphPerRowInRoff)
{
    EXPECT_EQ(options::manual_entries(PROGRAM), ".TP\n.BR \\-h \", \" \\-\\-help\nShow this help and exit.\n"
                                                ".TP\n.BI \"\\-s, \\-\\-stage\" \" FILE:N\"\nStart on stage N of FILE.\n"
                                                ".TP\n.B \\-\\-quiet\nSay nothing.\n"
                                                ".TP\n.BI \"\\-\\-record\\-everything\" \" FILE\"\nWrite everything into FILE, as it comes.\n"
                                                ".TP\n.B \\-\\-dotted\n\\&.dot first.\n"
                                                ".TP\n.BI \"\\-l, \\-\\-level\" \" N\"\nIts own paragraph.\n"
                                                ".TP\n.BI \"\\-\\-twenty\\-two\" \" NNN\"\nJust fits.\n");
}

}  // namespace
