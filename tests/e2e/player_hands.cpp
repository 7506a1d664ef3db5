#include "player_hands.h"

#include <algorithm>
#include <cstring>

#include "core/game_state.h"
#include "input/virtual_keys.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

namespace e2e {

std::vector<KeyEvent> player_hands()
{
    std::vector<KeyEvent> keys = {{200, 'Z', true}, {300, 'Z', false}, {1500, VK_RIGHT, true}, {1500, 'C', true}};
    for (std::uint32_t t = 6000; t < 11000; t += 700) {
        keys.push_back({t, 'X', true});
        keys.push_back({t + 300, 'X', false});
    }
    for (std::uint32_t t = 1650; t < 11000; t += 450) {
        keys.push_back({t, 'Z', true});
        keys.push_back({t + 40, 'Z', false});
    }
    keys.push_back({11500, 'A', true});
    keys.push_back({11560, 'A', false});
    keys.push_back({12500, 'A', true});
    keys.push_back({12560, 'A', false});
    keys.push_back({14000, VK_RIGHT, false});
    std::stable_sort(keys.begin(), keys.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.at < b.at; });
    return keys;
}

void clear_world()
{
    std::memset(players, 0, sizeof players);
    std::memset(shots, 0, sizeof shots);
    std::memset(fragments, 0, sizeof fragments);
    std::memset(enemies, 0, sizeof enemies);
    std::memset(map_objs, 0, sizeof map_objs);
    score = stage_timer = scroll_x = scroll_y = current_stage = paused = 0;
    shot_timer = second_timer = pause_started = 0;
}

}  // namespace e2e
