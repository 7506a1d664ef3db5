// Play's frame counter counts the new pictures the screen showed in the last second; the
// state file keeps the main-loop passes as fps_count beside it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../support/case_names.h"
#include "harness_run.h"

namespace {

long field(const std::string& json, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":\\s*(-?\\d+)"))) return -99999;
    return std::stol(m[1]);
}

// Start, then walk right for a while: the picture changes on every logic frame.
std::string walking(int step) { return "step " + std::to_string(step) + "\nwait 2000\ndown Z\nwait 40\nup Z\nwait 1500\ndown Right\nwait 2500\n"; }

struct Pace {
    const char* name;
    int step;
    long passes;
    long pictures;
};

void PrintTo(const Pace& row, std::ostream* os) { *os << row.name; }

class FrameCounter : public ::testing::TestWithParam<Pace> {};

TEST_P(FrameCounter, CountsPicturesNotPasses)
{
    const Pace& c = GetParam();
    const auto r = harness::run(walking(c.step) + "dump state.json\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string json = harness::read_text(r.work / "state.json");
    EXPECT_EQ(field(json, "fps_count"), c.passes);
    EXPECT_EQ(field(json, "pictures_per_second"), c.pictures);
}

// Logic frames come once 16.67 ms have passed: every 17 ms at a 1 ms pace, every second pass
// at 16 ms, every pass at 20 ms.
INSTANTIATE_TEST_SUITE_P(Paces, FrameCounter,
                         ::testing::Values(Pace{"OneMillisecond", 1, 1000, 60}, Pace{"SixteenMilliseconds", 16, 62, 32},
                                           Pace{"TwentyMilliseconds", 20, 50, 50}),
                         test_support::RowName());

TEST(FrameCounter, StandsStillWhenNothingMoves)
{
    // The pause holds the picture: the screen shows no new one however many passes run, but for
    // the counter's own change when the second before it ends.
    const auto r = harness::run(walking(1) + "up Right\nwait 100\ndown A\nwait 40\nup A\nwait 2100\ndump state.json\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string json = harness::read_text(r.work / "state.json");
    EXPECT_EQ(field(json, "paused"), 1);
    EXPECT_EQ(field(json, "fps_count"), 1000);
    EXPECT_LE(field(json, "pictures_per_second"), 1);
}

// The corner where the counter stands, from a shot (rows are stored bottom-up).
std::string counter_corner(const std::string& bmp)
{
    std::string corner;
    const std::size_t pixels = 14 + 40 + 1024;
    for (int y = 450; y < 462; ++y) corner += bmp.substr(pixels + static_cast<std::size_t>(479 - y) * 640, 60);
    return corner;
}

TEST(FrameCounter, TheOptionsScreenHidesIt)
{
    std::string hide = "wait 2000\ndown F1\nwait 30\nup F1\nwait 30\n";
    for (int i = 0; i < 20; ++i) hide += "down Down\nwait 30\nup Down\nwait 30\n";
    hide += "down Z\nwait 30\nup Z\nwait 30\ndown Escape\nwait 30\nup Escape\nwait 30\n";
    const std::string play = "down Z\nwait 40\nup Z\nwait 3000\nshot play.bmp\n";
    const auto shown = harness::run("wait 2000\n" + play);
    const auto hidden = harness::run(hide + play);
    ASSERT_EQ(shown.status, 0) << shown.errors;
    ASSERT_EQ(hidden.status, 0) << hidden.errors;
    const std::string with = counter_corner(harness::read_text(shown.work / "play.bmp"));
    const std::string without = counter_corner(harness::read_text(hidden.work / "play.bmp"));
    EXPECT_NE(with, without);
    // Shown, it is light text on navy: more than one colour. Hidden, the stage shows there.
    EXPECT_NE(with.find_first_not_of(with[0]), std::string::npos);
}

}  // namespace
