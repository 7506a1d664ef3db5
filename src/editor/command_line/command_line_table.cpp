// pipoedit's options. A new option is a row here and a case in parse_command_line.

#include "command_line/command_line.h"

namespace pipoedit {

namespace {

using namespace editor_option;

const options::Option ROWS[] = {
    {HELP, "help", 'h', nullptr, "show this help and exit", nullptr},
    {VERSION, "version", 'v', nullptr, "show the version and exit", nullptr},
};

const options::Program PROGRAM{"pipoedit", "[OPTION]...", "Stage editor for pipola.", ROWS,
                               "Qt's own options (such as -platform NAME) are also taken.\n"};

}  // namespace

const options::Program& editor_option_table() { return PROGRAM; }

}  // namespace pipoedit
