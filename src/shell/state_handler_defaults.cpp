// Do-nothing handlers for the states whose modules are not part of the build; a module's own
// handler takes the place of its default when it is linked in.
#include "shell/state_dispatch.h"

__attribute__((weak)) void read_startup_tables() {}
__attribute__((weak)) void title_screen() {}
__attribute__((weak)) void stage_select_screen() {}
__attribute__((weak)) void play_frame() {}
__attribute__((weak)) void ending_screen() {}
__attribute__((weak)) void game_over_screen() {}
