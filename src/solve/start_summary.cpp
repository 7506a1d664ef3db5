#include "solve/start_summary.h"

#include <cstdio>

namespace solve {
namespace {

std::string searched_text(int64_t frames, double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return std::to_string(frames) + " frames searched, " + text + " s wall";
}

}  // namespace

StageSummary summarise_starts(const std::vector<StartReport>& reports, const std::string& starts, double wall)
{
    StageSummary out;
    int64_t searched = 0;
    const StartReport* tightest = nullptr;
    const StartReport* first_failed = nullptr;
    int failed = 0;
    int unfinishable = 0;
    std::string failed_seeds;
    for (const StartReport& r : reports) {
        searched += r.searched;
        if (r.finished()) {
            // No window at all is wider than any.
            if (tightest == nullptr || (r.window >= 0 && (tightest->window < 0 || r.window < tightest->window)))
                tightest = &r;
            continue;
        }
        ++failed;
        if (r.verdict == StartReport::Verdict::unfinishable) ++unfinishable;
        if (first_failed == nullptr) first_failed = &r;
        failed_seeds += (failed_seeds.empty() ? "" : ", ") + std::to_string(r.seed);
        std::string detail = "seed " + std::to_string(r.seed) + ": " + r.why + ", " + searched_text(r.searched, r.wall);
        if (!r.place.empty()) detail += "; " + r.place;
        out.details.push_back(detail);
    }
    const int count = static_cast<int>(reports.size());
    if (count == 0) {
        out.line = "not finished (no start to prove), " + searched_text(0, wall) + "; furthest 0,0";
        return out;
    }
    if (failed == 0) {
        out.finished = true;
        const StartReport& t = *tightest;
        out.line = "finished for every start (" + starts + "): " + t.run + ", " + searched_text(searched, wall) +
                   "; " + t.readout + "; " + t.window_text + ", seed " + std::to_string(t.seed);
        return out;
    }
    const std::string verdict = unfinishable == count ? "unfinishable" : "not finished";
    const std::string scope =
        failed == count ? "for every start" : "for " + std::to_string(failed) + " of " + std::to_string(count) + " starts";
    out.line = verdict + " " + scope + " (" + starts + "): seed" + (failed == 1 ? " " : "s ") + failed_seeds + "; " +
               searched_text(searched, wall);
    // The place to look at: where it got furthest, or where an unfair run is tight.
    if (!first_failed->place.empty())
        out.line += "; " + first_failed->place;
    else if (!first_failed->window_text.empty())
        out.line += "; " + first_failed->window_text;
    return out;
}

}  // namespace solve
