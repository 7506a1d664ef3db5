// The two player characters: controls, motion, the contact pass over the map objects, and
// the miss and goal sequences.
#include "play/play_types.h"

PlayerRecord players[PLAYER_COUNT];
int32_t cur_player = 0;
int32_t goal_reached = 0;
int32_t player_dying = 0;
