// pipola: the game on the real display. It takes no command line: like a desktop shortcut,
// it starts in its own folder so that its data files are found wherever it is run from.

#include "platform/paths.h"

#if __has_include("shell/game_main.h")
#include "shell/game_main.h"
#else
int game_main() { return 0; }
#endif

int main() {
    platform::set_working_folder(platform::executable_folder());
    return game_main();
}
