// The play state's clocks, the pause, and the figures of the status display.
#include <gtest/gtest.h>

#include <set>

#include "core/game_state.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "play/play_types.h"
#include "play_world.h"

namespace play_test {
namespace {

TEST_F(PlayWorld, PauseKeepsEveryClockWhereItStood)
{
    floor(160, 256, 8);
    stand_on(256);
    const uint32_t start = platform::time_get_time();
    player().hurt = 1;
    pass_after(300);  // the hurt period starts with this drawing
    EXPECT_EQ(player().hurt_time, start + 300);
    shots[0] = Shot{100, 200, 1, 0, 3, 0, 0, 1, 1};

    key('A', true);
    pass_after(100);
    ASSERT_EQ(paused, 1);
    EXPECT_EQ(pause_started, start + 400);
    EXPECT_TRUE(played(take_sounds(), "pause"));
    key('A', false);

    // Five seconds of passes: no tick, no shot step, no hurt expiry, and Escape is refused.
    key(VK_ESCAPE, true);
    for (int i = 0; i < 5000; i += 10) pass_after(10);
    key(VK_ESCAPE, false);
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(stage_timer, 0);
    EXPECT_EQ(shots[0].x, 100);
    EXPECT_EQ(player().hurt, 1);

    key('A', true);
    pass_after(1);
    ASSERT_EQ(paused, 0);
    const uint32_t resumed = platform::time_get_time();
    key('A', false);
    // 400 ms of the second had gone before the pause, 100 ms of the hurt period.
    EXPECT_EQ(second_timer, resumed - 400);
    EXPECT_EQ(player().hurt_time, resumed - 100);
    while (platform::time_get_time() < resumed + 599) pass_after(1);
    EXPECT_EQ(stage_timer, 0);
    pass_after(1);
    EXPECT_EQ(stage_timer, 1);
    while (platform::time_get_time() < resumed + 900) pass_after(1);
    EXPECT_EQ(player().hurt, 1);
    pass_after(1);
    EXPECT_EQ(player().hurt, 0);
}

TEST_F(PlayWorld, PauseKeyDoesNothingWithoutHitPoints)
{
    floor(160, 256, 8);
    stand_on(256);
    player().hp = 0;
    key('A', true);
    pass_after(17);
    EXPECT_EQ(paused, 0);
    EXPECT_FALSE(played(take_sounds(), "pause"));
}

TEST_F(PlayWorld, EscapeLeavesForTheTitleButFinishesThePass)
{
    floor(160, 256, 8);
    stand_on(256);
    key(VK_ESCAPE, true);
    pass_after(17);
    EXPECT_EQ(game_state, STATE_TITLE);
}

TEST_F(PlayWorld, OneSecondTickCountsTheStageTimeAndRefillsOnlyTheCharacterInPlay)
{
    floor(160, 256, 8);
    stand_on(256);
    players[0].energy = 10;
    players[1].energy = 10;
    for (int i = 0; i < 1000; i += 10) pass_after(10);
    EXPECT_EQ(stage_timer, 1);
    EXPECT_GE(players[0].energy, 11);
    EXPECT_LE(players[0].energy, 13);
    EXPECT_EQ(players[1].energy, 10);
    players[0].energy = 82;
    for (int i = 0; i < 1000; i += 10) pass_after(10);
    EXPECT_EQ(players[0].energy, 83);  // never above the full gauge
}

// Each second refills 1, 2 or 3 points, drawn afresh: over half a minute all three come up
// and nothing else does.
TEST_F(PlayWorld, EachSecondRefillsOneToThreePoints)
{
    floor(160, 256, 8);
    stand_on(256);
    std::set<int32_t> gains;
    for (int second = 0; second < 30; ++second) {
        players[0].energy = 10;
        for (int i = 0; i < 1000; i += 10) pass_after(10);
        gains.insert(players[0].energy - 10);
    }
    EXPECT_EQ(gains, (std::set<int32_t>{1, 2, 3}));
}

struct FigureCase {
    const char* name;
    int32_t score, lives, timer, is_paused;
    int32_t score_after, lives_after, timer_after;
    bool level_up;
};
void PrintTo(const FigureCase& row, std::ostream* os) { *os << row.name; }

class StatusFigures : public PlayWorld, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(StatusFigures, AreKeptInRangeWhenDrawn)
{
    const FigureCase& c = GetParam();
    floor(160, 256, 8);
    stand_on(256);
    score = c.score;
    player().lives = c.lives;
    stage_timer = c.timer;
    paused = c.is_paused;
    pass_after(1);
    EXPECT_EQ(score, c.score_after);
    EXPECT_EQ(player().lives, c.lives_after);
    EXPECT_EQ(stage_timer, c.timer_after);
    EXPECT_EQ(played(take_sounds(), "levelup"), c.level_up);
}

// Passing 30000 points gives the character in play a life and starts the count from 0, also
// while paused; a negative score (the goal count-down can run past 0) is drawn as zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, StatusFigures,
    ::testing::Values(FigureCase{"ScoreAtTheMark", 30000, 3, 0, 0, 30000, 3, 0, false},
                      FigureCase{"ScorePastTheMark", 30001, 3, 0, 0, 0, 4, 0, true},
                      FigureCase{"ScorePastTheMarkWhilePaused", 30050, 3, 0, 1, 0, 4, 0, true},
                      FigureCase{"LivesCappedAt99", 5, 120, 0, 0, 5, 99, 0},
                      FigureCase{"TimeCappedAt999", 5, 3, 1500, 0, 5, 3, 999},
                      FigureCase{"NegativeTimeIsZero", 5, 3, -4, 0, 5, 3, 0},
                      FigureCase{"NegativeScoreIsKept", -3, 3, 0, 0, -3, 3, 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct ShotClockCase {
    const char* name;
    uint32_t pass_ms;  // the main loop's pace
    int steps;  // shot steps in 84 ms of passes
};
void PrintTo(const ShotClockCase& row, std::ostream* os) { *os << row.name; }

class ShotClock : public PlayWorld, public ::testing::WithParamInterface<ShotClockCase> {};

// Shots step at most once per pass and never catch up: a slow loop makes them slower.
TEST_P(ShotClock, StepsEvery7MsAtMostOncePerPass)
{
    const ShotClockCase& c = GetParam();
    floor(160, 256, 8);
    stand_on(256);
    shots[0] = Shot{100, 0, 1, 0, 3, 0, 0, 1, 1};
    for (uint32_t t = c.pass_ms; t <= 84; t += c.pass_ms) pass_after(c.pass_ms);
    EXPECT_EQ(shots[0].x, 100 + 3 * c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, ShotClock,
    ::testing::Values(ShotClockCase{"EveryMs", 1, 12}, ShotClockCase{"Every6Ms", 6, 7},
                      ShotClockCase{"Every7Ms", 7, 12}, ShotClockCase{"Every21Ms", 21, 4}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayWorld, CameraKeepsTheCharacterAtMidScreenUntilTheStageBottom)
{
    floor(160, 1000, 8);
    stand_on(256);
    player().on_ground = 0;
    pass_after(17);
    EXPECT_EQ(scroll_y, player().y - 240);
    for (int i = 0; i < 400 && player().on_ground == 0; ++i) pass_after(17);
    // Near the bottom the view stops with its lower edge 32 below the lowest object's top.
    EXPECT_EQ(scroll_y, 1000 - 448);
}

}  // namespace
}  // namespace play_test
