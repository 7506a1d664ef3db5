#include "solve/timing_window.h"

#include <algorithm>
#include <cstdlib>

#include "play/play_types.h"
#include "solve/goal_distance.h"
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

// How the run stood before each of its frames.
struct RunPath {
    std::vector<Snapshot> before;
    std::vector<int32_t> x;
    std::vector<int32_t> y;
    std::vector<bool> standing;  // on the ground, no jump arc running
};

// Frames after a shifted stretch in which the shifted run may get back onto the run's path,
// and how far from it, sideways, it may then stand.
constexpr int MEET_FRAMES = 120;
constexpr int32_t PATH_TOLERANCE = 16;
// Frames the shifted run may be ahead of or behind the run where it meets it.
constexpr int PATH_FRAMES = 2 * MAX_SHIFT;

bool standing_still()
{
    const PlayerRecord& p = players[cur_player];
    return p.on_ground == 1 && p.jump_phase == 0;
}

// Whether the character stands where the run stood within PATH_FRAMES of frame `frame`: at
// the same height and no more than PATH_TOLERANCE pixels to the side.
bool near_path(const RunPath& path, int frame)
{
    const int32_t x = player_world_x();
    const int32_t y = player_world_y();
    const int last = static_cast<int>(path.x.size()) - 1;
    for (int m = std::max(0, frame - PATH_FRAMES); m <= std::min(last, frame + PATH_FRAMES); ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        if (path.standing[i] && path.y[i] == y && std::abs(path.x[i] - x) <= PATH_TOLERANCE) return true;
    }
    return false;
}

// Whether the shifted run, played from the state before frame `first`, still makes it: it
// reaches the goal, or it gets back onto the run's path within MEET_FRAMES of the shifted
// stretch's end, with the state the same as the run's, or standing on the ground at the
// height the run stood at within PATH_FRAMES of that frame and no more than PATH_TOLERANCE
// pixels to its side;
// past the run's end (holding its last keys for up to MEET_FRAMES), standing no more than
// PATH_TOLERANCE pixels of travel from touching the goal.
// (A player who pressed a key a little early or late goes on from where they stand; the keys
// of the run, replayed blindly after a few pixels' difference, would not.)
bool still_makes_it(const RunPath& path, int first, const ShiftedRun& run)
{
    snapshot_restore(path.before[static_cast<std::size_t>(first)]);
    const int length = static_cast<int>(run.keys.size());
    const int end = length + MEET_FRAMES;
    Snapshot now;
    for (int f = first; f < end; ++f) {
        hold_keys(run.at(f));
        run_frame();
        const Standing s = standing();
        if (s == Standing::goal) return true;
        if (s == Standing::lost) return false;
        const int next = f + 1;
        // Past the run's end its path is the goal: standing within a step of touching it.
        if (next >= length) {
            if (standing_still() && goal_distance(player_world_x(), player_world_y()) <= PATH_TOLERANCE) return true;
            continue;
        }
        if (f < run.to || next >= run.to + MEET_FRAMES) continue;
        if (standing_still() && near_path(path, next)) return true;
        snapshot_take(now);
        if (now.bytes == path.before[static_cast<std::size_t>(next)].bytes) return true;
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

    RunPath path;
    snapshot_restore(start);
    for (int f = 0; f < length; ++f) {
        path.before.emplace_back();
        snapshot_take(path.before.back());
        path.x.push_back(player_world_x());
        path.y.push_back(player_world_y());
        path.standing.push_back(standing_still());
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
        // is known to be wider than the narrowest so far.
        while (!earlier_done || !later_done) {
            if (best.found && earlier + later + 1 > best.frames) break;
            if (!earlier_done) {
                const int d = earlier + 1;
                const ShiftedRun run{frame_keys, f - d, f, new_keys};
                if (still_makes_it(path, f - d, run))
                    earlier = d;
                else
                    earlier_done = true;
                if (earlier == earlier_limit) earlier_done = true;
            }
            if (!later_done) {
                const int d = later + 1;
                const ShiftedRun run{frame_keys, f, f + d, old_keys};
                if (still_makes_it(path, f, run))
                    later = d;
                else
                    later_done = true;
                if (later == later_limit) later_done = true;
            }
        }
        const int frames = earlier + later + 1;
        if (earlier_done && later_done && (!best.found || frames <= best.frames)) {
            best.found = true;
            best.frames = frames;
            best.earlier = earlier;
            best.later = later;
            best.frame = f;
            best.keys_before = old_keys;
            best.keys_after = new_keys;
            best.x = path.x[static_cast<std::size_t>(f)];
            best.y = path.y[static_cast<std::size_t>(f)];
        }
    }
    return best;
}

}  // namespace solve
