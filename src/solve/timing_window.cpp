#include "solve/timing_window.h"

#include "solve/solve_game.h"
#include "solve/stage_search.h"

namespace solve {
namespace {

// The run with the frames [from, to) holding `keys` instead.
struct ShiftedRun {
    const std::vector<uint8_t>& keys;
    int from;
    int to;
    uint8_t held;

    uint8_t at(int frame) const
    {
        if (frame >= from && frame < to) return held;
        const int last = static_cast<int>(keys.size()) - 1;
        return keys[frame < last ? frame : last];
    }
};

// Whether the shifted run, played from `snapshot` (the state before frame `first`), reaches
// the goal.
bool reaches_goal(const Snapshot& snapshot, int first, const ShiftedRun& run)
{
    snapshot_restore(snapshot);
    const int end = static_cast<int>(run.keys.size()) + MAX_SHIFT;
    for (int f = first; f < end; ++f) {
        hold_keys(run.at(f));
        run_frame();
        const Standing s = standing();
        if (s == Standing::goal) return true;
        if (s == Standing::lost) return false;
    }
    return false;
}

}  // namespace

TimingWindow narrowest_window(const Snapshot& start, const std::vector<uint8_t>& frame_keys)
{
    const int length = static_cast<int>(frame_keys.size());
    std::vector<int> changes;
    for (int f = 1; f < length; ++f)
        if (frame_keys[f] != frame_keys[f - 1]) changes.push_back(f);

    // Snapshots before the frames a shifted run starts at, and the places of the changes.
    std::vector<bool> wanted(static_cast<std::size_t>(length), false);
    for (int f : changes)
        for (int d = 0; d <= MAX_SHIFT && f - d >= 0; ++d) wanted[static_cast<std::size_t>(f - d)] = true;
    std::vector<Snapshot> before(static_cast<std::size_t>(length));
    std::vector<int32_t> xs(static_cast<std::size_t>(length)), ys(static_cast<std::size_t>(length));
    snapshot_restore(start);
    for (int f = 0; f < length; ++f) {
        if (wanted[static_cast<std::size_t>(f)]) {
            snapshot_take(before[static_cast<std::size_t>(f)]);
            xs[static_cast<std::size_t>(f)] = player_world_x();
            ys[static_cast<std::size_t>(f)] = player_world_y();
        }
        hold_keys(frame_keys[static_cast<std::size_t>(f)]);
        run_frame();
    }

    TimingWindow best;
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const int f = changes[c];
        const int previous = c == 0 ? 0 : changes[c - 1];
        const int next = c + 1 < changes.size() ? changes[c + 1] : length;
        const int earlier_limit = std::min(MAX_SHIFT, f - previous - 1);
        // The last change can come later than the run's end: its keys are held on after it.
        const int later_limit = next == length ? MAX_SHIFT : std::min(MAX_SHIFT, next - f - 1);
        const uint8_t old_keys = frame_keys[static_cast<std::size_t>(f - 1)];
        const uint8_t new_keys = frame_keys[static_cast<std::size_t>(f)];
        int earlier = 0, later = 0;
        bool earlier_done = earlier_limit == 0, later_done = later_limit == 0;
        // Both ways a frame at a time, until each side fails or meets its limit, or the change
        // is known to be no narrower than the narrowest so far.
        while (!earlier_done || !later_done) {
            if (best.found && earlier + later + 1 >= best.frames) break;
            if (!earlier_done) {
                const int d = earlier + 1;
                const ShiftedRun run{frame_keys, f - d, f, new_keys};
                if (reaches_goal(before[static_cast<std::size_t>(f - d)], f - d, run))
                    earlier = d;
                else
                    earlier_done = true;
                if (earlier == earlier_limit) earlier_done = true;
            }
            if (!later_done) {
                const int d = later + 1;
                const ShiftedRun run{frame_keys, f, f + d, old_keys};
                if (reaches_goal(before[static_cast<std::size_t>(f)], f, run))
                    later = d;
                else
                    later_done = true;
                if (later == later_limit) later_done = true;
            }
        }
        const int frames = earlier + later + 1;
        if (earlier_done && later_done && (!best.found || frames < best.frames)) {
            best.found = true;
            best.frames = frames;
            best.earlier = earlier;
            best.later = later;
            best.frame = f;
            best.x = xs[static_cast<std::size_t>(f)];
            best.y = ys[static_cast<std::size_t>(f)];
        }
    }
    return best;
}

}  // namespace solve
