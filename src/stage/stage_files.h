// Opening the game's data files by the paths the data writes (`\` separated, relative to the
// working folder, names in any case).
#pragma once

#include <cstdio>

// Opens a data file for reading, in binary: the text readers handle the line ends themselves.
// Returns null when it cannot be opened, is not a regular file, or its path leaves the
// game's folder (a name with a ".." component or a root).
std::FILE* open_data_file(const char* path);
