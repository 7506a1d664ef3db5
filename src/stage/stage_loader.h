// Loading a stage file from the stg\ folder into the world tables.
#pragma once

#include <cstdint>

// Reads stg\<name> (a name relative to stg\, from the game's working folder), then the
// optional start stage in "urawaza.dat", sets that stage up and resets the score.
void load_stage_file(const char* name);

// Like load_stage_file, but begins on `stage` (0-based) instead of the one "urawaza.dat"
// names; a stage the file does not hold means 0.
void load_stage_file_at(const char* name, int32_t stage);

// Reads stg\<name> into the cleared world, with both characters reset and their lives taken
// from the file. Returns how many stages the file holds, or -1 when it cannot be opened. Sets
// nothing up: the callers above do that.
int read_stage_file(const char* name);

// The name read_stage_file was last given ("" before the first), as the stage select and the
// title name it: the file being played.
extern char loaded_stage_file[];

// The steps of the load, for callers that hold the text themselves.
struct TextReader;

// Empties all 20 stages: no names, no map objects, no enemies.
void clear_world();

// Reads a stage file's text into the cleared world. Stores the lives it names in `*lives`
// (unchanged when the file names none) and returns how many stages the file holds.
int read_stage_text(TextReader& in, int32_t* lives);
