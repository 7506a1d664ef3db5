// The play state's handler: keys, pause, timers, the logic frame and the play screen.
#include "play/play_types.h"

int32_t paused = 0;
uint32_t pause_started = 0;
uint32_t second_timer = 0;
uint32_t shot_timer = 0;
