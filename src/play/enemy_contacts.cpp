// The enemies' walls and ground, worked out inside the contact pass over the map objects and
// read by the next logic frame's enemy update.
#include "play/enemies.h"
#include "play/enemy_common.h"
#include "play/play_types.h"

// One past the last slot that holds an enemy as the pass begins. Nothing in the pass puts an
// enemy into an empty slot, so the slots beyond it stay empty until the pass ends.
static int32_t enemy_slots_in_play = MAX_ENEMIES;

void clear_enemy_contacts()
{
    EnemyRecord* all = stage_enemies();
    enemy_slots_in_play = 0;
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        all[i].on_ground = 0;
        all[i].wall_left = 0;
        all[i].wall_right = 0;
        if (all[i].kind != KIND_NONE) enemy_slots_in_play = i + 1;
    }
}

void enemy_map_contacts(int32_t obj_slot)
{
    const MapObj& obj = map_objs[current_stage][obj_slot];
    const int32_t mx = obj.x + scroll_x;
    const int32_t my = obj.y;
    const bool solid = obj_is_solid(obj.kind);
    EnemyRecord* all = stage_enemies();
    for (int32_t i = 0; i < enemy_slots_in_play; ++i) {
        EnemyRecord& e = all[i];
        if (e.kind == KIND_NONE) continue;
        const int32_t ex = e.x + scroll_x;
        // Every rule below needs the enemy within 24 pixels of the object sideways; most of
        // the 70 x 1000 pairs of a frame end here.
        if (ex - mx < -24 || ex - mx > 24) continue;
        const int32_t ey = e.y;
        const int32_t h = enemy_anim(e.kind).height;
        const bool beside = my < ey + h && ey < my + 32;
        const bool overlap_sideways = (mx < ex + 10 && ex + 10 < mx + 32) || (ex < mx && mx < ex + 20) || mx == ex;
        if (solid) {
            // The left side counts at ex + 15, the right side at ex + 30 whatever the width.
            if (beside && mx + 35 < ex + 15 && ex + 15 < mx + 40) e.wall_left = 1;
            if (beside && mx + 5 < ex + 30 && ex + 30 < mx + 15) e.wall_right = 1;
            // Feet from 4 pixels above the top to 3 below it stand on the object.
            if (my < ey + h + 4 && ey + h + 4 < my + 7 && overlap_sideways) {
                e.y = my - h;
                e.on_ground = 1;
            }
        }
        // Any object around the enemy's head, solid or not, takes its footing away; since
        // objects are tested in slot order, the last one that touches the enemy decides.
        if (my + 16 < ey && ey < my + 40 && overlap_sideways) e.on_ground = 0;
    }
}
