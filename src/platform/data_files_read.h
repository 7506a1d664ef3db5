#pragma once
// The game's data files a session read (stage files, tables, pictures, sounds, songs): each
// named relative to the game folder, with the hash of its bytes when it was first opened, for
// the recording's header. Files outside the game folder (the player's settings) and the colour
// tables' cache, which the game makes itself from pal.bmp, are left out.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::data_files_read {

// Starts watching the files the game opens, for a game folder given as a whole native path
// with a trailing '/'.
void start(const std::string& game_folder);
void stop();

// The files first opened since the last call, in the order they were opened.
std::vector<std::pair<std::string, std::uint64_t>> take_new();

// The name a native path has in the game folder, or empty when it lies outside (a relative
// path is taken from `working_folder`).
std::string name_in_game_folder(const std::string& native_path, const std::string& game_folder, const std::string& working_folder);

}  // namespace platform::data_files_read
