#include "command_line/command_line.h"

#include <cstring>
#include <vector>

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
    const options::Program& program = editor_option_table();
    // What is left for the table once Qt's own options are taken out.
    std::vector<const char*> ours{argc > 0 ? argv[0] : "pipoedit"};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            for (; i < argc; ++i) ours.push_back(argv[i]);
            break;
        }
        bool attached = false;
        if (const QtOption* qt = qt_option(argv[i], attached)) {
            if (qt->takes_value && !attached) {
                if (i + 1 >= argc) {
                    err = std::string("pipoedit: option '") + argv[i] + "' needs a value\n" + options::help_text(program);
                    return CommandLineResult::exit_usage;
                }
                ++i;
            }
            continue;
        }
        ours.push_back(argv[i]);
    }
    options::Parsed parsed;
    std::string error;
    if (!options::parse(program, static_cast<int>(ours.size()), ours.data(), parsed, error)) {
        err = "pipoedit: " + error + "\n" + options::help_text(program);
        return CommandLineResult::exit_usage;
    }
    for (const options::Given& g : parsed.given) {
        switch (g.option->id) {
        case editor_option::HELP: out = options::help_text(program); return CommandLineResult::exit_success;
        case editor_option::VERSION: out = std::string("pipoedit ") + version + "\n"; return CommandLineResult::exit_success;
        default: err = std::string("pipoedit: option '--") + g.option->name + "' is not handled\n"; return CommandLineResult::exit_usage;
        }
    }
    if (!parsed.operands.empty()) {
        err = "pipoedit: unexpected argument '" + parsed.operands.front() + "'\n" + options::help_text(program);
        return CommandLineResult::exit_usage;
    }
    return CommandLineResult::run;
}

}  // namespace pipoedit
