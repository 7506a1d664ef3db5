#pragma once
// Turns a game path ("wav\jump.wav" behind the program folder) into a file system path: "\" is a
// separator and names match case-insensitively, as they would on the game's original system.
#include <cstddef>

bool resolve_game_path(const char* path, char* out, size_t out_size);
