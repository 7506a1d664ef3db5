// Starting, restarting and changing the stage being played.
#pragma once

// (Re)starts stage `current_stage`: its map objects and enemies back as the file gave them,
// both characters and the shots reset, the stage's backgrounds and music, the enemies
// settled once and the fragments cleared. Score, lives and the other stages are kept.
void setup_stage();

// Moves on to the next stage of the file, or to the ending screen after the last one.
void next_stage();

// Told after next_stage has begun the next stage (ended 0) or shown the ending (ended 1); the
// shell keeps the player's progress with it. Null: nobody is told.
extern void (*stage_change_observer)(int ended);

// Both player records as a stage start leaves them; `lives` and `y` are not touched.
void reset_player_records();
