#include "options/option_table.h"

#include <cstring>

namespace options {

namespace {

// --help's text column: the option and its value take the first HELP_COLUMN characters.
constexpr std::size_t HELP_COLUMN = 24;

const Option* find_long(const Program& program, const std::string& name)
{
    for (const Option& o : program.options)
        if (name == o.name) return &o;
    return nullptr;
}

const Option* find_letter(const Program& program, char letter)
{
    for (const Option& o : program.options)
        if (o.letter != 0 && o.letter == letter) return &o;
    return nullptr;
}

// Roff reads a leading '.' or '\'' as a request and '-' as a hyphen: plain text made safe.
std::string roff_text(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '-' || c == '\\') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

bool parse(const Program& program, int argc, const char* const* argv, Parsed& out, std::string& error)
{
    out = Parsed{};
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (options_ended || word.size() < 2 || word[0] != '-') {
            out.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        const Option* option = nullptr;
        std::string shown;  // the option as the messages name it
        bool has_attached = false;
        std::string attached;
        if (word[1] == '-') {
            const std::size_t eq = word.find('=');
            shown = word.substr(0, eq);
            option = find_long(program, shown.substr(2));
            has_attached = eq != std::string::npos;
            if (has_attached) attached = word.substr(eq + 1);
        } else {
            shown = word.substr(0, 2);
            option = find_letter(program, word[1]);
            has_attached = word.size() > 2;
            if (has_attached) attached = word.substr(2);
        }
        if (!option) {
            error = "unknown option '" + shown + "'";
            return false;
        }
        Given given{option, {}};
        if (option->value_name) {
            if (has_attached) {
                given.value = attached;
            } else if (i + 1 < argc) {
                given.value = argv[++i];
            } else {
                error = "option '" + shown + "' needs a value";
                return false;
            }
            if (given.value.empty()) {
                error = "option '" + shown + "' needs a value, not an empty word";
                return false;
            }
        } else if (has_attached) {
            // "--nosound=yes"; "-hV" is not taken apart either.
            error = word[1] == '-' ? "option '" + shown + "' takes no value" : "unknown option '" + word + "'";
            return false;
        }
        out.given.push_back(std::move(given));
    }
    return true;
}

std::string usage_line(const Program& program)
{
    return std::string("Usage: ") + program.name + " " + program.operands + "\n";
}

std::string help_text(const Program& program)
{
    std::string text = usage_line(program) + program.summary + "\n\n";
    for (const Option& o : program.options) {
        std::string left = o.letter ? std::string("  -") + o.letter + ", --" : std::string("      --");
        left += o.name;
        if (o.value_name) left += std::string(" ") + o.value_name;
        // A long option and value push the text onto the next line.
        if (left.size() + 2 > HELP_COLUMN) left += "\n" + std::string(HELP_COLUMN - 2, ' ');
        text += left + std::string(HELP_COLUMN - (left.size() - (left.rfind('\n') + 1)), ' ');
        for (const char* p = o.help; *p; ++p) {
            text += *p;
            if (*p == '\n') text += std::string(HELP_COLUMN, ' ');
        }
        text += '\n';
    }
    if (program.epilogue && *program.epilogue) text += std::string("\n") + program.epilogue;
    return text;
}

std::string manual_entries(const Program& program)
{
    std::string roff;
    for (const Option& o : program.options) {
        roff += ".TP\n";
        const std::string name = roff_text(std::string("--") + o.name);
        if (o.value_name)
            roff += ".BI \"" + (o.letter ? "\\-" + std::string(1, o.letter) + ", " : std::string()) + name + "\" \" " +
                    roff_text(o.value_name) + "\"\n";
        else if (o.letter)
            roff += ".BR \\-" + std::string(1, o.letter) + " \", \" " + name + "\n";
        else
            roff += ".B " + name + "\n";
        if (o.manual) {
            roff += o.manual;
        } else {
            // "show this help and exit" reads as a sentence in the manual.
            std::string sentence = roff_text(o.help);
            if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
            roff += sentence + ".";
        }
        if (roff.back() != '\n') roff += '\n';
    }
    return roff;
}

}  // namespace options
