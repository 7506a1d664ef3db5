// The handlers' pacing tests. Stamps are compared by unsigned 32-bit difference, so the
// clock's wrap-around still gives the right small elapsed time.
#include "shell/frame_pacing.h"

#include "core/game_state.h"
#include "platform/clock.h"

static uint32_t elapsed_since_frame(uint32_t now)
{
    return now - last_frame_time;
}

bool menu_frame_due(uint32_t now)
{
    return elapsed_since_frame(now) > MENU_PERIOD_MS;
}

bool play_frame_due(uint32_t now)
{
    return static_cast<double>(elapsed_since_frame(now)) >= FRAME_PERIOD_MS;
}

bool screen_frame_due(uint32_t now)
{
    return static_cast<double>(elapsed_since_frame(now)) > FRAME_PERIOD_MS;
}

void stamp_frame_time()
{
    last_frame_time = platform::time_get_time();
}
