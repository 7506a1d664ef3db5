// Firing, the volley after a full charge, charging, and shots leaving the screen.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_types.h"
#include "play/shots.h"
#include "play_world.h"

namespace play_test {
namespace {

int active_shots()
{
    int n = 0;
    for (const Shot& s : shots) n += s.active;
    return n;
}

struct FireCase {
    const char* name;
    int32_t charge, can_charge, energy;
    int32_t level;  // -1: no shot
    int32_t charge_after, can_charge_after, energy_after;
};
void PrintTo(const FireCase& row, std::ostream* os) { *os << row.name; }

class FireShot : public PlayWorld, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireShot, PaysTheEnergyAndStepsTheChargeDown)
{
    const FireCase& c = GetParam();
    player().charge = c.charge;
    player().can_charge = c.can_charge;
    player().energy = c.energy;
    player().y = 100;
    fire_shot();
    EXPECT_EQ(player().charge, c.charge_after);
    EXPECT_EQ(player().can_charge, c.can_charge_after);
    EXPECT_EQ(player().energy, c.energy_after);
    if (c.level < 0) {
        EXPECT_EQ(active_shots(), 0);
        EXPECT_TRUE(take_sounds().empty());
        return;
    }
    ASSERT_EQ(active_shots(), 1);
    const Shot& s = shots[0];
    EXPECT_EQ(s.level, c.level);
    EXPECT_EQ(s.damage, 4 * c.level + 1);
    EXPECT_EQ(s.speed, 2 * c.level + 3);
    const char* const st[] = {"st01", "st02", "st03", "", "st05"};
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{st[c.level], "yaa"}));
}

// Costs (L + 1) * (L + 2): 2, 6, 12, 30. A charge of 3 fires level 2 and stops the charge
// growing, as does a full charge.
INSTANTIATE_TEST_SUITE_P(
    Charges, FireShot,
    ::testing::Values(FireCase{"Level0", 0, 1, 83, 0, 0, 1, 81},
                      FireCase{"Level1", 1, 1, 83, 1, 0, 1, 77},
                      FireCase{"Level2", 2, 1, 83, 2, 0, 1, 71},
                      FireCase{"ChargeThree", 3, 1, 83, 2, 1, 0, 71},
                      FireCase{"FullCharge", 4, 1, 83, 4, 3, 0, 53},
                      FireCase{"Level2ExactEnergy", 2, 1, 12, 2, 0, 1, 0},
                      FireCase{"Level2ShortOfEnergy", 2, 1, 11, -1, 2, 1, 11},
                      FireCase{"ChargeThreeShort", 3, 1, 11, -1, 2, 0, 11},
                      FireCase{"VolleyLevel1Short", 1, 0, 5, -1, 1, 1, 5}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayWorld, FullChargeGivesAVolleyOfFallingLevels)
{
    player().charge = 4;
    std::vector<int32_t> levels;
    for (int i = 0; i < 5; ++i) {
        player().energy = 83;
        fire_shot();
        levels.push_back(shots[i].level);
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{4, 2, 1, 0, 0}));
    EXPECT_EQ(player().can_charge, 1);
}

TEST_F(PlayWorld, ShotsStartJustInFrontOfTheBody)
{
    player().y = 100;
    player().facing = 0;
    fire_shot();
    player().facing = 1;
    fire_shot();
    EXPECT_EQ(shots[0].x, PLAYER_SCREEN_X - 19);  // its right edge on the body's left edge
    EXPECT_EQ(shots[1].x, PLAYER_SCREEN_X + 32);
    EXPECT_EQ(shots[0].y, 100 + 22 - 7);  // centred on the body's row 22
    EXPECT_EQ(shots[0].facing, 0);
}

TEST_F(PlayWorld, AFullPoolFiresNothingAndKeepsTheCharge)
{
    for (Shot& s : shots) s.active = 1;
    player().charge = 2;
    fire_shot();
    EXPECT_EQ(player().charge, 2);
    EXPECT_EQ(player().energy, 83);
}

// A release late in a jump: the arc's end stops the shooting animation before it wraps, so
// nothing leaves and the charge waits for the next release.
TEST_F(PlayWorld, ShootingCutShortByTheArcsEndFiresNothing)
{
    floor(160, 256, 8);
    player().y = 60;
    player().on_ground = 0;
    player().action = ACTION_SHOOT;
    player().anim = 3;
    player().jump_power = 10;
    player().jump_phase = 94;  // this frame's step reaches the arc's end at 95
    player().charge = 2;
    frames(30);
    EXPECT_EQ(player().action, ACTION_STAND);
    EXPECT_EQ(active_shots(), 0);
    EXPECT_EQ(player().charge, 2);
    EXPECT_EQ(player().energy, 83);
}

struct LeaveCase {
    const char* name;
    int32_t level, facing, x;
    int steps_to_leave;
};
void PrintTo(const LeaveCase& row, std::ostream* os) { *os << row.name; }

class ShotLeavesScreen : public PlayWorld, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ShotLeavesScreen, EndsAtTheEdge)
{
    const LeaveCase& c = GetParam();
    Shot& s = shots[0];
    s = Shot{c.x, 100, 4 * c.level + 1, c.level, 2 * c.level + 3, 0, 0, 1, c.facing};
    int steps = 0;
    while (s.active == 1 && steps < 100) {
        move_shots();
        ++steps;
    }
    EXPECT_EQ(steps, c.steps_to_leave);
}

// On the left a shot ends once its X is minus its width or less, on the right at 640.
INSTANTIATE_TEST_SUITE_P(
    Edges, ShotLeavesScreen,
    ::testing::Values(LeaveCase{"Level0LeftAtMinus19", 0, 0, -16, 1},
                      LeaveCase{"Level0LeftOneShort", 0, 0, -15, 2},
                      LeaveCase{"Level4LeftAtMinus96", 4, 0, -85, 1},
                      LeaveCase{"Level0RightAt640", 0, 1, 637, 1},
                      LeaveCase{"Level0RightOneShort", 0, 1, 636, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlayWorld, HoldingFireChargesAndReleasingShootsAtTheEndOfTheAnimation)
{
    floor(160, 256, 8);
    stand_on(256);
    key('Z', true);
    frames(51);  // two a frame to the first level, then one
    EXPECT_EQ(player().charge, 1);
    frames(101);
    EXPECT_EQ(player().charge, 2);
    key('Z', false);
    take_sounds();
    int f = 0;
    while (active_shots() == 0 && f++ < 30) frames(1);
    ASSERT_EQ(active_shots(), 1);
    EXPECT_EQ(shots[0].level, 2);
    EXPECT_EQ(player().charge, 0);
    EXPECT_EQ(player().energy, 83 - 12);
}

}  // namespace
}  // namespace play_test
