// One logic frame's enemy work in the play loop's order, for the enemy tests and benchmarks:
// the enemies move, meet every map object of the stage, then animate and are drawn.
#pragma once

#include "play/enemies.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

namespace test_support {

inline void enemy_frame_in_play_order()
{
    update_enemies();
    clear_enemy_contacts();
    for (int i = 0; i < MAX_MAP_OBJS; ++i)
        if (map_objs[current_stage][i].kind != KIND_NONE) enemy_map_contacts(i);
    animate_enemies();
    draw_enemies();
}

}  // namespace test_support
