#pragma once
// Snapshots of the whole game state that a play pass reads or writes, packed small enough to
// keep many thousands of them: the player records and play globals whole; of the shots and
// fragments only the slots in use (a free slot is written in full before it is used again);
// of the stage's enemies only those that differ from how they stood in the first snapshot
// taken at the same logic frame (enemies away from the character go their own way, the same
// in every branch of a search); of its map objects the list of those that differ from the map
// as the stage began, kept once for all the snapshots that share it.
//
// The enemies and map lists a snapshot refers to belong to the stage that snapshot_begin_stage
// fixed: a snapshot is restored only while play is on that stage start.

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
    uint16_t enemy_count;  // enemies stored in the snapshot itself, packed
    uint16_t map_change_count;
    uint16_t wide_enemy_count;  // enemies stored in full (a field out of the packed range)
    uint16_t unused;
    uint32_t enemy_reference;  // the enemies as the first snapshot of this logic frame had them
    uint32_t map_changes;  // the list of changed map objects
    uint64_t map_hash;  // snapshot_map_hash and snapshot_enemy_hash, worked out when taken
    uint64_t enemy_hash;
};

struct Snapshot {
    std::vector<uint8_t> bytes;
};

// Fixes the stage the snapshots are taken on: its map as it stands now (right after the
// stage began) is what later snapshots are told apart from. Called again on the very same
// start it keeps what it had, so that snapshots taken since stay good; on any other start it
// lets go of everything the earlier snapshots referred to.
void snapshot_begin_stage();

// Bytes held for all snapshots together (the enemies of each logic frame's first snapshot,
// the lists of changed map objects), for measurements.
std::size_t snapshot_shared_bytes();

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
