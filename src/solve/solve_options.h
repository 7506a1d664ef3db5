#pragma once
// The command line of pipola-solve.

#include <cstdint>
#include <string>
#include <vector>

#include "options/option_table.h"

namespace solve {

constexpr int64_t DEFAULT_BUDGET = 3000000;

// The most searches that run at once: one a processor the machine can run at once (as the
// system reports them), at least 1. More would only take turns on the same processors.
int max_jobs();

struct Options {
    std::string data;  // the game folder; empty for the program's own folder or the installed data
    int64_t budget = DEFAULT_BUDGET;
    int jobs = 0;  // 0 for max_jobs(); never more than it
    bool progress = false;
    std::string script_folder;  // where to write the scripts of the runs found; empty for none
    std::string file;  // the stage file, a name inside stg/
    std::vector<int> stages;  // 1-based, ascending, each once; empty for all
    bool help = false;
};

// The ids of the options in the table.
namespace option {
enum : int { HELP,
             DATA,
             BUDGET,
             JOBS,
             PROGRESS,
             WRITE_SCRIPTS };
}

// Every option pipola-solve takes: --help, the manual page and the parser are made from it.
const options::Program& option_table();

// --help's text.
std::string help_text();

// Reads argv; false, with a message in `error`, for a command line that asks for nothing
// sensible.
bool parse_options(int argc, const char* const* argv, Options& out, std::string& error);

}  // namespace solve
