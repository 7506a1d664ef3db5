#pragma once
// pipola's command line.

#include <cstdint>
#include <optional>
#include <string>

#include "options/option_table.h"

struct GameOptions {
    std::optional<bool> fullscreen;  // --fullscreen / --window; the settings decide when absent
    std::optional<int> window_scale;  // --scale
    std::string data_folder;  // --data; empty: the program's own folder or the installed data
    std::string stage;  // --stage FILE[:N], as given
    std::string record;  // --record FILE
    std::string replay;  // --replay FILE
    std::optional<std::int64_t> seed;  // --seed
    bool no_sound = false;
    bool no_joystick = false;
};

enum class CommandLineResult {
    run,  // start the game with the options
    exit_success,  // --help or --version was answered on standard output
    exit_usage,  // a wrong option: the message and the usage went to standard error
};

// Every option pipola takes: --help, the manual page and the parser are made from it.
const options::Program& pipola_option_table();

// Parses argv (GNU style: long options, "--opt=value" or "--opt value", "--" ends them).
// Writes --help and --version to out and mistakes (one line, then the usage) to err.
CommandLineResult parse_command_line(int argc, char** argv, GameOptions& options, std::string& out, std::string& err);

// The usage text, as --help prints it.
std::string usage_text();
