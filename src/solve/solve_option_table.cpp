// pipola-solve's options. A new option is a row here and a case in parse_options.

#include "solve/solve_options.h"

namespace solve {

namespace {

using namespace option;

const options::Option ROWS[] = {
    {HELP, "help", 'h', nullptr, "show this help and exit", nullptr},
    {DATA, "data", 0, "DIR", "the game folder (default: the program's own folder, or the installed data)", nullptr},
    {BUDGET, "budget", 0, "FRAMES", "search at most FRAMES game frames a stage (default 3000000)",
     "Search at most\n.I FRAMES\ngame frames a stage (default 3000000) before giving it up as not found."},
    {JOBS, "jobs", 0, "N", "solve N stages at once (default and most: one a processor)",
     "Solve\n.I N\nstages at once, each in a process of its own. The default, and the most, is one a processor "
     "the machine can run at once; a larger\n.I N\ncounts as that many."},
    {PROGRESS, "progress", 0, nullptr, "show on standard error how far each search has got", nullptr},
    {WRITE_SCRIPTS, "write-scripts", 0, "DIR", "write a pipola-headless script of each run found into DIR",
     "Write a\n.B pipola\\-headless\nscript of each run found into\n.IR DIR ,\nnamed after the stage file and the "
     "stage."},
};

const options::Program PROGRAM{
    "pipola-solve", "[OPTION]... FILE [STAGE]...",
    "Searches stages of the stage file FILE (in stg/) for a run from the start to the goal,\n"
    "checks each run found in pipola-headless and prints a line a stage (all stages when none is named).",
    ROWS};

}  // namespace

const options::Program& option_table() { return PROGRAM; }

}  // namespace solve
