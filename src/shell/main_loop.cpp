// The main loop: each pass reads the clock, polls the joystick, runs the current state's
// handler, counts itself and drains the message queue. All pacing is inside the handlers.
// Between passes the loop lets the processor rest until shortly before the current state's
// next frame (or until input arrives), so that it does not burn a core spinning through
// passes that do nothing; the frames still run in the same milliseconds as without the rest.
// A menu that shows the same picture until input comes lets it rest longer (still_screen.h).
#include "shell/main_loop.h"

#include "core/game_state.h"
#include "graphics/display.h"
#include "input/joystick.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/frame_pacing.h"
#include "shell/game_main.h"
#include "shell/state_dispatch.h"
#include "shell/still_screen.h"

static uint32_t previous_pass_time;
static int32_t frame_counter;
static double fps_window;  // seconds left in the current one-second window
static uint32_t pictures_before_window;  // the pictures shown when the window began
static bool quit_taken;

void main_loop_begin()
{
    previous_pass_time = platform::time_get_time();
    frame_counter = 0;
    fps_window = 0.0;
    pictures_before_window = new_pictures_presented;
    pictures_per_second = 0;
    quit_taken = false;
    still_screen_forget();
}

// fps_count ends up as the passes of each second of wall time, pictures_per_second as the new
// pictures the screen showed in it.
static void count_pass(uint32_t now)
{
    const double elapsed_seconds = static_cast<double>(now - previous_pass_time) / 1000.0;
    previous_pass_time = now;
    ++frame_counter;
    fps_window -= elapsed_seconds;
    if (fps_window < 0.0) {
        fps_window += 1.0;
        fps_count = frame_counter;
        frame_counter = 0;
        const uint32_t shown = new_pictures_presented;
        pictures_per_second = static_cast<int32_t>(shown - pictures_before_window);
        pictures_before_window = shown;
    }
}

// Handles every waiting message; false when the quit message was taken.
static bool pump_messages()
{
    platform::Message message;
    while (platform::peek_message(message, false)) {
        if (!platform::get_message(message)) return false;
        platform::dispatch_message(message);
    }
    return true;
}

bool game_main_loop_pass()
{
    if (quit_taken) return false;
    const uint32_t now = platform::time_get_time();
    poll_joystick();
    still_screen_pass_begins();
    state_dispatch();
    still_screen_pass_ends();
    count_pass(now);
    if (!pump_messages()) {
        quit_taken = true;
        return false;
    }
    const uint32_t after = platform::time_get_time();
    if (!rest_while_screen_still(after)) platform::wait_for_message_until(after + ms_until_next_frame(after));
    return true;
}

int game_main()
{
    if (!game_startup()) return 0;
    while (game_main_loop_pass()) {
    }
    return 1;
}
