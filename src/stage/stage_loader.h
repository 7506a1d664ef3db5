// Loading a stage file from the stg\ folder into the world tables.
#pragma once

// Reads stg\<name> (a name relative to stg\, from the game's working folder), then the
// optional start stage in "urawaza.dat", sets that stage up and resets the score.
void load_stage_file(const char* name);
