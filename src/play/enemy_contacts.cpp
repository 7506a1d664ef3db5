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
#include "play/map_column_index.h"
#include "play/play_types.h"

uint64_t enemy_reach_columns[ENEMY_COLUMN_FILES / 64];
bool enemy_reach_known = false;
uint32_t enemy_landings = 0;
uint64_t enemy_settled_slots[2];
int32_t contact_pass_slot = MAX_MAP_OBJS;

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

// The enemies settled as the pass began (a bit per slot), and for each the first object slot
// whose turn set its wall flags (NO_TURN for none).
static_assert(MAX_ENEMIES <= 128, "the settled enemies fit two words");
uint64_t (&settled)[2] = enemy_settled_slots;
constexpr int16_t NO_TURN = MAX_MAP_OBJS;
int16_t first_wall_left[MAX_ENEMIES];
int16_t first_wall_right[MAX_ENEMIES];

void file_enemies()
{
    for (int8_t& first : first_in_column) first = NO_ENEMY;
    for (uint64_t& bits : enemy_reach_columns) bits = 0;
    const EnemyRecord* all = stage_enemies();
    for (int32_t i = 0; i < MAX_ENEMIES; ++i) {
        const int32_t x = all[i].x;
        if (all[i].kind == KIND_NONE || enemy_settled(i)) continue;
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

// The most home slots a settled enemy's columns hold at the heights it reaches: three columns
// of a few rows.
constexpr int32_t SETTLE_ROOM = 16;
// Landing on an object moves an enemy a few pixels up or down, and with it the heights it
// reaches; its objects are taken this much further above and below, and an enemy set down
// further than this in the pass is left to the pass.
constexpr int32_t SETTLE_HEIGHT_SLACK = 8;
// What a home slot holds for a settled enemy: its object's kind, KIND_NONE for none, or this
// for an object away from home (somewhere else: one here would have made the column busy).
constexpr int32_t SLOT_AWAY = -2;

// The search plays the same frames again and again from one place with other keys, and an enemy
// far from the character goes through the same places in each, at the same frames. What its
// settling came to is kept, in an entry for each enemy slot and X (modulo MEMO_WAYS), under what
// it depends on: the enemy's place and kind, the filing of the stage and what each of its home
// slots holds.
constexpr uint32_t MEMO_WAYS = 128;
// A home slot and what it held, in 16 bits: the slot in the low bits, the kind (from SLOT_AWAY
// up) above them.
constexpr int32_t HOME_SLOT_BITS = 10;
static_assert(MAX_MAP_OBJS <= 1 << HOME_SLOT_BITS, "a map object slot fits its bits");
constexpr int32_t HELD_KINDS = 1 << (16 - HOME_SLOT_BITS);
bool held_packs(int32_t held) { return held >= SLOT_AWAY && held < SLOT_AWAY + HELD_KINDS; }
uint16_t pack_home(int32_t slot, int32_t held)
{
    return static_cast<uint16_t>(((held - SLOT_AWAY) << HOME_SLOT_BITS) | slot);
}
// One cache line each: checking an entry reads that line and the objects it names.
struct alignas(64) SettleMemo {
    uint32_t filings;  // map_column_index_filings when worked out; 0 for an empty entry
    int32_t x, y, y_after;
    int16_t kind;
    int16_t first_left, first_right;
    int8_t n;
    uint8_t landings;
    uint8_t on_ground, wall_left, wall_right;
    uint16_t homes[SETTLE_ROOM];
};
static_assert(sizeof(SettleMemo) == 64, "an entry fills one cache line");
SettleMemo memo[MAX_ENEMIES][MEMO_WAYS];

SettleMemo& memo_entry(const EnemyRecord& e, int32_t i) { return memo[i][static_cast<uint32_t>(e.x) & (MEMO_WAYS - 1)]; }

int32_t held_now(const MapObj* objs, int32_t slot) { return map_object_away(slot) ? SLOT_AWAY : objs[slot].kind; }

bool memo_holds(const SettleMemo& m, const EnemyRecord& e, const MapObj* objs)
{
    if (m.filings != map_column_index_filings || m.x != e.x || m.y != e.y || m.kind != e.kind) return false;
    for (int32_t k = 0; k < m.n; ++k) {
        const int32_t slot = m.homes[k] & ((1 << HOME_SLOT_BITS) - 1);
        if (held_now(objs, slot) != (m.homes[k] >> HOME_SLOT_BITS) + SLOT_AWAY) return false;
    }
    return true;
}

// Settles enemy i now if it is far enough from the busy world X span and meets only objects at
// home that nothing in the pass turns into another kind; true when settled.
bool far_from_busy(const EnemyRecord& e, int32_t busy_first_x, int32_t busy_last_x)
{
    return e.x + ENEMY_REACH + ENEMY_SETTLE_MARGIN < busy_first_x || e.x - ENEMY_REACH - ENEMY_SETTLE_MARGIN > busy_last_x;
}

bool settle(int32_t i, int32_t busy_first_x, int32_t busy_last_x)
{
    EnemyRecord& e = stage_enemies()[i];
    if (!far_from_busy(e, busy_first_x, busy_last_x)) return false;
    if (map_column_index_busy(e.x - ENEMY_REACH, e.x + ENEMY_REACH)) return false;
    const MapObj* objs = map_objs[current_stage];
    SettleMemo& entry = memo_entry(e, i);
    if (memo_holds(entry, e, objs)) {
        e.y = entry.y_after;
        e.on_ground = entry.on_ground;
        e.wall_left = entry.wall_left;
        e.wall_right = entry.wall_right;
        first_wall_left[i] = entry.first_left;
        first_wall_right[i] = entry.first_right;
        enemy_landings += entry.landings;
        settled[i >> 6] |= uint64_t{1} << (i & 63);
        return true;
    }
    const int32_t h = enemy_anim(e.kind).height;
    const HeightReach reach = enemy_height_reach(e.y, h);
    int32_t slots[SETTLE_ROOM];
    const int32_t n = map_column_index_home_slots(e.x - ENEMY_REACH, e.x + ENEMY_REACH, reach.above - SETTLE_HEIGHT_SLACK,
                                                  reach.below + SETTLE_HEIGHT_SLACK, slots, SETTLE_ROOM);
    if (n < 0) return false;
    // Worked out into the enemy's entry, which holds it only when every kind fits.
    SettleMemo& m = entry;
    m.filings = 0;
    m.x = e.x;
    m.y = e.y;
    m.kind = static_cast<int16_t>(e.kind);
    m.n = static_cast<int8_t>(n);
    bool kept = m.kind == e.kind;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t held = held_now(objs, slots[k]);
        // A switch can turn these walls over in the middle of the pass.
        if (held == OBJ_WALL_ON || held == OBJ_WALL_OFF) return false;
        kept = kept && held_packs(held);
        m.homes[k] = kept ? pack_home(slots[k], held) : 0;
    }
    const uint32_t landings_before = enemy_landings;
    const int32_t y_before = e.y;
    first_wall_left[i] = NO_TURN;
    first_wall_right[i] = NO_TURN;
    for (int32_t k = 0; k < n; ++k) {
        const MapObj& o = objs[slots[k]];
        if (map_object_away(slots[k]) || o.kind == KIND_NONE) continue;
        enemy_object_rules(e, o.x + scroll_x, o.y, obj_is_solid(o.kind));
        if (e.y < y_before - SETTLE_HEIGHT_SLACK || e.y > y_before + SETTLE_HEIGHT_SLACK) {
            // Its reach now passes the objects taken: put back as the pass began.
            e.y = y_before;
            e.on_ground = 0;
            e.wall_left = 0;
            e.wall_right = 0;
            enemy_landings = landings_before;
            return false;
        }
        if (e.wall_left != 0 && first_wall_left[i] == NO_TURN) first_wall_left[i] = static_cast<int16_t>(slots[k]);
        if (e.wall_right != 0 && first_wall_right[i] == NO_TURN) first_wall_right[i] = static_cast<int16_t>(slots[k]);
    }
    m.y_after = e.y;
    m.landings = static_cast<uint8_t>(enemy_landings - landings_before);
    kept = kept && m.landings == enemy_landings - landings_before;
    m.first_left = first_wall_left[i];
    m.first_right = first_wall_right[i];
    // The rules set these to 0 or 1 only, from the 0 the pass began with.
    m.on_ground = static_cast<uint8_t>(e.on_ground);
    m.wall_left = static_cast<uint8_t>(e.wall_left);
    m.wall_right = static_cast<uint8_t>(e.wall_right);
    if (kept) m.filings = map_column_index_filings;
    settled[i >> 6] |= uint64_t{1} << (i & 63);
    return true;
}

void clear_contacts()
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
    for (uint64_t& bits : settled) bits = 0;
}

}  // namespace

