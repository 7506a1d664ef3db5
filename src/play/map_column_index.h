// The map objects of the stage in play filed by their home places: a bitset of slots per
// column (32 pixels of world X, taken modulo ENEMY_COLUMN_FILES as the contact pass's reach is),
// and each column's slots by home height, so that the contact pass can take the slots that
// anyone reaches in slot order without looking at the others. The files never change while the
// stage file stays loaded; what play moves away from home (a pushed block, a sinker or riser
// stood on, a built block or coin) is kept in a set of moved slots that every pass takes as
// well, and so is every falling trap.
//
// A slot outside the moved set holds its object at home, or no object. Play code that moves a
// map object or builds one in a free slot calls map_object_moved(slot); code that puts the
// objects back from outside play (a snapshot restored) names the slots that are not home with
// map_column_index_set_moved. Stage set-up sends every object home, which the set still covers.
#pragma once

#include <cstdint>

#include "play/contact_shortcuts.h"
#include "stage/stage_types.h"

constexpr int32_t MAP_SLOT_WORDS = (MAX_MAP_OBJS + 63) / 64;

// Whether the contact pass uses the index; off from the start (the search turns it on). Turned
// on, it files the stage in play at the next pass, and again whenever the stage in play or the
// loaded stage file changes.
void use_map_column_index(bool on);
bool map_column_index_used();

// Files the stage in play if it is not filed yet; true when the index can be used.
bool map_column_index_ready();

// Adds a slot of the stage in play to the moved set.
void map_object_moved(int32_t slot);
// Makes the moved set exactly `slots` (a bit per slot).
void map_column_index_set_moved(const uint64_t (&slots)[MAP_SLOT_WORDS]);
// Counts the additions to the moved set, so that a pass in progress knows its slots to take
// changed.
extern uint32_t map_column_index_changes;

// Sets `slots` to the slots the contact pass is to take in full as things stand: those filed in
// the columns `columns` (the character's and the shots' reach, a bit per column as
// enemy_reach_columns), the moved slots and the falling traps; and `enemy_only` to the other
// slots filed in a column an enemy reaches sideways, at a height it reaches, which only the
// enemies' rules have to meet.
void map_column_index_slots(const uint64_t (&columns)[ENEMY_COLUMN_FILES / 64], uint64_t (&slots)[MAP_SLOT_WORDS],
                            uint64_t (&enemy_only)[MAP_SLOT_WORDS]);

// Whether every object of the stage in play is where the index would take it: at home in the
// file of its column, among the moved slots or the falling traps (for checking).
bool map_column_index_covers();
