// pipola: the game on the real display. It takes no command line: like a desktop shortcut,
// it starts in its own folder so that its data files are found wherever it is run from.

#include "platform/paths.h"

#include "shell/game_main.h"

int main() {
    platform::enter_native_folder(platform::executable_folder());
    return game_main();
}
