// The player's movement and contacts, played frame by frame through the play state.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/case_names.h"
#include "core/game_state.h"
#include "input/virtual_keys.h"
#include "play/player.h"
#include "play_world.h"

namespace play_test {
namespace {

constexpr int32_t GROUND = 256;  // top of the floor the tests stand on
constexpr int32_t STANDING_Y = GROUND - 64;

// ---- walking into a wall -----------------------------------------------------------------

struct WallCase {
    const char* name;
    int direction_key;
    bool dash;
    int32_t wall_x;  // world X of the wall block, one cell above the floor
    int32_t stopped_scroll;  // scroll_x where the walk ends
};
void PrintTo(const WallCase& row, std::ostream* os) { *os << row.name; }

class WalkIntoWall : public PlayWorld, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WalkIntoWall, StopsTheScrollAtTheWall)
{
    const WallCase& c = GetParam();
    floor(160, GROUND, 8);
    place('A', c.wall_x, GROUND - 32);
    stand_on(GROUND);
    key(c.direction_key, true);
    if (c.dash) key('C', true);
    std::vector<int32_t> scrolls;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        scrolls.push_back(scroll_x);
    }
    EXPECT_EQ(scroll_x, c.stopped_scroll);
    // It stops once and for good: the last frames all show the same scroll.
    EXPECT_EQ(scrolls[20], c.stopped_scroll);
    EXPECT_EQ(player().y, STANDING_Y);
}

