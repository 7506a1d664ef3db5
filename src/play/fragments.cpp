// The pool of explosion fragments.
#include "play/fragments.h"
#include "play/play_types.h"

Fragment fragments[MAX_FRAGMENTS];
