// The state machine's globals.
#include "core/game_state.h"

int32_t game_state = STATE_INIT;
uint32_t last_frame_time = 0;
int32_t fps_count = 0;
int32_t fps_counter_shown = 1;
int32_t pictures_per_second = 0;
