#pragma once
// The command line of pipola-solve.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "options/option_table.h"

namespace solve {

constexpr int64_t DEFAULT_BUDGET = 3000000;
// About twenty minutes of searching for one start on one core.
constexpr int64_t MAX_BUDGET = 100000000;
// The starts proven by default, and at most.
constexpr int DEFAULT_SEEDS = 16;
constexpr int MAX_SEEDS = 256;
constexpr int64_t MAX_SEED = 4294967295;  // the generator keeps 32 bits
// The narrowest window --fair can ask for, in frames: the timing search shifts a key change at
// most 8 frames each way, so no window is found wider than 17.
constexpr int MAX_FAIR = 17;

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
    int seeds = DEFAULT_SEEDS;  // how many of the seed sequence's starts to prove
    std::optional<int64_t> seed;  // one start only, with this seed
    int fair = 0;  // the narrowest window a finished stage may have; 0 for any
    bool help = false;
};

// The ids of the options in the table.
namespace option {
enum : int { HELP,
             DATA,
             BUDGET,
             JOBS,
             SEEDS,
             SEED,
             FAIR,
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
