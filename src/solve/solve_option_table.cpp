// pipola-solve's options. A new option is a row here and a case in parse_options.

#include "solve/solve_options.h"

namespace solve {

namespace {

using namespace option;

const options::Option ROWS[] = {
    {HELP, "help", 'h', nullptr, "show this help and exit", nullptr},
    {DATA, "data", 0, "DIR", "the game folder (default: the program's own folder, or the installed data)", nullptr},
    {BUDGET, "budget", 0, "FRAMES", "search at most FRAMES game frames a start, 1 to 100000000\n(default 3000000)",
     "Search at most\n.I FRAMES\ngame frames for each start of a stage, 1 to 100000000 (default 3000000), before "
     "giving it up as not found."},
    {JOBS, "jobs", 0, "N", "search N starts at once (default and most: one a processor)",
     "Search\n.I N\nstarts at once, each in a process of its own. The default, and the most, is one a processor "
     "the machine can run at once; a larger\n.I N\ncounts as that many."},
    {SEEDS, "seeds", 0, "N",
     "prove each stage for the first N seeds of the start sequence, 1 to 256\n(default 16); a stage whose "
     "enemies' facings take N combinations\nor fewer is proven for every combination instead",
     "Prove each stage for the first\n.I N\nseeds of the start sequence, 1 to 256 (default 16): seed i is\n"
     "1 + 2654435769 i (mod 2^32), so the first is pipola\\-headless's default seed 1.\nWhat differs between "
     "starts is the random generator, which gives each enemy its facing as the stage begins; a stage whose "
     "enemies' facings take\n.I N\ncombinations or fewer is proven for every combination instead, each with "
     "the first seed of the sequence that gives it."},
    {SEED, "seed", 0, "S", "prove each stage for the one start of seed S, 0 to 4294967295",
     "Prove each stage for the one start of seed\n.IR S ,\n0 to 4294967295, instead of a set of starts."},
    {FAIR, "fair", 0, "FRAMES",
     "count a run whose narrowest timing window is under FRAMES, 1 to 17,\nas not finished (and search on for a "
     "wider one)",
     "Count a start whose run has a key change that cannot come\n.I FRAMES\nframes apart, 1 to 17, as not "
     "finished. The window of a key change is how many frames earlier and later it can come, at most 8 each "
     "way, with the run still reaching the goal or getting back onto its path; a run timed too tightly sends "
     "the search on for another, and the widest found is kept."},
    {PROGRESS, "progress", 0, nullptr, "show on standard error how far each search has got", nullptr},
    {WRITE_SCRIPTS, "write-scripts", 0, "DIR", "write a pipola-headless script of each run found into DIR",
     "Write a\n.B pipola\\-headless\nscript of each run found into\n.IR DIR ,\nnamed after the stage file, the "
     "stage and the seed (def\\-3\\-seed1.txt); the script sets that seed."},
};

const options::Program PROGRAM{
    "pipola-solve", "[OPTION]... FILE [STAGE]...",
    "Searches stages of the stage file FILE (in stg/) for a run from the start to the goal, for\n"
    "every start asked, checks each run found in pipola-headless and prints a line a stage (all\n"
    "stages when none is named), with a line under it for each start not finished.",
    ROWS};

}  // namespace

const options::Program& option_table() { return PROGRAM; }

}  // namespace solve
