#pragma once
// What pipola-solve prints for a stage proven for several starts: one line that sums them up,
// and a line for each start that did not finish.
//
//   stage 2: finished for every start (16 seeds): game time 21.35 s, 1256 frames in the run,
//            4021311 frames searched, 12.3 s wall; jumps 12, ..., hits 1, least hp 2;
//            window 5 frames at 1184,256 (column 37), seed 2654435770
//   stage 3: not finished for 2 of 16 starts (16 seeds): seeds 5, 9; 3000000 frames searched,
//            9.0 s wall; furthest 800,200
//     seed 5: unfinishable (search exhausted), 1000 frames searched, 0.1 s wall; furthest 800,200
//
// (each on one line). A finished stage shows the run of its tightest start, the one with the
// narrowest window; a stage that is not shows the furthest point of its first start that did
// not finish. It is "unfinishable" only when the search ran out of states for every start.

#include <string>
#include <vector>

#include "solve/stage_report.h"

namespace solve {

struct StageSummary {
    bool finished = false;  // every start finished
    std::string line;  // without the "stage N: " in front
    std::vector<std::string> details;  // one for each start that did not finish, without indent
};

// `starts` names the set of starts, as "16 seeds" or "every facing: 4 combinations"; `wall`
// is the seconds from the first start's search to the last one's end.
StageSummary summarise_starts(const std::vector<StartReport>& reports, const std::string& starts, double wall);

}  // namespace solve
