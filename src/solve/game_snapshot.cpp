#include "solve/game_snapshot.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/game_state.h"
#include "core/random.h"
#include "input/joystick.h"
#include "input/key_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/enemies.h"
#include "play/map_column_index.h"
#include "solve/solve_game.h"

namespace solve {
namespace {

struct ShotEntry {
    int32_t slot;
    Shot shot;
};
struct FragmentEntry {
    int32_t slot;
    Fragment fragment;
};

// An enemy's play fields, packed; its home fields, damage and jump power never change in
// play. An enemy with a field outside the packed ranges is marked wide and kept in full.
struct PackedEnemy {
    int32_t x;
    int32_t y;
    int32_t timer_ms;
    int16_t hp;
    int16_t jump_phase;
    int8_t kind;
    int8_t frame;
    int8_t tick;
    int8_t speed;
    uint8_t flags;  // FLAG_* of the one-bit fields
    uint8_t wide;
    uint16_t slot;
};
static_assert(sizeof(PackedEnemy) == 24, "no padding: packed enemies are compared byte by byte");

struct WideEnemy {
    int32_t slot;
    EnemyRecord enemy;
};

constexpr uint8_t FLAG_DYING = 1;
constexpr uint8_t FLAG_FACING = 2;
constexpr uint8_t FLAG_WALL_RIGHT = 4;
constexpr uint8_t FLAG_WALL_LEFT = 8;
constexpr uint8_t FLAG_ON_GROUND = 16;
constexpr uint8_t FLAG_HIT_FLASH = 32;

// A map object's play fields; its home fields never change in play.
struct MapChange {
    int32_t slot;
    int32_t x;
    int32_t y;
    int32_t kind;
    int32_t state;
};

struct MapList {
    std::vector<MapChange> changes;
    uint64_t hash;  // snapshot_map_hash of a snapshot with this list
};

// Enemies nearer than this to the character, each way, count with their place.
constexpr int32_t NEAR_ENEMY = 160;
constexpr uint64_t FNV_START = 1469598103934665603ull;

// The map as the stage began, and how many enemy slots the stage file filled.
MapObj start_map[MAX_MAP_OBJS];
// The objects of start_map away from their home places (the contact pass's index takes them
// as moved).
uint64_t start_moved[MAP_SLOT_WORDS];
int enemy_slots = 0;
uint64_t start_print = 0;
bool started = false;

// The enemies of each logic frame's first snapshot, enemy_slots of them for each such frame,
// by the frame's stamp; and the lists of changed map objects, list 0 the empty one.
std::vector<PackedEnemy> enemy_references;
std::unordered_map<uint32_t, uint32_t> reference_of_frame;
std::vector<MapList> map_lists;
std::unordered_multimap<uint64_t, uint32_t> map_lists_by_content;
std::vector<MapChange> changes_now;

bool same(const MapObj& a, const MapObj& b)
{
    return a.x == b.x && a.y == b.y && a.kind == b.kind && a.state == b.state;
}

// FNV-1a over a byte range.
uint64_t hash_bytes(const void* data, std::size_t size, uint64_t h = FNV_START)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool one_bit(int32_t v) { return v == 0 || v == 1; }
bool fits8(int32_t v) { return v >= INT8_MIN && v <= INT8_MAX; }
bool fits16(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

PackedEnemy pack(const EnemyRecord& e, int slot)
{
    PackedEnemy p;
    std::memset(&p, 0, sizeof p);
    p.slot = static_cast<uint16_t>(slot);
    if (!one_bit(e.wall_left) || !one_bit(e.wall_right)) {
        p.wide = 1;
        return p;
    }
    const uint8_t walls =
        static_cast<uint8_t>((e.wall_right == 1 ? FLAG_WALL_RIGHT : 0) | (e.wall_left == 1 ? FLAG_WALL_LEFT : 0));
    // An enemy gone for good: nothing reads its other fields again before a stage set-up
    // writes them, but the set-up's first update reads the wall flags.
    if (e.kind == KIND_NONE && e.hp == 0 && e.dying == 0) {
        p.kind = KIND_NONE;
        p.flags = walls;
        return p;
    }
    if (!fits16(e.hp) || !fits16(e.jump_phase) || !fits8(e.kind) || !fits8(e.frame) || !fits8(e.tick) ||
        !fits8(e.speed) || !one_bit(e.dying) || !one_bit(e.facing) || !one_bit(e.on_ground) || !one_bit(e.hit_flash)) {
        p.wide = 1;
        return p;
    }
    p.x = e.x;
    p.y = e.y;
    p.timer_ms = e.timer_ms;
    p.hp = static_cast<int16_t>(e.hp);
    p.jump_phase = static_cast<int16_t>(e.jump_phase);
    p.kind = static_cast<int8_t>(e.kind);
    p.frame = static_cast<int8_t>(e.frame);
    p.tick = static_cast<int8_t>(e.tick);
    p.speed = static_cast<int8_t>(e.speed);
    p.flags = static_cast<uint8_t>(walls | (e.dying == 1 ? FLAG_DYING : 0) | (e.facing == 1 ? FLAG_FACING : 0) |
                                   (e.on_ground == 1 ? FLAG_ON_GROUND : 0) | (e.hit_flash == 1 ? FLAG_HIT_FLASH : 0));
    return p;
}

void unpack(const PackedEnemy& p, EnemyRecord& e)
{
    e.x = p.x;
    e.y = p.y;
    e.timer_ms = p.timer_ms;
    e.hp = p.hp;
    e.jump_phase = p.jump_phase;
    e.kind = p.kind;
    e.frame = p.frame;
    e.tick = p.tick;
    e.speed = p.speed;
    e.dying = (p.flags & FLAG_DYING) != 0;
    e.facing = (p.flags & FLAG_FACING) != 0;
    e.wall_right = (p.flags & FLAG_WALL_RIGHT) != 0;
    e.wall_left = (p.flags & FLAG_WALL_LEFT) != 0;
    e.on_ground = (p.flags & FLAG_ON_GROUND) != 0;
    e.hit_flash = (p.flags & FLAG_HIT_FLASH) != 0;
}

bool same(const PackedEnemy& a, const PackedEnemy& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where a moved block stands counts to 8 pixels; a falling trap, once set off, only counts as
// set off, or every frame of its fall would be a new map.
uint64_t map_hash(const std::vector<MapChange>& changes)
{
    uint64_t hash = 0;
    for (const MapChange& c : changes) {
        int32_t key[5] = {c.slot, c.kind, c.state, 0, 0};
        if (c.kind != OBJ_FALL_TRAP) {
            key[3] = c.x >> 3;
            key[4] = c.y >> 3;
        }
        hash = hash_bytes(key, sizeof key, hash == 0 ? FNV_START : hash);
    }
    return hash;
}

// The number of the list of changed map objects the map has now.
uint32_t map_list_now()
{
    const MapObj* map = map_objs[current_stage];
    if (std::memcmp(map, start_map, sizeof start_map) == 0) return 0;
    changes_now.clear();
    for (int i = 0; i < MAX_MAP_OBJS; ++i)
        if (!same(map[i], start_map[i])) changes_now.push_back({i, map[i].x, map[i].y, map[i].kind, map[i].state});
    if (changes_now.empty()) return 0;
    const uint64_t content = hash_bytes(changes_now.data(), changes_now.size() * sizeof(MapChange));
    auto [first, last] = map_lists_by_content.equal_range(content);
    for (auto it = first; it != last; ++it) {
        const std::vector<MapChange>& known = map_lists[it->second].changes;
        if (known.size() == changes_now.size() &&
            std::memcmp(known.data(), changes_now.data(), known.size() * sizeof(MapChange)) == 0)
            return it->second;
    }
    const auto id = static_cast<uint32_t>(map_lists.size());
    map_lists.push_back({changes_now, map_hash(changes_now)});
    map_lists_by_content.emplace(content, id);
    return id;
}

// Which enemies are still in play and in which kind, and where those near the character stand
// (to 16 pixels) and which way they face.
uint64_t enemy_hash_now()
{
    const PlayerRecord& p = players[cur_player];
    const int32_t px = PLAYER_SCREEN_X - scroll_x;
    uint64_t hash = FNV_START;
    const EnemyRecord* all = enemies[current_stage];
    for (int i = 0; i < enemy_slots; ++i) {
        const EnemyRecord& e = all[i];
        hash = hash_bytes(&e.kind, sizeof e.kind, hash);
        // An enemy close by is in the way or not depending on where it is now.
        if (e.kind == KIND_NONE || std::abs(e.x - px) >= NEAR_ENEMY || std::abs(e.y - p.y) >= NEAR_ENEMY) continue;
        const int32_t where[4] = {e.x >> 4, e.y >> 4, e.facing, e.dying};
        hash = hash_bytes(where, sizeof where, hash);
    }
    return hash;
}

// The stage start as it stands: what snapshot_begin_stage keeps or lets go of.
uint64_t start_fingerprint()
{
    uint64_t h = hash_bytes(&current_stage, sizeof current_stage);
    h = hash_bytes(enemies[current_stage], sizeof enemies[current_stage], h);
    h = hash_bytes(map_objs[current_stage], sizeof map_objs[current_stage], h);
    h = hash_bytes(players, sizeof players, h);
    h = hash_bytes(&scroll_x, sizeof scroll_x, h);
    return hash_bytes(&random_state, sizeof random_state, h);
}

template <class T>
const T* at(const Snapshot& s, std::size_t offset)
{
    return reinterpret_cast<const T*>(s.bytes.data() + offset);
}

}  // namespace

void snapshot_begin_stage()
{
    const uint64_t print = start_fingerprint();
    if (started && print == start_print) return;
    started = true;
    start_print = print;
    std::memcpy(start_map, map_objs[current_stage], sizeof start_map);
    std::memset(start_moved, 0, sizeof start_moved);
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        const MapObj& o = start_map[i];
        if (o.kind != KIND_NONE && (o.home_kind == KIND_NONE || o.x != o.home_x || o.y != o.home_y))
            start_moved[i >> 6] |= uint64_t{1} << (i & 63);
    }
    enemy_slots = 0;
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        const EnemyRecord& e = enemies[current_stage][i];
        if (e.kind != KIND_NONE || e.home_kind != KIND_NONE || e.hp > 0) enemy_slots = i + 1;
    }
    // Let go of the memory, not only of the contents.
    enemy_references = std::vector<PackedEnemy>();
    reference_of_frame = std::unordered_map<uint32_t, uint32_t>();
    map_lists = std::vector<MapList>();
    map_lists_by_content = std::unordered_multimap<uint64_t, uint32_t>();
    map_lists.push_back({{}, 0});
}

std::size_t snapshot_shared_bytes()
{
    std::size_t bytes = enemy_references.capacity() * sizeof(PackedEnemy);
    for (const MapList& list : map_lists) bytes += list.changes.capacity() * sizeof(MapChange);
    return bytes;
}

void snapshot_take(Snapshot& out)
{
    SnapshotHead h;
    std::memset(&h, 0, sizeof h);
    h.time = platform::time_get_time();
    h.random_state = random_state;
    h.last_frame_time = last_frame_time;
    h.second_timer = second_timer;
    h.shot_timer = shot_timer;
    h.pause_started = pause_started;
    std::memcpy(h.players, players, sizeof h.players);
    h.cur_player = cur_player;
    h.goal_reached = goal_reached;
    h.player_dying = player_dying;
    h.paused = paused;
    h.game_state = game_state;
    h.fps_count = fps_count;
    h.pictures_per_second = pictures_per_second;
    h.score = score;
    h.scroll_x = scroll_x;
    h.scroll_y = scroll_y;
    h.stage_bottom_y = stage_bottom_y;
    h.stage_timer = stage_timer;
    h.joy_dir_x = joy_dir_x;
    h.joy_dir_y = joy_dir_y;
    std::memcpy(h.joy_buttons, joy_buttons, sizeof h.joy_buttons);
    h.held_keys = held_keys();
    for (int k = 0; k < 256; ++k)
        if (key_held[k] != 0) h.key_held[k >> 5] |= 1u << (k & 31);

    for (const Shot& s : shots) h.shot_count += s.active != 0;
    for (const Fragment& f : fragments) h.fragment_count += f.active != 0;

    // The enemies, against those of this logic frame's first snapshot (this one, when it is
    // the first).
    const EnemyRecord* all = enemies[current_stage];
    PackedEnemy packed[MAX_ENEMIES];
    for (int i = 0; i < enemy_slots; ++i) {
        packed[i] = pack(all[i], i);
        h.wide_enemy_count += packed[i].wide;
    }
    if (enemy_slots > 0) {
        const auto next = static_cast<uint32_t>(enemy_references.size() / enemy_slots);
        const auto [entry, first] = reference_of_frame.try_emplace(last_frame_time, next);
        if (first) enemy_references.insert(enemy_references.end(), packed, packed + enemy_slots);
        h.enemy_reference = entry->second;
        const PackedEnemy* reference = enemy_references.data() + std::size_t{h.enemy_reference} * enemy_slots;
        for (int i = 0; i < enemy_slots; ++i) h.enemy_count += packed[i].wide == 0 && !same(packed[i], reference[i]);
    }

    h.map_changes = map_list_now();
    h.map_change_count = static_cast<uint16_t>(map_lists[h.map_changes].changes.size());
    h.map_hash = map_lists[h.map_changes].hash;
    h.enemy_hash = enemy_hash_now();

    out.bytes.resize(sizeof h + h.shot_count * sizeof(ShotEntry) + h.fragment_count * sizeof(FragmentEntry) +
                     h.enemy_count * sizeof(PackedEnemy) + h.wide_enemy_count * sizeof(WideEnemy));
    uint8_t* p = out.bytes.data();
    std::memcpy(p, &h, sizeof h);
    p += sizeof h;
    for (int i = 0; i < MAX_SHOTS; ++i) {
        if (shots[i].active == 0) continue;
        const ShotEntry e{i, shots[i]};
        std::memcpy(p, &e, sizeof e);
        p += sizeof e;
    }
    for (int i = 0; i < MAX_FRAGMENTS; ++i) {
        if (fragments[i].active == 0) continue;
        const FragmentEntry e{i, fragments[i]};
        std::memcpy(p, &e, sizeof e);
        p += sizeof e;
    }
    if (enemy_slots > 0) {
        const PackedEnemy* reference = enemy_references.data() + std::size_t{h.enemy_reference} * enemy_slots;
        for (int i = 0; i < enemy_slots; ++i) {
            if (packed[i].wide != 0 || same(packed[i], reference[i])) continue;
            std::memcpy(p, &packed[i], sizeof packed[i]);
            p += sizeof packed[i];
        }
        for (int i = 0; i < enemy_slots; ++i) {
            if (packed[i].wide == 0) continue;
            const WideEnemy e{i, all[i]};
            std::memcpy(p, &e, sizeof e);
            p += sizeof e;
        }
    }
}

void snapshot_restore(const Snapshot& in)
{
    const SnapshotHead& h = snapshot_head(in);
    platform::headless::set_time(h.time);
    random_state = h.random_state;
    last_frame_time = h.last_frame_time;
    second_timer = h.second_timer;
    shot_timer = h.shot_timer;
    pause_started = h.pause_started;
    std::memcpy(players, h.players, sizeof players);
    cur_player = h.cur_player;
    goal_reached = h.goal_reached;
    player_dying = h.player_dying;
    paused = h.paused;
    game_state = h.game_state;
    fps_count = h.fps_count;
    pictures_per_second = h.pictures_per_second;
    score = h.score;
    scroll_x = h.scroll_x;
    scroll_y = h.scroll_y;
    stage_bottom_y = h.stage_bottom_y;
    stage_timer = h.stage_timer;
    joy_dir_x = h.joy_dir_x;
    joy_dir_y = h.joy_dir_y;
    std::memcpy(joy_buttons, h.joy_buttons, sizeof joy_buttons);
    hold_keys(h.held_keys);
    for (int k = 0; k < 256; ++k) key_held[k] = (h.key_held[k >> 5] >> (k & 31)) & 1;

    // A free slot's old contents are never read: the pool writes every field when it hands
    // the slot out again.
    std::memset(shots, 0, sizeof shots);
    std::memset(fragments, 0, sizeof fragments);
    std::size_t offset = sizeof(SnapshotHead);
    for (int i = 0; i < h.shot_count; ++i, offset += sizeof(ShotEntry)) {
        const ShotEntry* e = at<ShotEntry>(in, offset);
        shots[e->slot] = e->shot;
    }
    for (int i = 0; i < h.fragment_count; ++i, offset += sizeof(FragmentEntry)) {
        const FragmentEntry* e = at<FragmentEntry>(in, offset);
        fragments[e->slot] = e->fragment;
    }

    // Every enemy slot is written: from the frame's first snapshot, then what differs from it.
    EnemyRecord* all = enemies[current_stage];
    if (enemy_slots > 0) {
        const PackedEnemy* reference = enemy_references.data() + std::size_t{h.enemy_reference} * enemy_slots;
        for (int i = 0; i < enemy_slots; ++i)
            if (reference[i].wide == 0) unpack(reference[i], all[i]);
    }
    for (int i = 0; i < h.enemy_count; ++i, offset += sizeof(PackedEnemy)) {
        const PackedEnemy* e = at<PackedEnemy>(in, offset);
        unpack(*e, all[e->slot]);
    }
    for (int i = 0; i < h.wide_enemy_count; ++i, offset += sizeof(WideEnemy)) {
        const WideEnemy* e = at<WideEnemy>(in, offset);
        all[e->slot] = e->enemy;
    }
    enemy_columns_forget();

    MapObj* map = map_objs[current_stage];
    std::memcpy(map, start_map, sizeof start_map);
    uint64_t moved[MAP_SLOT_WORDS];
    std::memcpy(moved, start_moved, sizeof moved);
    for (const MapChange& c : map_lists[h.map_changes].changes) {
        MapObj& o = map[c.slot];
        o.x = c.x;
        o.y = c.y;
        o.kind = c.kind;
        o.state = c.state;
        moved[c.slot >> 6] |= uint64_t{1} << (c.slot & 63);
    }
    map_column_index_set_moved(moved);
}

const SnapshotHead& snapshot_head(const Snapshot& s) { return *at<SnapshotHead>(s, 0); }

uint64_t snapshot_map_hash(const Snapshot& s) { return snapshot_head(s).map_hash; }

uint64_t snapshot_enemy_hash(const Snapshot& s) { return snapshot_head(s).enemy_hash; }

}  // namespace solve
