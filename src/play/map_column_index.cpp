#include "play/map_column_index.h"

#include <cstring>

#include "play/enemies.h"
#include "play/enemy_common.h"
#include "play/play_types.h"

uint32_t map_column_index_changes = 0;

namespace {

bool index_used = false;
// The slots whose home lies in each column, and which of a column's words hold any.
uint64_t slots_in_column[ENEMY_COLUMN_FILES][MAP_SLOT_WORDS];
uint16_t words_of_column[ENEMY_COLUMN_FILES];
static_assert(MAP_SLOT_WORDS <= 16, "a column's words fit a 16-bit mask");
// The same slots as a list, column by column and within a column by home Y from the top.
struct Filed {
    int32_t home_y;
    int32_t slot;
};
Filed filed_by_height[MAX_MAP_OBJS];
int32_t column_start[ENEMY_COLUMN_FILES + 1];
uint64_t fall_trap_slots[MAP_SLOT_WORDS];
uint64_t moved_slots[MAP_SLOT_WORDS];
// What was filed: the stage in play and the stage file's load.
int32_t filed_stage = -1;
uint32_t filed_load = 0;

uint32_t column_of(int32_t x) { return static_cast<uint32_t>(x >> 5) & (ENEMY_COLUMN_FILES - 1); }

void set_bit(uint64_t* bits, int32_t slot) { bits[slot >> 6] |= uint64_t{1} << (slot & 63); }
bool bit(const uint64_t* bits, int32_t slot) { return (bits[slot >> 6] >> (slot & 63) & 1) != 0; }

// An object away from its home place, or built in a slot without a home, is taken as moved.
bool away_from_home(const MapObj& o)
{
    return o.kind != KIND_NONE && (o.home_kind == KIND_NONE || o.x != o.home_x || o.y != o.home_y);
}

void file_all()
{
    std::memset(slots_in_column, 0, sizeof slots_in_column);
    std::memset(words_of_column, 0, sizeof words_of_column);
    std::memset(column_start, 0, sizeof column_start);
    std::memset(fall_trap_slots, 0, sizeof fall_trap_slots);
    std::memset(moved_slots, 0, sizeof moved_slots);
    const MapObj* objs = map_objs[current_stage];
    for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        const MapObj& o = objs[slot];
        if (o.home_kind != KIND_NONE) {
            const uint32_t column = column_of(o.home_x);
            set_bit(slots_in_column[column], slot);
            words_of_column[column] = static_cast<uint16_t>(words_of_column[column] | 1u << (slot >> 6));
            column_start[column + 1] += 1;
        }
        // No object turns into a falling trap in play.
        if (o.home_kind == OBJ_FALL_TRAP || o.kind == OBJ_FALL_TRAP) set_bit(fall_trap_slots, slot);
        if (away_from_home(o)) set_bit(moved_slots, slot);
    }
    for (int32_t column = 0; column < ENEMY_COLUMN_FILES; ++column) column_start[column + 1] += column_start[column];
    int32_t next[ENEMY_COLUMN_FILES];
    std::memcpy(next, column_start, sizeof next);
    for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        const MapObj& o = objs[slot];
        if (o.home_kind == KIND_NONE) continue;
        // Sorted into its column's list by height.
        int32_t at = next[column_of(o.home_x)]++;
        const int32_t first = column_start[column_of(o.home_x)];
        for (; at > first && filed_by_height[at - 1].home_y > o.home_y; --at) filed_by_height[at] = filed_by_height[at - 1];
        filed_by_height[at] = {o.home_y, slot};
    }
    filed_stage = current_stage;
    filed_load = stage_file_loads;
    map_column_index_changes += 1;
}

bool column_bit(const uint64_t (&columns)[ENEMY_COLUMN_FILES / 64], uint32_t column)
{
    return (columns[column >> 6] >> (column & 63) & 1) != 0;
}

}  // namespace

void use_map_column_index(bool on)
{
    index_used = on;
    filed_stage = -1;
}

bool map_column_index_used() { return index_used; }

bool map_column_index_ready()
{
    if (!index_used) return false;
    if (filed_stage != current_stage || filed_load != stage_file_loads) file_all();
    return true;
}

void map_object_moved(int32_t slot)
{
    if (slot < 0 || slot >= MAX_MAP_OBJS) return;
    set_bit(moved_slots, slot);
    map_column_index_changes += 1;
}

void map_column_index_set_moved(const uint64_t (&slots)[MAP_SLOT_WORDS])
{
    std::memcpy(moved_slots, slots, sizeof moved_slots);
    map_column_index_changes += 1;
}

void map_column_index_slots(const uint64_t (&columns)[ENEMY_COLUMN_FILES / 64], uint64_t (&slots)[MAP_SLOT_WORDS],
                            uint64_t (&enemy_only)[MAP_SLOT_WORDS])
{
    std::memset(enemy_only, 0, sizeof enemy_only);
    for (int32_t i = 0; i < MAP_SLOT_WORDS; ++i) slots[i] = fall_trap_slots[i] | moved_slots[i];
    for (int32_t word = 0; word < ENEMY_COLUMN_FILES / 64; ++word)
        for (uint64_t bits = columns[word]; bits != 0; bits &= bits - 1) {
            const uint32_t column = static_cast<uint32_t>(word * 64 + __builtin_ctzll(bits));
            const uint64_t(&filed)[MAP_SLOT_WORDS] = slots_in_column[column];
            for (uint32_t words = words_of_column[column]; words != 0; words &= words - 1) {
                const int32_t i = __builtin_ctz(words);
                slots[i] |= filed[i];
            }
        }
    // Of the other columns, the objects at a height an enemy there reaches.
    const EnemyRecord* all = stage_enemies();
    const int32_t live = enemy_slots_live();
    for (int32_t i = 0; i < live; ++i) {
        const EnemyRecord& e = all[i];
        if (e.kind == KIND_NONE) continue;
        const HeightReach reach = enemy_height_reach(e.y, enemy_anim(e.kind).height);
        const int32_t last = (e.x + ENEMY_REACH_SIDEWAYS) >> 5;
        for (int32_t c = (e.x - ENEMY_REACH_SIDEWAYS) >> 5; c <= last; ++c) {
            const uint32_t column = static_cast<uint32_t>(c) & (ENEMY_COLUMN_FILES - 1);
            if (column_bit(columns, column)) continue;
            const int32_t end = column_start[column + 1];
            int32_t at = column_start[column];
            while (at < end && filed_by_height[at].home_y <= reach.above) ++at;
            for (; at < end && filed_by_height[at].home_y < reach.below; ++at) set_bit(enemy_only, filed_by_height[at].slot);
        }
    }
    for (int32_t i = 0; i < MAP_SLOT_WORDS; ++i) enemy_only[i] &= ~slots[i];
}

bool map_column_index_covers()
{
    if (!index_used || filed_stage != current_stage || filed_load != stage_file_loads) return true;
    const MapObj* objs = map_objs[current_stage];
    for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) {
        const MapObj& o = objs[slot];
        if (o.kind == KIND_NONE || bit(moved_slots, slot)) continue;
        if (o.kind == OBJ_FALL_TRAP) {
            if (!bit(fall_trap_slots, slot)) return false;
            continue;
        }
        // Filed in its column, at its height.
        if (o.x != o.home_x || o.y != o.home_y || !bit(slots_in_column[column_of(o.x)], slot)) return false;
    }
    return true;
}
