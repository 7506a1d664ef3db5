// TEMPORARY weak stand-in for the flag declared in pending_services.h; the screens replace it
// at link time. Deleted once they are on main.
#include "play/pending_services.h"

__attribute__((weak)) int32_t game_started = 0;
