#pragma once
// One start of a stage solved from start to report: the search, the replay of the run it
// found, how tightly the run must be timed, its script written and checked in
// pipola-headless, and what pipola-solve says of it.

#include <cstdint>
#include <functional>
#include <string>

namespace solve {

struct StageJob {
    std::string file;  // the stage file as named on the command line
    int stage = 1;  // 1-based
    int64_t seed = 1;  // the random generator's seed the stage starts with
    int64_t budget = 0;
    int fair = 0;  // the narrowest window a finished run may have; 0 for any
    std::string data_folder;  // the game folder, absolute; the process is in it
    std::string headless;  // the pipola-headless program
    std::string script_folder;  // where to keep the script; empty to keep none
};

// What came of one start.
struct StartReport {
    enum class Verdict { finished,
                         unfair,  // finished, with a window narrower than asked
                         not_finished,  // over the budget, or the run failed its checks
                         unfinishable };  // the search ran out of states
    Verdict verdict = Verdict::not_finished;
    int64_t seed = 1;
    int64_t searched = 0;  // frames
    double wall = 0;  // seconds
    int window = -1;  // the narrowest window in frames; -1 for none
    std::string run;  // "game time T s, F frames in the run"
    std::string readout;  // "jumps J, dash D, ..., hits H, least hp P"
    std::string window_text;  // "window W frames at X,Y (column C)", or "no key change to time"
    std::string why;  // of a start not finished: "unfinishable (search exhausted)" and the like
    std::string place;  // "furthest X,Y"

    bool finished() const { return verdict == Verdict::finished; }
};

// A report as one line without a line break, for the pipe from a search's process; and back.
std::string report_message(const StartReport& r);
bool read_report_message(const std::string& message, StartReport& out);

// What stops a stage before any search: a map without a start marker or without a goal.
// Empty when the stage can be searched. Reads the stage from the world tables as the loader
// left them.
std::string reason_not_searchable(int stage_index);

// The line for a stage that is not searched: `reason` and the place play would start at.
std::string unsearched_line(int stage_index, const std::string& reason);

// Solves one start of a stage in this process. `progress` is called now and then with the
// frames searched so far.
StartReport solve_stage(const StageJob& job, const std::function<void(int64_t)>& progress);

// The name a script of stage `stage` of `file` for `seed` is kept under:
// "<file base>-<stage>-seed<seed>.txt".
std::string script_name(const std::string& file, int stage, int64_t seed);

}  // namespace solve
