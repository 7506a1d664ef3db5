// The contact pass: the one walk over the map objects in a logic frame. For each object it
// runs, in this order, the falling trap, the enemies' contacts, the shots' hits, the trap
// trigger, and the player's eight contact tests with the object's effect.
#include <cstdlib>
#include <cstring>

#include "play/contact_shortcuts.h"
#include "play/enemies.h"
#include "play/map_column_index.h"
#include "play/map_objects.h"
#include "play/play_types.h"
#include "play/player.h"
#include "play/shots.h"
#include "stage/stage_types.h"

namespace {

// Only objects this close sideways are tested against the body.
constexpr int32_t CONTACT_REACH = 64;

struct Touch {
    bool touched = false;
    int32_t contact = CONTACT_LEFT;
};

// The body overlaps the object sideways enough to stand on it or bump it.
bool overlaps_sideways(int32_t ox, int32_t px)
{
    return (ox < px + 10 && px + 10 < ox + 32) || (px < ox && ox < px + 20) || ox == px;
}

bool between(int32_t low, int32_t value, int32_t high) { return low < value && value < high; }

void stop_jump(PlayerRecord& p)
{
    if (p.jump_phase != 0) {
        if (p.action == ACTION_JUMP) p.action = ACTION_STAND;
        p.jump_phase = 0;
    }
}

// The eight tests of the 32 x 64 body at (px, py) against the 32 x 32 object at (ox, oy).
// The contact code ends as the code of the last test that held.
Touch contact_tests(MapObj& o, int32_t ox, int32_t oy, int32_t px, int32_t py, bool solid)
{
    PlayerRecord& p = players[cur_player];
    Touch t;
    auto hold = [&t](int32_t code) {
        t.touched = true;
        t.contact = code;
    };

    // 1-4: the body's four inner points inside the object.
    if (between(ox, px + 8, ox + 32) && between(oy, py, oy + 32)) hold(CONTACT_INSIDE);
    if (between(ox, px + 24, ox + 32) && between(oy, py, oy + 32)) hold(CONTACT_INSIDE);
    if (between(ox, px + 8, ox + 32) && between(oy, py + 32, oy + 32)) hold(CONTACT_INSIDE);
    if (between(ox, px + 24, ox + 32) && between(oy, py + 32, oy + 32)) hold(CONTACT_INSIDE);

    const bool level_with_body = oy < py + 64 && py < oy + 32;
    // 5: a wall at the left when the body's X lies 21 to 24 right of the object's X.
    if (level_with_body && between(ox + 35, px + 15, ox + 40)) {
        if (solid) p.wall_left = 1;
        hold(CONTACT_LEFT);
    }
    // 6: a wall at the right when the object's X lies 16 to 24 right of the body's.
    if (level_with_body && between(ox + 5, px + 30, ox + 15)) {
        if (solid) p.wall_right = 1;
        hold(CONTACT_RIGHT);
    }

    // 7: the feet count from 3 pixels above to 5 below the object's top, so a walk down a
    // small step still lands.
    if (between(oy, py + 68, oy + 10) && overlaps_sideways(ox, px)) {
        if (solid) {
            // A character already standing exactly here keeps its phase, so a jump can leave the
            // ground on the frame it starts.
            if (py != oy - 64) {
                p.y = o.y - 64;
                stop_jump(p);
            }
            p.on_ground = 1;
        }
        hold(CONTACT_BELOW);
    }

    // 8: the head 17 to 39 pixels below the object's top. On the bump group it counts only
    // while the body overlaps the object (tests 1-4 held and none of 5-7).
    if (between(oy + 16, py, oy + 40) && overlaps_sideways(ox, px)) {
        if (!obj_in_bump_group(o.kind) || t.contact == CONTACT_INSIDE) {
            hold(CONTACT_ABOVE);
            p.on_ground = 0;
            if (solid) stop_jump(p);
        }
    }
    return t;
}

// The columns of map objects (32 pixels of world X each, taken modulo 256, as the enemies'
// reach is) that the character, an enemy or a shot can reach in the pass as it stands now, for
// passing over the other objects at a glance. The character's and the shots' reach lie on the
// screen, so they move with scroll_x, which the pass itself may change, and a shot an object
// throws back moves: the columns are worked out again then.
struct Reached {
    uint64_t bits[ENEMY_COLUMN_FILES / 64];
    int32_t scroll;
};

// Adds the columns of world X first_x to last_x, both included.
void add_span(Reached& r, int64_t first_x, int64_t last_x)
{
    if (first_x > last_x) return;
    const int64_t first = first_x >> 5;
    const int64_t last = last_x >> 5;
    if (last - first >= ENEMY_COLUMN_FILES - 1) {
        for (uint64_t& word : r.bits) word = ~uint64_t{0};
        return;
    }
    for (int64_t column = first; column <= last; ++column) {
        const auto file = static_cast<uint32_t>(column & (ENEMY_COLUMN_FILES - 1));
        r.bits[file >> 6] |= uint64_t{1} << (file & 63);
    }
}

// The columns the character and the shots reach, whole.
void work_out_near(Reached& r, int32_t px, const ShotReach& shots)
{
    std::memset(r.bits, 0, sizeof r.bits);
    r.scroll = scroll_x;
    add_span(r, int64_t{px} - (CONTACT_REACH - 1) - scroll_x, int64_t{px} + (CONTACT_REACH - 1) - scroll_x);
    add_span(r, int64_t{shots.first} - scroll_x, int64_t{shots.last} - scroll_x);
}

// Those and the columns the enemies reach.
void work_out(Reached& r, int32_t px, const ShotReach& shots)
{
    work_out_near(r, px, shots);
    for (int i = 0; i < ENEMY_COLUMN_FILES / 64; ++i) r.bits[i] |= enemy_reach_columns[i];
}

bool reached(const Reached& r, int32_t x)
{
    const auto file = static_cast<uint32_t>(x >> 5) & (ENEMY_COLUMN_FILES - 1);
    return (r.bits[file >> 6] >> (file & 63) & 1) != 0;
}

}  // namespace

