#pragma once
// Which folder the game starts in, and whether a folder holds the game's data at all.

#include <string>

// What a game folder lacks of the game's data: "" when it holds `pal.bmp` (a regular file) and
// `stg/` (a folder), else which of them is missing ("no pal.bmp", "no stg/" or both). `folder`
// ends with '/'.
std::string game_data_missing(const std::string& folder);

// The folder a program lying in `own` (ending with '/') starts in without --data: its own when
// that holds the data (a build, or a copy of one), else the data installed beside it
// (games/../share/games/pipola/ as the package lays it out) when that does, else its own.
std::string default_game_folder(const std::string& own);
