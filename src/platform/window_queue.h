#pragma once
// The message queue and window procedure shared by both backends. Backends pump their own
// events into it and implement peek_message / get_message on top of it.

#include <optional>

#include "platform/window.h"

namespace platform::detail {

void queue_push(const Message& msg);  // thread-safe
std::optional<Message> queue_front();
std::optional<Message> queue_pop();
// Waits up to timeout_ms for a message to arrive; returns whether one is there.
bool queue_wait(int timeout_ms);
void queue_clear();

// Called after every push (from the pushing thread), so that a backend waiting on its own
// events can be woken for a message posted from another thread. Null: no call.
void set_queue_wake(void (*wake)());

void set_window_proc(WindowProc proc);
WindowProc window_proc();

}  // namespace platform::detail
