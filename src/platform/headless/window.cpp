#include "platform/window.h"

#include <cstdio>

#include "platform/headless/headless_state.h"
#include "platform/sound_device.h"
#include "platform/window_queue.h"

namespace platform {

using headless::detail::state;

int screen_width() { return 640; }
int screen_height() { return 480; }

bool window_create(const char*, int, int, WindowProc proc)
{
    detail::set_window_proc(proc);
    state().window_exists = true;
    if (proc) {
        proc(WM_CREATE, 0, 0);
        // A new window becomes the active one while it is being created, before the
        // display exists.
        if (state().active) proc(WM_ACTIVATEAPP, 1, 0);
    }
    return true;
}

void window_destroy()
{
    if (!state().window_exists) return;
    if (WindowProc proc = detail::window_proc()) proc(WM_DESTROY, 0, 0);
    state().window_exists = false;
}

bool window_exists() { return state().window_exists; }

void set_window_mode(bool fullscreen, int scale)
{
    state().fullscreen = fullscreen;
    state().window_scale = scale;
}

bool peek_message(Message& out, bool remove)
{
    sound_device_sync();  // sounds and songs that ran out on the virtual clock post their notices now
    auto msg = remove ? detail::queue_pop() : detail::queue_front();
    if (!msg) return false;
    out = *msg;
    return true;
}

bool get_message(Message& out)
{
    // The game only waits here after seeing a message; should it ever wait on an empty
    // queue, only the music thread could still post one.
    auto msg = detail::queue_pop();
    while (!msg) {
        detail::queue_wait(100);
        msg = detail::queue_pop();
    }
    out = *msg;
    return out.code != WM_QUIT;
}

void wait_for_message_until(std::uint32_t due_ms)
{
    if (const headless::Rest rest = state().rest) rest(due_ms);
}

bool idle_rest_available() { return state().rest != nullptr; }

void message_box(const char* text, const char* caption)
{
    std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
    state().message_boxes.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void hide_cursor() {}

bool set_window_icon(const char*) { return false; }

}  // namespace platform
