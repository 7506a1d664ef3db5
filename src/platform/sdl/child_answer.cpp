#include "platform/sdl/child_answer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform::sdl {

namespace {

[[noreturn]] void answer_and_exit(const std::function<std::string()>& work, int out)
{
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    int status = 1;
    try {
        const std::string answer = work();
        std::size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = write(out, answer.data() + sent, answer.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        if (sent == answer.size()) status = 0;
    } catch (...) {
    }
    // Straight out: the program's exit handlers and buffered output belong to the parent.
    _exit(status);
}

}  // namespace

ChildAnswer::ChildAnswer(const std::function<std::string()>& work)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(ends[0]);
        answer_and_exit(work, ends[1]);
    }
    close(ends[1]);
    if (pid_ < 0) {
        close(ends[0]);
        return;
    }
    pipe_ = ends[0];
}

ChildAnswer::~ChildAnswer() { end_child(); }

void ChildAnswer::end_child()
{
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
}

std::optional<std::string> ChildAnswer::take(std::chrono::milliseconds wait, std::size_t limit)
{
    if (pipe_ < 0) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + wait;
    std::string answer;
    bool ended = false;
    while (!ended && answer.size() <= limit) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() < 0) break;
        pollfd ready{pipe_, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()) + 1);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        char block[512];
        const ssize_t n = read(pipe_, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) ended = true;
        answer.append(block, static_cast<std::size_t>(n));
    }
    if (!ended || answer.size() > limit) {
        end_child();
        return std::nullopt;
    }
    close(pipe_);
    pipe_ = -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

}  // namespace platform::sdl
