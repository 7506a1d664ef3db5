// The miss and goal sequences and the stage change, played through the play state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/game_state.h"
#include "core/menu_state.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "play/play_types.h"
#include "play_world.h"
#include "stage/stage_setup.h"

namespace play_test {
namespace {

constexpr int32_t GROUND = 256;

// ---- the miss -------------------------------------------------------------------------------

struct MissCase {
    const char* name;
    int32_t lives;
    int32_t state_after;
    int32_t lives_after;
};
void PrintTo(const MissCase& row, std::ostream* os) { *os << row.name; }

class MissByFallingOut : public PlayWorld, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissByFallingOut, HopsFallsAndRestartsOrEndsTheGame)
{
    const MissCase& c = GetParam();
    floor(160, GROUND, 8);
    const int coin = place('Z', 400, GROUND - 32);
    stages[0].start_scroll_x = 64;
    stages[0].start_y = 100;
    map_objs[0][coin].kind = KIND_NONE;  // collected before the fall
    player().lives = c.lives;
    player().y = GROUND + 40;  // more than 32 below the lowest object
    player().on_ground = 0;
    scroll_x = -500;

    frames(1);
    EXPECT_EQ(player_dying, 1);
    EXPECT_EQ(player().hp, 0);
    const auto first = take_sounds();
    EXPECT_TRUE(played(first, "miss"));

