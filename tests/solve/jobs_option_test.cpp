// --jobs takes as many searches at once as the machine has processors, and no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "solve/solve_options.h"

namespace {

int processors() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The jobs a command line with `--jobs value` gives; -1 when it is refused.
int jobs_for(const std::string& value)
{
    const char* argv[] = {"pipola-solve", "--jobs", value.c_str(), "def.dat"};
    solve::Options options;
    std::string error;
    if (!solve::parse_options(4, argv, options, error)) return -1;
    return options.jobs;
}

TEST(JobsOption, ReachesEveryProcessorAndStopsThere)
{
    EXPECT_EQ(solve::max_jobs(), processors());
    EXPECT_EQ(jobs_for("1"), 1);
    EXPECT_EQ(jobs_for(std::to_string(processors())), processors());
    EXPECT_EQ(jobs_for(std::to_string(processors() + 1)), processors());
    EXPECT_EQ(jobs_for("9999999999"), processors());
    EXPECT_EQ(jobs_for("0"), -1);
    EXPECT_EQ(jobs_for("-3"), -1);
    EXPECT_EQ(jobs_for("4x"), -1);
}

TEST(JobsOption, DefaultsToNoneChosen)
{
    const char* argv[] = {"pipola-solve", "def.dat"};
    solve::Options options;
    std::string error;
    ASSERT_TRUE(solve::parse_options(2, argv, options, error)) << error;
    EXPECT_EQ(options.jobs, 0) << "left for the program to take one a processor";
}

}  // namespace
