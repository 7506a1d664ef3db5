// The frame pacing thresholds and the random generator.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/random.h"
#include "platform/headless/headless_control.h"
#include "shell/frame_pacing.h"

namespace {

struct PacingCase {
    uint32_t last;
    uint32_t elapsed;
    bool menu, play, screen;
};
void PrintTo(const PacingCase& row, std::ostream* os) { *os << row.elapsed << "ms after " << row.last; }

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, FramesAreDueFrom9MsInMenusAnd17MsElsewhere)
{
    const PacingCase& c = GetParam();
    last_frame_time = c.last;
    const uint32_t now = c.last + c.elapsed;
    EXPECT_EQ(menu_frame_due(now), c.menu);
    EXPECT_EQ(play_frame_due(now), c.play);
    EXPECT_EQ(screen_frame_due(now), c.screen);
}

INSTANTIATE_TEST_SUITE_P(Table, Pacing,
                         ::testing::Values(PacingCase{100000, 0, false, false, false},
                                           PacingCase{100000, 8, false, false, false},
                                           PacingCase{100000, 9, true, false, false},
                                           PacingCase{100000, 16, true, false, false},
                                           PacingCase{100000, 17, true, true, true},
                                           PacingCase{100000, 5000, true, true, true},
                                           // across the clock's wrap-around
                                           PacingCase{0xFFFFFFF8u, 8, false, false, false},
                                           PacingCase{0xFFFFFFF8u, 17, true, true, true}));

struct RestCase {
    const char* name;
    int32_t state;
    uint32_t since_last_frame;
    uint32_t rest;  // what ms_until_next_frame gives
};
void PrintTo(const RestCase& row, std::ostream* os) { *os << row.name; }

class Rest : public ::testing::TestWithParam<RestCase> {};

// How long the loop may rest: until the first millisecond the state's own test passes.
TEST_P(Rest, LastsUntilTheStatesNextFrame)
{
    const RestCase& c = GetParam();
    const int32_t state_before = game_state;
    game_state = c.state;
    const uint32_t now = 100000;
    last_frame_time = now - c.since_last_frame;
    EXPECT_EQ(ms_until_next_frame(now), c.rest);
    game_state = state_before;
}

INSTANTIATE_TEST_SUITE_P(Table, Rest,
                         ::testing::Values(RestCase{"TitleJustDrawn", STATE_TITLE, 0, 9},
                                           RestCase{"TitleOneMsBefore", STATE_TITLE, 8, 1},
                                           RestCase{"TitleDue", STATE_TITLE, 9, 0},
                                           RestCase{"StageSelect", STATE_STAGE_SELECT, 3, 6},
                                           RestCase{"EndingJustDrawn", STATE_ENDING, 0, 17},
                                           RestCase{"GameOverDue", STATE_GAME_OVER, 17, 0},
                                           RestCase{"LongOverdue", STATE_GAME_OVER, 5000, 0},
                                           RestCase{"StampAheadOfTheClock", STATE_TITLE, 0xFFFF0000u, 0},
                                           // a stamp ahead by up to two seconds is waited for; one farther is long past
                                           RestCase{"StampTwoSecondsAhead", STATE_TITLE, 0u - 1991u, 2000},
                                           RestCase{"StampPastTwoSecondsAhead", STATE_TITLE, 0u - 1992u, 0},
                                           RestCase{"StartUpTablesRunAtOnce", STATE_INIT, 0, 0},
                                           RestCase{"UnknownStateLooksNowAndThen", 9, 0, 100}),
                         [](const ::testing::TestParamInfo<RestCase>& row) { return std::string(row.param.name); });

TEST(Pacing, StampTakesAFreshClockReading)
{
    platform::headless::reset();
    platform::headless::set_time(123456);
    stamp_frame_time();
    EXPECT_EQ(last_frame_time, 123456u);
}

struct CatchUpCase {
    const char* name;
    uint32_t last;
    uint32_t elapsed;
    uint32_t moved;  // how far menu_frame_time_after_rest moves the stamp
};
void PrintTo(const CatchUpCase& row, std::ostream* os) { *os << row.name; }

class MenuCatchUp : public ::testing::TestWithParam<CatchUpCase> {};

// The stamp of the last frame before now of a menu whose frames each ran on the first
// millisecond they were due: every 9 ms after `last`.
TEST_P(MenuCatchUp, MovesTheStampToTheLastFrameBeforeNow)
{
    const CatchUpCase& c = GetParam();
    EXPECT_EQ(menu_frame_time_after_rest(c.last, c.last + c.elapsed), c.last + c.moved);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCatchUp,
                         ::testing::Values(CatchUpCase{"Now", 100000, 0, 0}, CatchUpCase{"OneMsLater", 100000, 1, 0},
                                           // the frame due now has not run yet: it runs in this pass
                                           CatchUpCase{"FirstFrameDueNow", 100000, 9, 0},
                                           CatchUpCase{"OneFrameBefore", 100000, 10, 9},
                                           CatchUpCase{"SecondFrameDueNow", 100000, 18, 9},
                                           CatchUpCase{"TwoFramesBefore", 100000, 19, 18},
                                           CatchUpCase{"HalfASecond", 100000, 500, 495},
                                           CatchUpCase{"AcrossTheWrapAround", 0xFFFFFFF8u, 20, 18},
                                           CatchUpCase{"LongestStampBehind", 100000, 0x7FFFFFFFu, 0x7FFFFFFEu},
                                           CatchUpCase{"StampAheadStays", 100000, 0u - 5u, 0},
                                           CatchUpCase{"StampFarAheadStays", 100000, 0x80000000u, 0}),
                         [](const ::testing::TestParamInfo<CatchUpCase>& row) { return std::string(row.param.name); });

// A menu that runs a pass every millisecond, against one that rested since the frame stamped
// `start` and wakes at each later millisecond: after the catch-up both hold the same stamp (so
// the next frame runs at the same millisecond), also across the clock's wrap-around.
TEST(MenuCatchUp, GivesTheStampOfALoopThatNeverRested)
{
    for (const uint32_t start : {100000u, 0xFFFFFF00u, 0xFFFFFFF7u, 0xFFFFFFFFu}) {
        uint32_t spinning = start;  // the never-resting loop's stamp before the pass at `now`
        for (uint32_t step = 1; step <= 400; ++step) {
            const uint32_t now = start + step;
            ASSERT_EQ(menu_frame_time_after_rest(start, now), spinning) << "woken " << step << " ms after " << start;
            last_frame_time = spinning;
            if (menu_frame_due(now)) spinning = now;
        }
    }
}

TEST(Random, IsTheLinearCongruentialSequence)
{
    random_seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (const int e : expected) EXPECT_EQ(random_next(), e);
    random_seed(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int r = random_next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

}  // namespace
