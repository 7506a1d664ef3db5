// pipola: the game on the real display. It takes no command line: like a desktop shortcut,
// it starts in its own folder so that its data files are found wherever it is run from.

#include "platform/paths.h"

#include "shell/game_main.h"

int main() {
    platform::enter_native_folder(platform::executable_folder());
    // The game's entry answers 1 for a game ended by the player and 0 when there was no
    // display (after saying so). Neither is a failure of the program, so both leave with
    // the status a Linux desktop and a shell take for success.
    game_main();
    return 0;
}
