// The enemies' walls and ground, worked out inside the contact pass over the map objects and
// read by the next logic frame's enemy update.
//
// Every rule needs the enemy within 24 pixels of the object sideways, so most of the up to
// 1000 x 70 pairs of a frame meet none. The pass therefore files the enemies by the 32-pixel
// column their X lies in, once before its first object, and each object looks only at the
// enemies of its own column and the ones beside it. The objects are still taken in slot order,
// one after the other between the other steps of the pass, with the map as those steps leave
// it. An enemy's rules read and write only that enemy, so the order of the enemies within one
// object's turn does not matter, and nothing in the pass moves an enemy sideways or changes
// its kind: the filing stays true for the whole pass. Should the enemies be updated in the
// middle of it (a stage restarted by a miss), the files are put aside and every slot is tested.
#include "play/contact_shortcuts.h"
#include "play/enemies.h"
#include "play/enemy_common.h"
#include "play/play_types.h"

uint64_t enemy_reach_columns[ENEMY_COLUMN_FILES / 64];
bool enemy_reach_known = false;
uint32_t enemy_landings = 0;

namespace {

// The rules reach 24 pixels sideways; columns are 32 wide.
constexpr int32_t ENEMY_REACH = ENEMY_REACH_SIDEWAYS;
constexpr int32_t COLUMN_SHIFT = 5;
// Columns are filed modulo this many: columns this far apart share a file and are told apart
// by the distance test, which every candidate goes through anyway.
constexpr int32_t COLUMN_FILES = ENEMY_COLUMN_FILES;
constexpr int8_t NO_ENEMY = -1;

static_assert(MAX_ENEMIES <= 127, "an enemy slot fits in a signed byte");

int8_t first_in_column[COLUMN_FILES];
int8_t next_in_column[MAX_ENEMIES];
bool files_used = true;
// One past the last slot whose enemy is in play, flattened, flashing or fallen out with hit
// points left, as the pass found them; nothing but the enemy update and stage set-up (which
// forget it) puts an enemy into a slot beyond.
int32_t live_slots = MAX_ENEMIES;
bool live_slots_known = false;

int32_t column_file(int32_t x) { return (x >> COLUMN_SHIFT) & (COLUMN_FILES - 1); }

void file_enemies()
{
    for (int8_t& first : first_in_column) first = NO_ENEMY;
    for (uint64_t& bits : enemy_reach_columns) bits = 0;
    const EnemyRecord* all = stage_enemies();
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        const int32_t x = all[i].x;
        if (all[i].kind == KIND_NONE) continue;
        int8_t& first = first_in_column[column_file(x)];
        next_in_column[i] = first;
        first = static_cast<int8_t>(i);
        for (int32_t column = (x - ENEMY_REACH) >> COLUMN_SHIFT; column <= (x + ENEMY_REACH) >> COLUMN_SHIFT; ++column) {
            const uint32_t file = static_cast<uint32_t>(column) & (COLUMN_FILES - 1);
            enemy_reach_columns[file >> 6] |= uint64_t{1} << (file & 63);
        }
    }
    enemy_reach_known = true;
}

// The four rules for one enemy against the object at screen X mx, world Y my.
void enemy_object_rules(EnemyRecord& e, int32_t mx, int32_t my, bool solid)
{
    const int32_t ex = e.x + scroll_x;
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
            if (e.y != my - h) enemy_landings += 1;
            e.y = my - h;
            e.on_ground = 1;
        }
    }
    // Any object around the enemy's head, solid or not, takes its footing away; since
    // objects are tested in slot order, the last one that touches the enemy decides.
    if (my + 16 < ey && ey < my + 40 && overlap_sideways) e.on_ground = 0;
}

}  // namespace

void clear_enemy_contacts()
{
    EnemyRecord* all = stage_enemies();
    live_slots = 0;
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        EnemyRecord& e = all[i];
        e.on_ground = 0;
        e.wall_left = 0;
        e.wall_right = 0;
        if (e.kind != KIND_NONE || e.hp > 0 || e.dying != 0) live_slots = i + 1;
    }
    live_slots_known = true;
    enemy_reach_known = false;
    if (files_used) file_enemies();
}

void enemy_columns_forget()
{
    enemy_reach_known = false;
    live_slots_known = false;
}

int32_t enemy_slots_live() { return live_slots_known ? live_slots : MAX_ENEMIES; }

void use_contact_shortcuts(bool on)
{
    files_used = on;
    enemy_reach_known = false;
}

bool contact_shortcuts() { return files_used; }

void enemy_map_contacts(int32_t obj_slot)
{
    const MapObj& obj = map_objs[current_stage][obj_slot];
    const int32_t mx = obj.x + scroll_x;
    const int32_t my = obj.y;
    const bool solid = obj_is_solid(obj.kind);
    EnemyRecord* all = stage_enemies();
    if (!enemy_reach_known) {
        for (int32_t i = 0; i < MAX_ENEMIES; ++i)
            if (all[i].kind != KIND_NONE) enemy_object_rules(all[i], mx, my, solid);
        return;
    }
    // The columns of the enemies that can lie within reach: two or three, never the same file
    // twice.
    const int32_t first = obj.x - ENEMY_REACH;
    const int32_t last = obj.x + ENEMY_REACH;
    for (int32_t column = first >> COLUMN_SHIFT; column <= last >> COLUMN_SHIFT; ++column)
        for (int8_t i = first_in_column[column & (COLUMN_FILES - 1)]; i != NO_ENEMY; i = next_in_column[i]) {
            const int32_t dx = all[i].x - obj.x;
            if (dx < -ENEMY_REACH || dx > ENEMY_REACH) continue;
            // Only objects at a height the enemy reaches touch it.
            const HeightReach reach = enemy_height_reach(all[i].y, enemy_anim(all[i].kind).height);
            if (my <= reach.above || my >= reach.below) continue;
            enemy_object_rules(all[i], mx, my, solid);
        }
}
