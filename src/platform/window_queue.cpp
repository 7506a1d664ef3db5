#include "platform/window_queue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace platform::detail {
namespace {

std::mutex queue_mutex;
std::condition_variable queue_signal;
std::deque<Message> queue;
WindowProc current_proc = nullptr;
std::atomic<void (*)()> queue_wake{nullptr};

}  // namespace

void queue_push(const Message& msg)
{
    {
        std::lock_guard lock(queue_mutex);
        queue.push_back(msg);
    }
    queue_signal.notify_one();
    if (auto wake = queue_wake.load()) wake();
}

std::optional<Message> queue_front()
{
    std::lock_guard lock(queue_mutex);
    if (queue.empty()) return std::nullopt;
    return queue.front();
}

std::optional<Message> queue_pop()
{
    std::lock_guard lock(queue_mutex);
    if (queue.empty()) return std::nullopt;
    Message msg = queue.front();
    queue.pop_front();
    return msg;
}

bool queue_wait(int timeout_ms)
{
    std::unique_lock lock(queue_mutex);
    return queue_signal.wait_for(lock, std::chrono::milliseconds(timeout_ms), [] { return !queue.empty(); });
}

void queue_clear()
{
    std::lock_guard lock(queue_mutex);
    queue.clear();
}

void set_queue_wake(void (*wake)()) { queue_wake.store(wake); }

void set_window_proc(WindowProc proc) { current_proc = proc; }
WindowProc window_proc() { return current_proc; }

}  // namespace platform::detail

namespace platform {

std::intptr_t dispatch_message(const Message& msg)
{
    if (WindowProc proc = detail::window_proc()) return proc(msg.code, msg.wparam, msg.lparam);
    return def_window_proc(msg.code, msg.wparam, msg.lparam);
}

std::intptr_t def_window_proc(std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

void post_message(std::uint32_t code, std::uintptr_t wparam, std::intptr_t lparam)
{
    detail::queue_push(Message{code, wparam, lparam});
}

void post_quit_message(int exit_code)
{
    detail::queue_push(Message{WM_QUIT, static_cast<std::uintptr_t>(exit_code), 0});
}

}  // namespace platform
