// The tables the game reads once at start-up: the built-in player and shot animations, the
// enemy and map-object kinds ("enemy.dat", "obj.dat") and the stage-file list ("stagelist.dat").
#pragma once

// The handler of the first game state: fills the tables, resets the menu cursor, starts the
// title music and passes to the title screen.
void read_startup_tables();

// The single steps, each reading one file from the working folder. A file that cannot be
// opened leaves its table as it was.
void fill_builtin_anims();
void read_enemy_kinds(const char* path);
void read_obj_kinds(const char* path);
void read_stage_names(const char* path);

// The same readers on an open text, for callers that hold the bytes themselves.
struct TextReader;
void read_enemy_kinds_from(TextReader& in);
void read_obj_kinds_from(TextReader& in);
void read_stage_names_from(TextReader& in);
