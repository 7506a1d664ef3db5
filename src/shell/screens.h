#pragma once
// The four screens around play: the title menu, the stage select, the ending and game over.
// Their handlers are the state handlers of state_dispatch.h.
#include <cstddef>
#include <cstdint>

#include "core/menu_state.h"

// The stage list as one text, one stage_names entry a line, in a buffer of `size` bytes
// (terminator included). When the names do not all fit, the longest are shortened (never
// inside a double-byte character) so that every entry keeps its own line next to the cursor.
void build_stage_list_text(char* buffer, size_t size);

// The handlers, one a module.
void title_screen();  // STATE_TITLE
void stage_select_screen();  // STATE_STAGE_SELECT
// Whether the screen's next frames would change nothing but the frame clock until some input
// comes: no control it reads has a press or a release waiting, and nothing on it waits for the
// clock (the title's farewell while quitting).
bool title_screen_still();
bool stage_select_screen_still();
void ending_screen();  // STATE_ENDING
void game_over_screen();  // STATE_GAME_OVER
