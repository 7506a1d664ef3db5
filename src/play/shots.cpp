// The shot pool: charging, firing, animation, movement and the hit test against map objects.
#include "play/play_types.h"

Shot shots[MAX_SHOTS];