void collide_map()
{
    PlayerRecord& p = players[cur_player];
    p.on_ground = 0;
    p.wall_left = 0;
    p.wall_right = 0;

    // Falling more than 32 pixels below the lowest map object is a miss.
    if (p.y > stage_bottom_y + 32) p.hp = 0;

    if (p.hp <= 0 && goal_reached == 0) {
        miss_step();
        return;
    }
    if (goal_reached == 1) {
        player_dying = 0;
        return;
    }

    // Every test of the pass uses the position the character had when the pass began.
    const int32_t px = p.x;
    const int32_t py = p.y;

    clear_enemy_contacts();
    const int32_t shot_slots = shot_slots_in_use();
    const bool shortcuts = contact_shortcuts();
    // Where the shots can hit, kept up to date as hits turn and move them.
    ShotReach shots_reach = shot_reach(shot_slots);
    Reached reach;
    if (shortcuts) work_out(reach, px, shots_reach);
    MapObj* objs = map_objs[current_stage];
    // Inlined in both walks below: most objects are passed over at a glance.
    auto visit = [&](int32_t slot) __attribute__((always_inline))
    {
        MapObj& o = objs[slot];
        if (o.kind == KIND_NONE) return;
        // Most objects lie in columns nobody reaches (while the enemies are where the pass
        // filed them).
        if (shortcuts && enemy_reach_known && o.kind != OBJ_FALL_TRAP) {
            if (scroll_x != reach.scroll) work_out(reach, px, shots_reach);
            if (!reached(reach, o.x)) return;
        }

        // scroll_x as it stands now: an earlier object of the pass may have moved it.
        const int32_t ox = o.x + scroll_x;
        const bool near_player = std::abs(px - ox) < CONTACT_REACH;
        const bool near_shot = ox >= shots_reach.first && ox <= shots_reach.last;
        // An object out of everyone's reach has nothing to do in this pass.
        if (shortcuts && !near_player && !near_shot && o.kind != OBJ_FALL_TRAP && !enemy_may_reach(o.x)) return;

        fall_trap_step(o);
        const int32_t oy = o.y;
        // Decided once: an object a shot removes below still stops and holds the player for
        // the rest of its turn.
        const bool solid = obj_is_solid(o.kind);

        if (!shortcuts || enemy_may_reach(o.x)) enemy_map_contacts(slot);
        if (shot_slots != 0 && shot_hit_test(o, ox, oy, shot_slots) != 0) {
            shots_reach = shot_reach(shot_slots);
            if (shortcuts) work_out(reach, px, shots_reach);
        }
        fall_trap_trigger(o, ox, oy, px, py);

        if (near_player) {
            const Touch t = contact_tests(o, ox, oy, px, py, solid);
            stink_push(o, ox, oy, px, py);
            if (t.touched && (!solid || obj_in_effect_group(o.kind))) {
                const int32_t x_before = o.x;
                const int32_t y_before = o.y;
                object_contact_effect(o, t.contact);
                // A push block moves sideways, a sinker or riser up or down: away from home.
                if (o.x != x_before || o.y != y_before) map_object_moved(slot);
            }
        }
    };

    if (!shortcuts || !enemy_reach_known || !map_column_index_ready()) {
        for (int32_t slot = 0; slot < MAX_MAP_OBJS; ++slot) visit(slot);
        return;
    }
    // The same walk through the index: only the slots filed in columns the character and the
    // shots reach as things stand now, and in the enemies' columns those at a height an enemy
    // reaches (with the moved ones and the falling traps), still in slot order. The slots to
    // take are worked out again whenever the reach, an enemy's height or the moved slots change
    // in the pass.
    uint64_t todo[MAP_SLOT_WORDS];
    uint64_t todo_enemy_only[MAP_SLOT_WORDS];
    int32_t todo_scroll = 0;
    ShotReach todo_shots = shots_reach;
    uint32_t todo_changes = map_column_index_changes - 1;
    uint32_t todo_landings = enemy_landings;
    int32_t slot = -1;
    for (;;) {
        if (!enemy_reach_known) {
            // The enemies were set up again in the middle of the pass: every slot from here on.
            for (++slot; slot < MAX_MAP_OBJS; ++slot) visit(slot);
            return;
        }
        if (todo_changes != map_column_index_changes || todo_landings != enemy_landings || todo_scroll != scroll_x ||
            todo_shots.first != shots_reach.first || todo_shots.last != shots_reach.last) {
            Reached near;
            work_out_near(near, px, shots_reach);
            map_column_index_slots(near.bits, todo, todo_enemy_only);
            // Only the slots after the one last taken are left.
            for (int32_t word = 0; word < MAP_SLOT_WORDS; ++word) todo[word] |= todo_enemy_only[word];
            const int32_t next = slot + 1;
            for (int32_t word = 0; word < next >> 6; ++word) todo[word] = 0;
            if ((next & 63) != 0) todo[next >> 6] &= ~uint64_t{0} << (next & 63);
            todo_scroll = scroll_x;
            todo_shots = shots_reach;
            todo_changes = map_column_index_changes;
            todo_landings = enemy_landings;
        }
        int32_t word = (slot + 1) >> 6;
        while (word < MAP_SLOT_WORDS && todo[word] == 0) ++word;
        if (word == MAP_SLOT_WORDS) return;
        slot = word * 64 + __builtin_ctzll(todo[word]);
        todo[word] &= todo[word] - 1;
        // Out of the character's and the shots' reach, not a falling trap: of the whole turn only
        // the enemies' rules can do anything.
        if ((todo_enemy_only[word] >> (slot & 63) & 1) != 0) {
            if (objs[slot].kind != KIND_NONE) enemy_map_contacts(slot);
            continue;
        }
        visit(slot);
    }
}
