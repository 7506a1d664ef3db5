#pragma once
// The four screens around play: the title menu, the stage select, the ending and game over.
// Their handlers are the state handlers of state_dispatch.h; this is what they share.
#include <cstddef>
#include <cstdint>

// The cursor's top-left corner on screen, shared by the title and the stage select.
extern int32_t menu_cursor_x;
extern int32_t menu_cursor_y;
// Set when the title's quit item was chosen; the game closes once the farewell has sounded.
extern int32_t quit_requested;
// Set when the title's start item was chosen, cleared when a stage file's list ends; it
// enables the continue item.
extern int32_t game_started;

// Where the cursor rests on the title's start item.
constexpr int32_t TITLE_CURSOR_X = 230;
constexpr int32_t TITLE_CURSOR_Y = 230;

// The stage list as one text, one stage_names entry a line, in a buffer of `size` bytes
// (terminator included). When the names do not all fit, the longest are shortened (never
// inside a double-byte character) so that every entry keeps its own line next to the cursor.
void build_stage_list_text(char* buffer, size_t size);
