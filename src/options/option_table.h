#pragma once
// A program's command line as one table: the parser, --help and the manual page's OPTIONS
// section are all made from it, so an option is added in one place. Standard C++ only: every
// program (the game's and the editor) uses it, and it uses nothing of theirs.

#include <span>
#include <string>
#include <vector>

namespace options {

struct Option {
    int id;  // what the program switches on
    const char* name;  // the long name, without "--"
    char letter;  // the short form ("-h"), or 0 for none
    const char* value_name;  // "N", "DIR": the option takes a value; nullptr for a switch
    const char* help;  // --help's text; '\n' starts a new line in the text column
    const char* manual = nullptr;  // the manual page's paragraph (roff); nullptr: the help text
};

struct Program {
    const char* name;  // "pipola"
    const char* operands;  // what follows the options in the usage line ("[OPTION]... SCRIPT")
    const char* summary;  // the line under the usage line
    std::span<const Option> options;
    const char* epilogue = "";  // --help's text after the options
};

// One option found on the command line, in the order given.
struct Given {
    const Option* option;
    std::string value;  // empty for a switch
};

struct Parsed {
    std::vector<Given> given;
    std::vector<std::string> operands;  // the words that are not options, in order
};

// GNU style: "--name value", "--name=value", "-x", "-x value", "-xvalue"; "--" ends the options
// and a lone "-" is an operand. Options and operands may come in any order. An empty value
// ("--record ''") is refused like a missing one. False, with one line in `error`
// ("unknown option '--fast'"), for a word the table does not know.
bool parse(const Program& program, int argc, const char* const* argv, Parsed& out, std::string& error);

// "Usage: pipola [OPTION]...\n"
std::string usage_line(const Program& program);

// The whole of --help: the usage line, the summary, one entry per option and the epilogue.
std::string help_text(const Program& program);

// The manual page's entries, one ".TP" paragraph per option, in the table's order.
std::string manual_entries(const Program& program);

}  // namespace options
