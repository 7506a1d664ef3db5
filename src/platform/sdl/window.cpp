#include "platform/window.h"

#include <cstdio>

#include "platform/window_queue.h"

namespace platform {

int screen_width() { return 640; }
int screen_height() { return 480; }

bool window_create(const char*, int, int, WindowProc proc) {
    detail::set_window_proc(proc);
    if (proc) proc(WM_CREATE, 0, 0);
    return true;
}

void window_destroy() {
    if (WindowProc proc = detail::window_proc()) proc(WM_DESTROY, 0, 0);
}

bool window_exists() { return false; }

bool peek_message(Message& out, bool remove) {
    auto msg = remove ? detail::queue_pop() : detail::queue_front();
    if (!msg) return false;
    out = *msg;
    return true;
}

bool get_message(Message& out) {
    auto msg = detail::queue_pop();
    while (!msg) {
        detail::queue_wait(100);
        msg = detail::queue_pop();
    }
    out = *msg;
    return out.code != WM_QUIT;
}

void message_box(const char* text, const char* caption) { std::fprintf(stderr, "%s: %s\n", caption, text); }
void hide_cursor() {}
bool set_window_icon(const char*) { return false; }

}  // namespace platform
