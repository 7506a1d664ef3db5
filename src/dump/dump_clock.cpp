// The harness's own key of the state file: the virtual clock.

#include "dump/dump.h"
#include "platform/clock.h"

PIPOLA_DUMP_SECTION(clock) { out.field("time_ms", platform::time_get_time()); }
