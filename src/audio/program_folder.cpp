#include "audio/sound.h"

#include <unistd.h>

#include <cstring>

const char* program_folder()
{
    // The program starts in its own folder (the headless harness in the game folder it is
    // given), and only a stage file load leaves it, for the length of that one call; so the
    // working folder is the program's folder whenever the game asks.
    static char folder[PROGRAM_FOLDER_SIZE];
    if (!getcwd(folder, sizeof folder - 1)) {
        folder[0] = '\0';
        return folder;
    }
    size_t length = std::strlen(folder);
    if (length == 0 || folder[length - 1] != '/') {
        folder[length] = '/';
        folder[length + 1] = '\0';
    }
    return folder;
}