uint32_t enemies_settled = 0;

void clear_enemy_contacts()
{
    clear_contacts();
    if (files_used) file_enemies();
}

void clear_enemy_contacts_settling(int32_t busy_first_x, int32_t busy_last_x)
{
    clear_contacts();
    if (!files_used) return;
    map_column_index_new_pass();
    const EnemyRecord* all = stage_enemies();
    // The kept entries lie far apart in memory: asked for all at once, they arrive together.
    for (int32_t i = 0; i < live_slots; ++i)
        if (all[i].kind != KIND_NONE && far_from_busy(all[i], busy_first_x, busy_last_x))
            __builtin_prefetch(&memo_entry(all[i], i));
    for (int32_t i = 0; i < live_slots; ++i)
        if (all[i].kind != KIND_NONE && settle(i, busy_first_x, busy_last_x)) enemies_settled += 1;
    file_enemies();
}

void enemy_columns_forget()
{
    // The stage set up again in the middle of a pass: a settled enemy keeps only the walls the
    // turns up to this one gave it (set-up leaves the wall flags as they are).
    EnemyRecord* all = stage_enemies();
    for (int32_t word = 0; word < 2 && contact_pass_slot < MAX_MAP_OBJS; ++word)
        for (uint64_t bits = settled[word]; bits != 0; bits &= bits - 1) {
            const int32_t i = word * 64 + __builtin_ctzll(bits);
            if (first_wall_left[i] > contact_pass_slot) all[i].wall_left = 0;
            if (first_wall_right[i] > contact_pass_slot) all[i].wall_right = 0;
        }
    for (uint64_t& bits : settled) bits = 0;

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
