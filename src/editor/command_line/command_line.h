#pragma once
// pipoedit's command line, read before Qt is started so that --help, --version and a wrong
// option need no display. The options are one table (editor_option_table.h): --help, the manual
// page and the parser are made from it.

#include <string>

namespace pipoedit {

enum class CommandLineResult {
    run,  // start the editor
    exit_success,  // --help or --version was answered in `out`
    exit_usage,  // a wrong option: one line and the usage are in `err`
};

// Reads argv, letting Qt's own options (-platform NAME, -style NAME, ...) through for Qt.
CommandLineResult parse_command_line(int argc, const char* const* argv, const char* version, std::string& out,
                                     std::string& err);

}  // namespace pipoedit
