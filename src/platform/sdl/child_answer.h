#pragma once
// A question answered in a short-lived child process, so that whatever answering it loads
// (libraries, their memory, their threads) never stays in the game. The child is forked when
// the question is asked (before the program starts any thread: only the forking thread goes
// on in the child) and works while the program goes on; the program takes the answer when it
// needs it, waiting at most a given time.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform::sdl {

class ChildAnswer {
public:
    // Forks a child that runs `work` with its standard output and error on /dev/null and
    // hands back what it returns. Without a child (the fork failed) there is no answer.
    explicit ChildAnswer(const std::function<std::string()>& work);
    // A child whose answer was never taken is ended.
    ~ChildAnswer();
    ChildAnswer(const ChildAnswer&) = delete;
    ChildAnswer& operator=(const ChildAnswer&) = delete;

    // The child's answer: none when it did not finish within `wait`, failed, or said more than
    // `limit` bytes. The child is gone afterwards; a second call has no answer.
    std::optional<std::string> take(std::chrono::milliseconds wait, std::size_t limit);

private:
    void end_child();

    pid_t pid_ = -1;
    int pipe_ = -1;
};

}  // namespace platform::sdl
