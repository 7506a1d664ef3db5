#include "command_line/command_line.h"

#include <optional>
#include <string>
#include <vector>

#include "command_line/editor_option_table.h"

namespace pipoedit {

namespace {

struct QtOption {
    const char* name;
    bool takes_value;
};

// The options QApplication takes out of the command line itself (one dash or two).
const QtOption QT_OPTIONS[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"style", true},
    {"stylesheet", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// The Qt option `word` names, or nullptr; "-style=fusion" carries its value.
const QtOption* qt_option(const std::string& word, bool& value_attached)
{
    if (word.size() < 2 || word[0] != '-') return nullptr;
    std::string name = word.substr(word[1] == '-' ? 2 : 1);
    const std::size_t eq = name.find('=');
    value_attached = eq != std::string::npos;
    name = name.substr(0, eq);
    for (const QtOption& o : QT_OPTIONS)
        if (name == o.name && (o.takes_value || !value_attached)) return &o;
    if (name.rfind("qmljsdebugger", 0) == 0) {
        value_attached = true;
        static const QtOption debugger{"qmljsdebugger", false};
        return &debugger;
    }
    return nullptr;
}

}  // namespace

CommandLineResult parse_command_line(int argc, const char* const* argv, const char* version, std::string& out,
                                     std::string& err)
{
    const EditorOptionTable& table = editorOptionTable();
    const auto refuse = [&](const std::string& what) {
        err = "pipoedit: " + what + "\n" + helpText(table);
        return CommandLineResult::exit_usage;
    };
    std::vector<const EditorOption*> given;
    std::optional<std::string> firstWord;  // the editor takes no words besides options
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--") {
            // Whatever follows is a word, never an option.
            if (i + 1 < argc && !firstWord) firstWord = argv[i + 1];
            break;
        }
        bool attached = false;
        if (const QtOption* qt = qt_option(word, attached)) {
            if (qt->takes_value && !attached) {
                if (i + 1 >= argc) return refuse("option '" + word + "' needs a value");
                ++i;
            }
            continue;
        }
        if (word.size() < 2 || word[0] != '-') {
            if (!firstWord) firstWord = word;
            continue;
        }
        if (word[1] == '-') {
            const std::size_t eq = word.find('=');
            const std::string shown = word.substr(0, eq);
            const EditorOption* option = findLongOption(table, std::string_view(shown).substr(2));
            if (!option) return refuse("unknown option '" + shown + "'");
            // No option of the editor takes a value.
            if (eq != std::string::npos) return refuse("option '" + shown + "' takes no value");
            given.push_back(option);
        } else {
            const EditorOption* option = findShortOption(table, word[1]);
            if (!option) return refuse("unknown option '" + word.substr(0, 2) + "'");
            // "-hv" is not taken apart.
            if (word.size() > 2) return refuse("unknown option '" + word + "'");
            given.push_back(option);
        }
    }
    // The first option given is answered, before a stray word is refused.
    if (!given.empty()) {
        switch (given.front()->id) {
        case EditorOptionId::help: out = helpText(table); return CommandLineResult::exit_success;
        case EditorOptionId::version: out = std::string("pipoedit ") + version + "\n"; return CommandLineResult::exit_success;
        }
    }
    if (firstWord) return refuse("unexpected argument '" + *firstWord + "'");
    return CommandLineResult::run;
}

}  // namespace pipoedit
