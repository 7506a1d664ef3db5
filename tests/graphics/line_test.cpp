// The Bresenham line: which ends are accepted and which pixels it plots.
#include <set>
#include <utility>
#include <vector>

#include "display_fixture.h"
#include "graphics/back_buffer_lock.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    int result;
    std::vector<std::pair<int, int>> plotted;  // every pixel set, for short lines
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class Line : public DisplayTest, public ::testing::WithParamInterface<LineCase> {
protected:
    Pixels drawn()
    {
        Pixels out;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if (back().pixel(x, y) == 7) out.emplace(x, y);
        return out;
    }
};

TEST_P(Line, PlotsTheListedPixels)
{
    const LineCase& c = GetParam();
    fill_back(0);
    ASSERT_EQ(lock_back_buffer(), 1);
    EXPECT_EQ(draw_line(c.x0, c.y0, c.x1, c.y1, 7), c.result);
    unlock_back_buffer();
    EXPECT_EQ(drawn(), Pixels(c.plotted.begin(), c.plotted.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Line,
    ::testing::Values(
        LineCase{"HorizontalIncludesEnd", 1, 1, 4, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        LineCase{"HorizontalRunsLeftToRight", 4, 2, 1, 1, 1, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{"ShallowSlope", 0, 0, 5, 2, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{"VerticalStopsShortOfEnd", 3, 1, 3, 4, 1, {{3, 1}, {3, 2}, {3, 3}}},
        LineCase{"VerticalRunsTopToBottom", 3, 4, 3, 1, 1, {{3, 1}, {3, 2}, {3, 3}}},
        LineCase{"DiagonalCountsAsVertical", 0, 0, 3, 3, 1, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{"DiagonalUpward", 3, 0, 0, 3, 1, {{3, 0}, {2, 1}, {1, 2}}},
        LineCase{"OnePointIsOnePixel", 5, 5, 5, 5, 1, {{5, 5}}},
        LineCase{"RightEndAcceptedButNotPlotted", 638, 0, 640, 0, 1, {{638, 0}, {639, 0}}},
        LineCase{"RightStartAcceptedButNotPlotted", 640, 0, 638, 0, 1, {{638, 0}, {639, 0}}},
        LineCase{"BottomStartAcceptedButNotPlotted", 0, 480, 0, 478, 1, {{0, 478}, {0, 479}}},
        LineCase{"BeyondRightRefused", 0, 0, 641, 0, 0, {}},
        LineCase{"StartBeyondRightRefused", 641, 0, 0, 0, 0, {}},
        LineCase{"StartBeyondBottomRefused", 0, 481, 0, 0, 0, {}},
        LineCase{"BeyondBottomRefused", 0, 0, 0, 481, 0, {}},
        LineCase{"NegativeRefused", -1, 0, 5, 0, 0, {}},
        LineCase{"NegativeYRefused", 0, 5, 0, -1, 0, {}}),
    [](const ::testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

TEST_F(DisplayTest, LongLinesCoverTheScreenEdges)
{
    fill_back(0);
    ASSERT_EQ(lock_back_buffer(), 1);
    EXPECT_EQ(draw_line(0, 0, 0, 480, 7), 1);  // rows 0 to 479 of column 0
    EXPECT_EQ(draw_line(0, 0, 640, 0, 8), 1);  // x 0 to 639 of row 0
    unlock_back_buffer();
    for (int y = 1; y < SCREEN_H; ++y) ASSERT_EQ(back().pixel(0, y), 7) << y;
    for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(back().pixel(x, 0), 8) << x;
    EXPECT_EQ(back().pixel(1, 1), 0);
}

TEST_F(DisplayTest, PauseOverlayIsAHalfToneThatShiftsAfterRow240)
{
    fill_back(9);
    ASSERT_EQ(lock_back_buffer(), 1);
    for (int i = 0; i < 320; ++i) ASSERT_EQ(draw_line(2 * i, 0, 2 * i + 1, 480, 0), 1);
    unlock_back_buffer();
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) {
            const bool even = x % 2 == 0;
            const bool dark = even ? y <= 240 : y >= 241;
            ASSERT_EQ(back().pixel(x, y), dark ? 0 : 9) << x << ", " << y;
        }
    }
}

TEST_F(DisplayTest, LockGivesThePixelsAndALineNeedsALock)
{
    ASSERT_EQ(lock_back_buffer(), 1);
    ASSERT_NE(back_pixels, nullptr);
    EXPECT_GE(back_pitch, SCREEN_W);
    back_pixels[3 * back_pitch + 2] = 42;
    unlock_back_buffer();
    EXPECT_EQ(back().pixel(2, 3), 42);
    // Without a lock there is nothing to write into.
    EXPECT_EQ(draw_line(0, 0, 10, 0, 7), 0);
}

TEST_F(DisplayTest, LockFailsOnALostBackBufferAndLeavesThePointer)
{
    back_pixels = nullptr;
    back_pitch = 123;
    back().mark_lost();
    EXPECT_EQ(lock_back_buffer(), 0);
    EXPECT_EQ(back_pixels, nullptr);
    EXPECT_EQ(back_pitch, 123);
    back().restore();
}

}  // namespace
