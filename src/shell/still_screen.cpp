// What the main loop knows of the last menu frame, and the long rest it allows.
#include "shell/still_screen.h"

#include "core/game_state.h"
#include "graphics/display.h"
#include "input/joystick.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/frame_pacing.h"
#include "shell/options_screen.h"
#include "shell/screens.h"

namespace {

struct PassMarks {
    int32_t state = 0;
    uint32_t frame_time = 0;
    uint32_t pictures = 0;
};

PassMarks marks_now() { return {game_state, last_frame_time, new_pictures_presented}; }

bool same(const PassMarks& a, const PassMarks& b)
{
    return a.state == b.state && a.frame_time == b.frame_time && a.pictures == b.pictures;
}

PassMarks at_pass_start;
// The last frame drew the picture of the frame before; `at_settling` is how things stood then.
bool settled = false;
PassMarks at_settling;

}  // namespace

void still_screen_forget() { settled = false; }

void still_screen_pass_begins() { at_pass_start = marks_now(); }

void still_screen_pass_ends()
{
    const PassMarks now = marks_now();
    if (now.state != at_pass_start.state) {
        settled = false;
        return;
    }
    if (now.frame_time == at_pass_start.frame_time) return;  // no frame ran
    settled = now.pictures == at_pass_start.pictures;
    at_settling = now;
}

bool screen_still()
{
    if (!settled || !same(marks_now(), at_settling)) return false;
    switch (game_state) {
    case STATE_TITLE: return title_screen_still();
    case STATE_STAGE_SELECT: return stage_select_screen_still();
    case STATE_OPTIONS: return options_screen_still();
    default: return false;
    }
}

bool rest_while_screen_still(uint32_t after)
{
    if (!screen_still() || !platform::idle_rest_available()) return false;
    // The pad as it is now: a change that this pass's events already brought would wake no rest.
    poll_joystick();
    if (!screen_still()) return false;
    platform::wait_for_message_until(after + STILL_SCREEN_REST_MS);
    last_frame_time = menu_frame_time_after_rest(last_frame_time, platform::time_get_time());
    return true;
}