// The side bands: a wall counts at the right when the block's X lies 16 to 24 pixels right of
// the body's, at the left when the body's X lies 21 to 24 right of the block's.
INSTANTIATE_TEST_SUITE_P(
    Walls, WalkIntoWall,
    ::testing::Values(WallCase{"RightWalking", VK_RIGHT, false, 288 + 40, -16},
                      WallCase{"RightDashing", VK_RIGHT, true, 288 + 40, -18},
                      WallCase{"LeftWalking", VK_LEFT, false, 288 - 40, 16},
                      WallCase{"LeftDashing", VK_LEFT, true, 288 - 40, 18}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the jump arc --------------------------------------------------------------------------

struct JumpCase {
    const char* name;
    int held_frames;  // frames the jump key stays down from the first
    std::vector<int32_t> first_ys;  // Y after each of the first six frames
    std::vector<int32_t> first_powers;
    int32_t top_y;
    int landing_frame;  // the frame it stands on the floor again
};
void PrintTo(const JumpCase& row, std::ostream* os) { *os << row.name; }

class JumpArc : public PlayWorld, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpArc, FollowsTheCosineArcAndLandsAgain)
{
    const JumpCase& c = GetParam();
    floor(160, GROUND, 8);
    stand_on(GROUND);
    int32_t top = STANDING_Y;
    int landed_on = 0;
    for (int f = 1; f <= 120 && landed_on == 0; ++f) {
        key('X', f <= c.held_frames);
        frames(1);
        if (f <= 6) {
            EXPECT_EQ(player().y, c.first_ys[f - 1]) << "frame " << f;
            EXPECT_EQ(player().jump_power, c.first_powers[f - 1]) << "frame " << f;
        }
        if (f == 1) {
            EXPECT_EQ(take_sounds(), std::vector<std::string>{"jump"});
        }
        top = std::min(top, player().y);
        if (f > 1 && player().on_ground == 1) landed_on = f;
    }
    EXPECT_EQ(top, c.top_y);
    EXPECT_EQ(landed_on, c.landing_frame);
    EXPECT_EQ(player().y, STANDING_Y);
    EXPECT_EQ(player().jump_phase, 0);
    EXPECT_EQ(player().action, ACTION_STAND);
}

// Gravity 4. Held, the power goes 10 -> 11 -> 12; let go, it is back to 10 at once.
INSTANTIATE_TEST_SUITE_P(
    Keys, JumpArc,
    ::testing::Values(JumpCase{"Held", 200, {181, 174, 167, 160, 153, 146}, {11, 12, 12, 12, 12, 12}, 17, 85},
                      JumpCase{"Tapped", 1, {181, 176, 171, 166, 161, 156}, {11, 10, 10, 10, 10, 10}, 70, 70}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- landing at every gravity ---------------------------------------------------------------

class LandingAtGravity : public PlayWorld, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LandingAtGravity, FeetComeToRestOnTheBlockTop)
{
    stages[0].gravity = GetParam();
    place('A', 288, GROUND);
    place('A', 288, GROUND + 400);  // keeps the stage bottom well below
    player().y = STANDING_Y - 101;
    player().on_ground = 0;
    for (int f = 0; f < 120; ++f) frames(1);
    EXPECT_EQ(player().y, STANDING_Y);
    EXPECT_EQ(player().on_ground, 1);
    EXPECT_EQ(player().hp, PLAYER_MAX_HP);
}

// The feet window is 9 pixels deep, so every gravity up to 9 lands whatever the start.
INSTANTIATE_TEST_SUITE_P(Gravities, LandingAtGravity, ::testing::Values(1, 2, 3, 5, 8, 9));

// ---- a head bump ----------------------------------------------------------------------------

TEST_F(PlayWorld, HeadBumpEndsTheArcAndGravityBringsTheCharacterDown)
{
    floor(160, GROUND, 8);
    place('A', 288, GROUND - 160);  // its bottom 96 pixels above the head
    stand_on(GROUND);
    key('X', true);
    int bumped_on = 0;
    int32_t top = STANDING_Y;
    for (int f = 1; f <= 60; ++f) {
        frames(1);
        top = std::min(top, player().y);
        if (bumped_on == 0 && f > 1 && player().jump_phase == 0) bumped_on = f;
    }
    ASSERT_GT(bumped_on, 0);
    EXPECT_LT(bumped_on, 20);  // long before the arc's own end at frame 48
    // The head went no further than 17 pixels into the block's cell.
    EXPECT_GT(top, GROUND - 160 + 16);
    EXPECT_EQ(player().y, STANDING_Y);
    EXPECT_EQ(player().on_ground, 1);
}

// ---- one frame of the controls -------------------------------------------------------------

struct ControlCase {
    const char* name;
    std::vector<int> keys;  // held from before the frame
    int32_t action_before;
    int32_t scroll_after, facing_after, action_after, y_after;
    bool jump_sound;
};
void PrintTo(const ControlCase& row, std::ostream* os) { *os << row.name; }

class Controls : public PlayWorld, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(Controls, OneFrame)
{
    const ControlCase& c = GetParam();
    floor(160, GROUND, 8);
    stand_on(GROUND);
    player().facing = 0;
    player().action = c.action_before;
    if (c.action_before == ACTION_SHOOT) player().anim = 3;
    for (int k : c.keys) key(k, true);
    frames(1);
    EXPECT_EQ(scroll_x, c.scroll_after);
    EXPECT_EQ(player().facing, c.facing_after);
    EXPECT_EQ(player().action, c.action_after);
    EXPECT_EQ(player().y, c.y_after);
    EXPECT_EQ(played(take_sounds(), "jump"), c.jump_sound);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Controls,
    ::testing::Values(
        // Both directions cancel out and the character ends facing right.
        ControlCase{"BothDirections", {VK_LEFT, VK_RIGHT}, ACTION_STAND, 0, 1, ACTION_WALK, STANDING_Y, false},
        ControlCase{"DashLeft", {VK_LEFT, 'C'}, ACTION_STAND, 3, 0, ACTION_RUN, STANDING_Y, false},
        // During the shooting animation the jump key only plays the sound.
        ControlCase{"JumpWhileShooting", {'X'}, ACTION_SHOOT, 0, 0, ACTION_SHOOT, STANDING_Y, true},
        ControlCase{"JumpFromStanding", {'X'}, ACTION_STAND, 0, 0, ACTION_JUMP, STANDING_Y - 11, true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- switching characters -----------------------------------------------------------------

TEST_F(PlayWorld, SpaceSwapsOnlyOnTheGroundAndAPressHeldInTheAirSwapsOnLanding)
{
    floor(160, GROUND, 8);
    player().y = STANDING_Y - 60;
    player().on_ground = 0;
    player().facing = 0;
    players[1].hp = 40;
    key(VK_SPACE, true);
    frames(1);
    EXPECT_EQ(cur_player, 0);  // in the air: not even queried
    for (int f = 0; f < 40 && cur_player == 0; ++f) frames(1);
    ASSERT_EQ(cur_player, 1);
    // The new character takes the position and facing; the rest is its own.
    EXPECT_EQ(players[1].x, players[0].x);
    EXPECT_EQ(players[1].y, STANDING_Y);
    EXPECT_EQ(players[1].facing, 0);
    EXPECT_EQ(players[1].hp, 40);
    // Held on: no second swap.
    frames(5);
    EXPECT_EQ(cur_player, 1);
    key(VK_SPACE, false);
    frames(1);
    key(VK_SPACE, true);
    frames(1);
    EXPECT_EQ(cur_player, 0);
}

// A body row's frames show in turn, each for its row's ticks, and after the last the first
// comes round again.
TEST_F(PlayWorld, TheBodysFramesComeRoundToTheFirst)
{
    floor(160, GROUND, 8);
    stand_on(GROUND);
    PlayerRecord& p = player();
    p.anim = 1;
    p.frame = 0;
    p.tick = 0;
    const SpriteAnim& row = player_anims[1];
    ASSERT_GT(row.last_frame, 0);
    std::vector<int32_t> seen;
    for (int i = 0; i < (row.last_frame + 2) * row.frame_ticks; ++i) {
        player_motion();
        if (seen.empty() || seen.back() != p.frame) seen.push_back(p.frame);
    }
    std::vector<int32_t> expected;
    for (int32_t f = 0; f <= row.last_frame; ++f) expected.push_back(f);
    expected.push_back(0);
    expected.push_back(1);
    EXPECT_EQ(seen, expected);
}

// ---- the objects the character meets -------------------------------------------------------

// Every slot of the stage in play holds the character up, its last one included; the next
// stage's objects (its first slot lies just past the last one of this stage) do not.
struct HoldingSlot {
    const char* name;
    int stage, slot;
    bool holds;
};
void PrintTo(const HoldingSlot& row, std::ostream* os) { *os << row.name; }

class BlockUnderFeet : public PlayWorld, public ::testing::WithParamInterface<HoldingSlot> {};

TEST_P(BlockUnderFeet, HoldsOnlyInTheStageInPlay)
{
    const HoldingSlot& c = GetParam();
    map_objs[c.stage][c.slot] = MapObj{PLAYER_SCREEN_X, PLAYER_SCREEN_X, GROUND, GROUND, OBJ_BLOCK, OBJ_BLOCK, 0};
    stage_bottom_y = GROUND;
    stand_on(GROUND);
    frames(10);
    if (c.holds)
        EXPECT_EQ(player().y, STANDING_Y);
    else
        EXPECT_GT(player().y, STANDING_Y);
}

INSTANTIATE_TEST_SUITE_P(Slots, BlockUnderFeet,
                         ::testing::Values(HoldingSlot{"first_slot", 0, 0, true},
                                           HoldingSlot{"last_slot", 0, MAX_MAP_OBJS - 1, true},
                                           HoldingSlot{"next_stages_first_slot", 1, 0, false}),
                         test_support::RowName());

// Falling more than 32 pixels below the lowest map object is a miss; 32 is not yet.
struct FallCase {
    const char* name;
    int32_t below;  // the character's Y below the lowest object's
    bool missed;
};
void PrintTo(const FallCase& row, std::ostream* os) { *os << row.name; }

class FallOut : public PlayWorld, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallOut, IsAMissPastThirtyTwoPixelsBelowTheLowestObject)
{
    const FallCase& c = GetParam();
    place('A', 0, GROUND);
    player().y = GROUND + c.below;
    collide_map();
    EXPECT_EQ(player().hp <= 0, c.missed) << player().hp;
}

INSTANTIATE_TEST_SUITE_P(Depths, FallOut,
                         ::testing::Values(FallCase{"level", 0, false}, FallCase{"thirty_two_below", 32, false},
                                           FallCase{"thirty_three_below", 33, true}),
                         test_support::RowName());

}  // namespace
}  // namespace play_test
