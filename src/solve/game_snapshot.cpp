#include "solve/game_snapshot.h"

#include <cstdlib>
#include <cstring>

#include "core/game_state.h"
#include "core/random.h"
#include "input/joystick.h"
#include "input/key_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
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
struct MapEntry {
    int32_t slot;
    MapObj obj;
};

// Enemies nearer than this to the character, each way, count with their place.
constexpr int32_t NEAR_ENEMY = 160;

// The map as the stage began, and how many enemy slots the stage file filled.
MapObj start_map[MAX_MAP_OBJS];
int enemy_slots = 0;

bool same(const MapObj& a, const MapObj& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// FNV-1a over a byte range.
uint64_t hash_bytes(const void* data, std::size_t size, uint64_t h = 1469598103934665603ull)
{
    const auto* p = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
const T* at(const Snapshot& s, std::size_t offset)
{
    return reinterpret_cast<const T*>(s.bytes.data() + offset);
}

std::size_t enemies_offset(const SnapshotHead& h)
{
    return sizeof(SnapshotHead) + h.shot_count * sizeof(ShotEntry) + h.fragment_count * sizeof(FragmentEntry);
}

std::size_t map_offset(const SnapshotHead& h)
{
    return enemies_offset(h) + h.enemy_count * sizeof(EnemyRecord);
}

}  // namespace

void snapshot_begin_stage()
{
    std::memcpy(start_map, map_objs[current_stage], sizeof start_map);
    enemy_slots = 0;
    for (int i = 0; i < MAX_ENEMIES; ++i) {
        const EnemyRecord& e = enemies[current_stage][i];
        if (e.kind != KIND_NONE || e.home_kind != KIND_NONE || e.hp > 0) enemy_slots = i + 1;
    }
}

void snapshot_take(Snapshot& out)
{
    SnapshotHead h{};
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
    h.enemy_count = static_cast<uint16_t>(enemy_slots);
    const MapObj* map = map_objs[current_stage];
    if (std::memcmp(map, start_map, sizeof start_map) != 0)
        for (int i = 0; i < MAX_MAP_OBJS; ++i) h.map_change_count += !same(map[i], start_map[i]);

    out.bytes.resize(map_offset(h) + h.map_change_count * sizeof(MapEntry));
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
    std::memcpy(p, enemies[current_stage], enemy_slots * sizeof(EnemyRecord));
    p += enemy_slots * sizeof(EnemyRecord);
    if (h.map_change_count != 0) {
        for (int i = 0; i < MAX_MAP_OBJS; ++i) {
            if (same(map[i], start_map[i])) continue;
            const MapEntry e{i, map[i]};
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
    std::memcpy(enemies[current_stage], in.bytes.data() + offset, h.enemy_count * sizeof(EnemyRecord));
    offset += h.enemy_count * sizeof(EnemyRecord);
    MapObj* map = map_objs[current_stage];
    std::memcpy(map, start_map, sizeof start_map);
    for (int i = 0; i < h.map_change_count; ++i, offset += sizeof(MapEntry)) {
        const MapEntry* e = at<MapEntry>(in, offset);
        map[e->slot] = e->obj;
    }
}

const SnapshotHead& snapshot_head(const Snapshot& s) { return *at<SnapshotHead>(s, 0); }

uint64_t snapshot_map_hash(const Snapshot& s)
{
    const SnapshotHead& h = snapshot_head(s);
    uint64_t hash = 0;
    for (int i = 0; i < h.map_change_count; ++i) {
        const MapEntry* e = at<MapEntry>(s, map_offset(h) + i * sizeof(MapEntry));
        // Where a moved block stands counts to 8 pixels; a falling trap, once set off, only
        // counts as set off, or every frame of its fall would be a new map.
        int32_t key[5] = {e->slot, e->obj.kind, e->obj.state, 0, 0};
        if (e->obj.kind != OBJ_FALL_TRAP) {
            key[3] = e->obj.x >> 3;
            key[4] = e->obj.y >> 3;
        }
        hash = hash_bytes(key, sizeof key, hash == 0 ? 1469598103934665603ull : hash);
    }
    return hash;
}

uint64_t snapshot_enemy_hash(const Snapshot& s)
{
    const SnapshotHead& h = snapshot_head(s);
    const PlayerRecord& p = h.players[h.cur_player];
    const int32_t px = PLAYER_SCREEN_X - h.scroll_x;
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < h.enemy_count; ++i) {
        const EnemyRecord* e = at<EnemyRecord>(s, enemies_offset(h) + i * sizeof(EnemyRecord));
        hash = hash_bytes(&e->kind, sizeof e->kind, hash);
        // An enemy close by is in the way or not depending on where it is now.
        if (e->kind == KIND_NONE || std::abs(e->x - px) >= NEAR_ENEMY || std::abs(e->y - p.y) >= NEAR_ENEMY) continue;
        const int32_t where[4] = {e->x >> 4, e->y >> 4, e->facing, e->dying};
        hash = hash_bytes(where, sizeof where, hash);
    }
    return hash;
}

}  // namespace solve
