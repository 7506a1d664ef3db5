#pragma once
// One stage solved from start to report: the search, the replay of the run it found, its
// script written and checked in pipola-headless, and the line pipola-solve prints for it.

#include <cstdint>
#include <functional>
#include <string>

namespace solve {

struct StageJob {
    std::string file;  // the stage file as named on the command line
    int stage = 1;  // 1-based
    int64_t budget = 0;
    std::string data_folder;  // the game folder, absolute; the process is in it
    std::string headless;  // the pipola-headless program
    std::string script_folder;  // where to keep the script; empty to keep none
};

struct StageReport {
    bool finished = false;
    std::string line;  // without the "stage N: " in front
};

// What stops a stage before any search: a map without a start marker or without a goal.
// Empty when the stage can be searched. Reads the stage from the world tables as the loader
// left them.
std::string reason_not_searchable(int stage_index);

// The line for a stage that is not searched: `reason` and the place play would start at.
std::string unsearched_line(int stage_index, const std::string& reason);

// Solves one stage in this process. `progress` is called now and then with the frames
// searched so far.
StageReport solve_stage(const StageJob& job, const std::function<void(int64_t)>& progress);

// The name a script of stage `stage` of `file` is kept under: "<file base>-<stage>.txt".
std::string script_name(const std::string& file, int stage);

}  // namespace solve
