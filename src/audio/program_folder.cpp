#include "audio/sound.h"

#include "platform/paths.h"

#include <cstdio>

const char* program_folder()
{
    static char folder[PROGRAM_FOLDER_SIZE];
    std::string path = platform::program_folder();
    // A folder too long for the buffer would give a wrong prefix; an empty one keeps the game's
    // paths relative to the working folder, which is the program's folder too.
    if (path.size() >= sizeof folder) path.clear();
    std::snprintf(folder, sizeof folder, "%s", path.c_str());
    return folder;
}
