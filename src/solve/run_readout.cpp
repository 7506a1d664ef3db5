#include "solve/run_readout.h"

#include <algorithm>
#include <cstdlib>

#include "play/play_types.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace solve {

RunReadout replay_run(const Snapshot& start, const std::vector<uint8_t>& frame_keys)
{
    snapshot_restore(start);
    RunReadout r;
    r.least_hp = players[cur_player].hp;
    for (uint8_t keys : frame_keys) {
        const int32_t action_before = players[cur_player].action;
        const int32_t scroll_before = scroll_x;
        const int32_t hp_before = players[cur_player].hp;
        hold_keys(keys);
        run_frame();
        ++r.frames;
        const PlayerRecord& p = players[cur_player];
        // A jump by the key sets the jump action; springs, stomps and broken blocks start an
        // arc without it.
        if (p.action == ACTION_JUMP && action_before != ACTION_JUMP) ++r.jumps;
        if (p.speed == 3 && std::abs(scroll_x - scroll_before) == 3) r.dash = true;
        r.least_hp = std::min(r.least_hp, p.hp);
        if (p.hp < hp_before) ++r.hits;
        const Standing s = standing();
        if (s == Standing::goal) {
            r.reached_goal = r.frames == static_cast<int>(frame_keys.size());
            break;
        }
        if (s == Standing::lost) break;
    }
    return r;
}

}  // namespace solve
