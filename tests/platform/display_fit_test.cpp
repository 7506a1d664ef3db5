#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

struct FitCase {
    int out_w, out_h;
    platform::Rect expected;
};
void PrintTo(const FitCase& row, std::ostream* os) { *os << row.out_w << "x" << row.out_h; }

class DisplayFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(DisplayFit, LargestWholeScaleCentred)
{
    const FitCase& c = GetParam();
    const platform::Rect r = platform::display_fit_rect(c.out_w, c.out_h, 640, 480);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, DisplayFit,
    ::testing::Values(FitCase{640, 480, {0, 0, 640, 480}}, FitCase{1920, 1080, {320, 60, 1600, 1020}},
                      FitCase{1280, 960, {0, 0, 1280, 960}}, FitCase{3840, 2160, {640, 120, 3200, 2040}},
                      FitCase{1279, 959, {319, 239, 959, 719}},  // just short of 2x: stays 1x
                      FitCase{2560, 1600, {320, 80, 2240, 1520}},  // the height limits it to 3x
                      FitCase{320, 480, {0, 120, 320, 360}}));  // smaller than the picture: shrunk

}  // namespace