    // Already out of the view: the next frame ends the miss.
    frames(1);
    ASSERT_EQ(player_dying, 0);
    EXPECT_EQ(game_state, c.state_after);
    EXPECT_EQ(players[0].lives, c.lives_after);
    const auto last = take_sounds();
    if (c.state_after == STATE_GAME_OVER) {
        // The game over ends the frame: no second miss starts over the game-over sound.
        EXPECT_EQ(last, (std::vector<std::string>{"over", "stop miss"}));
    } else {
        // The same stage from its start: the coin is back, the character at the start marker.
        EXPECT_EQ(map_objs[0][coin].kind, OBJ_COIN);
        EXPECT_EQ(scroll_x, 64);
        EXPECT_EQ(player().hp, PLAYER_MAX_HP);
    }
}

INSTANTIATE_TEST_SUITE_P(Lives, MissByFallingOut,
                         ::testing::Values(MissCase{"LivesLeft", 3, STATE_PLAY, 2},
                                           MissCase{"LastLife", 0, STATE_GAME_OVER, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayWorld, MissHopsUpBeforeFallingOutOfView)
{
    floor(160, GROUND, 8);
    stand_on(GROUND);
    player().hp = 0;
    frames(1);  // the miss begins
    const int32_t start = player().y;
    // Nothing but the miss moves meanwhile, and the pause key is refused.
    key('A', true);
    key(VK_RIGHT, true);
    frames(10);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(scroll_x, 0);
    EXPECT_LT(player().y, start - 30);  // up along the half cosine first
    int f = 11;
    while (player_dying == 1 && f < 200) {
        frames(1);
        ++f;
    }
    // The hop runs to phase jump_power / 2 + 180 at 4 a frame, then the drop of 8 a frame
    // takes the character out of the view (the camera stops at the stage bottom).
    EXPECT_GT(f, 47 + 10);
    EXPECT_EQ(player_dying, 0);
    EXPECT_EQ(players[0].lives, 2);
}

// Escape leaves play but the pass goes on, so a miss or a goal can begin in that same logic
// frame and never finish. The next game must not inherit it.
struct LeaveCase {
    const char* name;
    bool fall_out;  // else the goal touches the character's right side
};
void PrintTo(const LeaveCase& row, std::ostream* os) { *os << row.name; }

class SequenceStartedAsPlayIsLeft : public PlayWorld,
                                    public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SequenceStartedAsPlayIsLeft, DoesNotHoldTheNextGame)
{
    floor(160, GROUND, 8);
    if (GetParam().fall_out) {
        player().y = GROUND + 40;  // more than 32 below the lowest object
        player().on_ground = 0;
    } else {
        place('E', 288 + 20, GROUND - 32);
        stand_on(GROUND);
    }
    key(VK_ESCAPE, true);
    frames(1);
    key(VK_ESCAPE, false);
    ASSERT_EQ(game_state, STATE_TITLE);
    ASSERT_EQ(player_dying + goal_reached, 1);

    // A new game on the same stage file: the title's confirm clears the pause, the stage is set
    // up again and play runs as usual.
    paused = 0;
    setup_stage();
    game_state = STATE_PLAY;
    const int32_t score_before = score;
    key(VK_RIGHT, true);
    frames(3);
    EXPECT_EQ(player_dying, 0);
    EXPECT_EQ(goal_reached, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(score, score_before);
    EXPECT_EQ(scroll_x, -3);
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceStartedAsPlayIsLeft,
                         ::testing::Values(LeaveCase{"Miss", true}, LeaveCase{"Goal", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- the goal -------------------------------------------------------------------------------

TEST_F(PlayWorld, GoalCountsTheSecondsDownAgainstTheScoreAndMovesOn)
{
    std::strcpy(stages[1].title, "second");
    std::strcpy(stages[2].title, "end");
    floor(160, GROUND, 8);
    const int goal = place('E', 288 + 20, GROUND - 32);  // at the right side
    stand_on(GROUND);
    score = 100;
    stage_timer = 3;
    players[0].lives = 4;

    frames(1);
    EXPECT_EQ(map_objs[0][goal].kind, KIND_NONE);
    EXPECT_EQ(goal_reached, 1);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(score, 2100);
    EXPECT_TRUE(played(take_sounds(), "goal"));

    // One second a frame, each with a beep; Escape is refused meanwhile.
    key(VK_ESCAPE, true);
    const uint32_t before_beep = platform::time_get_time();
    frames(1);
    const uint32_t beep_frame = platform::time_get_time() - before_beep;
    frames(2);
    key(VK_ESCAPE, false);
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(stage_timer, 0);
    EXPECT_EQ(score, 2097);
    const auto beeps = take_sounds();
    EXPECT_EQ(std::count(beeps.begin(), beeps.end(), "pi"), 3);

    const uint32_t before_end = platform::time_get_time();
    frames(1);  // the goal tune has ended (no sound device plays it): next stage
    // The stage change holds the game one second longer than a count-down frame.
    EXPECT_EQ(platform::time_get_time() - before_end, beep_frame + 1000);
    EXPECT_EQ(current_stage, 1);
    EXPECT_EQ(goal_reached, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(score, 2097);  // kept across stages, like the lives
    EXPECT_EQ(players[0].lives, 4);
}

struct StageChangeCase {
    const char* name;
    int32_t from;
    const char* next_title;
    int32_t state_after;
    int32_t stage_after;
};
void PrintTo(const StageChangeCase& row, std::ostream* os) { *os << row.name; }

class NextStage : public PlayWorld, public ::testing::WithParamInterface<StageChangeCase> {};

TEST_P(NextStage, SetsUpTheFollowingStageOrShowsTheEnding)
{
    const StageChangeCase& c = GetParam();
    current_stage = c.from;
    if (c.from + 1 < MAX_STAGES) std::strcpy(stages[c.from + 1].title, c.next_title);
    game_started = 1;
    next_stage();
    EXPECT_EQ(game_state, c.state_after);
    EXPECT_EQ(current_stage, c.stage_after);
    EXPECT_EQ(game_started, c.state_after == STATE_ENDING ? 0 : 1);
}

// "End" is a title like any other; after the twentieth stage the ending shows as for "end".
INSTANTIATE_TEST_SUITE_P(
    Titles, NextStage,
    ::testing::Values(StageChangeCase{"Plain", 0, "next", STATE_PLAY, 1},
                      StageChangeCase{"EndTitle", 1, "end", STATE_ENDING, 2},
                      StageChangeCase{"CapitalEnd", 1, "End", STATE_PLAY, 2},
                      StageChangeCase{"AfterTwentieth", 19, "", STATE_ENDING, 19}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace play_test
