#pragma once
// Snapshots of the whole game state that a play pass reads or writes, packed small enough to
// keep many thousands of them: the player records and play globals whole; of the shots and
// fragments only the slots in use (a free slot is written in full before it is used again);
// of the stage's enemies the slots the stage file filled (the others never change in play);
// of its map objects only the slots that differ from the map as the stage began.

#include <cstdint>
#include <vector>

#include "play/play_types.h"
#include "stage/stage_types.h"

namespace solve {

// The fixed part of a snapshot.
struct SnapshotHead {
    uint32_t time;  // the headless virtual clock
    uint32_t random_state;
    uint32_t last_frame_time;
    uint32_t second_timer;
    uint32_t shot_timer;
    uint32_t pause_started;
    PlayerRecord players[PLAYER_COUNT];
    int32_t cur_player;
    int32_t goal_reached;
    int32_t player_dying;
    int32_t paused;
    int32_t game_state;
    int32_t fps_count;
    int32_t pictures_per_second;
    int32_t score;
    int32_t scroll_x;
    int32_t scroll_y;
    int32_t stage_bottom_y;
    int32_t stage_timer;
    int32_t joy_dir_x;
    int32_t joy_dir_y;
    int32_t joy_buttons[6];
    uint8_t held_keys;  // the keys the search holds down
    uint32_t key_held[8];  // the game's edge state of every virtual key, one bit each
    uint16_t shot_count;
    uint16_t fragment_count;
    uint16_t enemy_count;
    uint16_t map_change_count;
};

struct Snapshot {
    std::vector<uint8_t> bytes;
};

// Fixes the stage the snapshots are taken on: its map as it stands now (right after the
// stage began) is what later snapshots are told apart from.
void snapshot_begin_stage();

// Takes the whole state into `out`; restores it.
void snapshot_take(Snapshot& out);
void snapshot_restore(const Snapshot& in);

// Reads the fixed part of a snapshot.
const SnapshotHead& snapshot_head(const Snapshot& s);

// A hash of what has changed on the map since the stage began (0 when nothing has): which
// objects are gone or changed kind or state, and where moved blocks stand, to 8 pixels.
uint64_t snapshot_map_hash(const Snapshot& s);

// A hash of which enemies are still in play and in which kind, and of where those near the
// character stand (to 16 pixels) and which way they face.
uint64_t snapshot_enemy_hash(const Snapshot& s);

}  // namespace solve
