// TEMPORARY: weak stand-ins for services of the shell and the music code that the stage
// code calls, so the game links before they exist. The real definitions replace them; this
// file goes once they are on main.
#include <cstdint>

__attribute__((weak)) int32_t game_state;
__attribute__((weak)) int32_t menu_cursor_x;
__attribute__((weak)) int32_t menu_cursor_y;
__attribute__((weak)) void music_play(const char*) {}

// The game's generator, as the shell will keep it: a linear congruential one from state 1.
__attribute__((weak)) int32_t random_next() {
    static uint32_t state = 1;
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}
