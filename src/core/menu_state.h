#pragma once
// What the menus remember between screens. The screens around play own it; start-up places
// the cursor on the title's start item and the end of a stage file clears game_started.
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
