// A question answered in a child process: the answer comes back whole, and a child that is too
// slow, fails or says too much gives no answer and is gone afterwards.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/child_answer.h"

namespace {

using namespace std::chrono_literals;
using platform::sdl::ChildAnswer;

// Whether the program has a child left (a child not reaped shows up to waitpid).
bool a_child_is_left() { return waitpid(-1, nullptr, WNOHANG) != -1; }

TEST(ChildAnswer, HandsBackWhatTheChildReturns)
{
    const pid_t parent = getpid();
    ChildAnswer child([parent] { return getpid() != parent ? std::string(3000, 'a') + "end" : std::string("same process"); });
    EXPECT_EQ(child.take(10s, 4096), std::string(3000, 'a') + "end");
    EXPECT_FALSE(a_child_is_left());
    EXPECT_EQ(child.take(1s, 4096), std::nullopt) << "a second take has nothing";
}

TEST(ChildAnswer, AnAnswerOfExactlyTheLimitIsTaken)
{
    ChildAnswer child([] { return std::string(100, 'x'); });
    EXPECT_EQ(child.take(10s, 100), std::string(100, 'x'));
}

TEST(ChildAnswer, AnAnswerOverTheLimitIsNone)
{
    ChildAnswer child([] { return std::string(101, 'x'); });
    EXPECT_EQ(child.take(10s, 100), std::nullopt);
    EXPECT_FALSE(a_child_is_left());
}

TEST(ChildAnswer, AnEmptyAnswerIsAnAnswer)
{
    ChildAnswer child([] { return std::string(); });
    EXPECT_EQ(child.take(10s, 100), std::string());
}

TEST(ChildAnswer, ASlowChildIsEndedWithoutAnAnswer)
{
    const auto start = std::chrono::steady_clock::now();
    ChildAnswer child([] {
        sleep(30);
        return std::string("late");
    });
    EXPECT_EQ(child.take(200ms, 100), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_FALSE(a_child_is_left());
}

TEST(ChildAnswer, AChildThatFailsHasNoAnswer)
{
    ChildAnswer thrower([]() -> std::string { throw 1; });
    EXPECT_EQ(thrower.take(10s, 100), std::nullopt);
    ChildAnswer crasher([]() -> std::string {
        std::fputs("half", stdout);  // on /dev/null, not in the answer
        raise(SIGKILL);
        return "never";
    });
    EXPECT_EQ(crasher.take(10s, 100), std::nullopt);
    EXPECT_FALSE(a_child_is_left());
}

TEST(ChildAnswer, AChildNeverAskedIsEndedWithTheObject)
{
    {
        ChildAnswer child([] {
            sleep(30);
            return std::string("late");
        });
    }
    EXPECT_FALSE(a_child_is_left());
}

}  // namespace
