// The handlers' pacing tests. Stamps are compared by unsigned 32-bit difference, so the
// clock's wrap-around still gives the right small elapsed time.
#include "shell/frame_pacing.h"

#include <algorithm>

#include "core/game_state.h"
#include "platform/clock.h"
#include "play/clock_due.h"
#include "play/play_loop.h"

namespace {

// A state that shows nothing new by itself still looks at the clock this often.
constexpr uint32_t IDLE_STATE_MS = 100;
// No clock of the game runs longer than a second; a stamp farther ahead is one from before the
// clock wrapped, long past, so its frame is due now (as the unsigned tests of the handlers say).
constexpr uint32_t LONGEST_WAIT_MS = 2000;

}  // namespace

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

uint32_t menu_frame_time_after_rest(uint32_t last, uint32_t now)
{
    constexpr uint32_t MENU_FRAME_STEP = MENU_PERIOD_MS + 1;
    const uint32_t elapsed = now - last;
    if (static_cast<int32_t>(elapsed) <= 0) return last;
    return last + (elapsed - 1) / MENU_FRAME_STEP * MENU_FRAME_STEP;
}

uint32_t ms_until_next_frame(uint32_t now)
{
    uint32_t wait = 0;
    switch (game_state) {
    case STATE_TITLE:
    case STATE_STAGE_SELECT:
    case STATE_OPTIONS: wait = ms_until(last_frame_time + MENU_PERIOD_MS + 1, now); break;
    case STATE_PLAY: wait = play_ms_until_due(now); break;
    case STATE_ENDING:
    case STATE_GAME_OVER:
        wait = ms_until(last_frame_time + static_cast<uint32_t>(FRAME_PERIOD_MS) + 1, now);
        break;
    case STATE_INIT: wait = 0; break;
    default: wait = IDLE_STATE_MS; break;
    }
    return wait > LONGEST_WAIT_MS ? 0 : wait;
}
