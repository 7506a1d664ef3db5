// pipoedit's options. A new option is a row here, an id in editor_option_table.h and a case in
// parse_command_line.

#include "command_line/editor_option_table.h"

#include <algorithm>
#include <array>

namespace pipoedit {

namespace {

constexpr std::array OPTIONS{
    EditorOption{EditorOptionId::help, "help", 'h', "show this help and exit"},
    EditorOption{EditorOptionId::version, "version", 'v', "show the version and exit"},
};

constexpr EditorOptionTable TABLE{"pipoedit", "[OPTION]...", "Stage editor for pipola.", OPTIONS,
                                  "Qt's own options (such as -platform NAME) are also taken.\n"};

// Where --help's text column starts.
constexpr std::size_t HELP_COLUMN = 24;

// Plain text for roff: '-' and '\' escaped, and no leading '.' or '\'' read as a request.
std::string roffText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '-' || c == '\\') out += '\\';
        out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

const EditorOptionTable& editorOptionTable() { return TABLE; }

const EditorOption* findLongOption(const EditorOptionTable& table, std::string_view name)
{
    const auto found = std::ranges::find(table.options, name, &EditorOption::name);
    return found == table.options.end() ? nullptr : &*found;
}

const EditorOption* findShortOption(const EditorOptionTable& table, char letter)
{
    if (letter == 0) return nullptr;
    const auto found = std::ranges::find(table.options, letter, &EditorOption::letter);
    return found == table.options.end() ? nullptr : &*found;
}

std::string helpText(const EditorOptionTable& table)
{
    std::string text = "Usage: " + std::string(table.program) + " " + std::string(table.operands) + "\n" +
                       std::string(table.summary) + "\n\n";
    for (const EditorOption& option : table.options) {
        std::string left = option.letter ? std::string("  -") + option.letter + ", --" : std::string("      --");
        left += option.name;
        left.resize(std::max(left.size() + 2, HELP_COLUMN), ' ');
        text += left + std::string(option.help) + "\n";
    }
    if (!table.epilogue.empty()) text += "\n" + std::string(table.epilogue);
    return text;
}

std::string manualEntries(const EditorOptionTable& table)
{
    std::string roff;
    for (const EditorOption& option : table.options) {
        const std::string name = roffText("--" + std::string(option.name));
        roff += ".TP\n";
        if (option.letter)
            roff += ".BR \\-" + std::string(1, option.letter) + " \", \" " + name + "\n";
        else
            roff += ".B " + name + "\n";
        // "show this help and exit" reads as a sentence in the manual.
        std::string sentence = roffText(option.help);
        if (!sentence.empty() && sentence.front() >= 'a' && sentence.front() <= 'z')
            sentence.front() = static_cast<char>(sentence.front() - 'a' + 'A');
        roff += sentence + ".\n";
    }
    return roff;
}

}  // namespace pipoedit
