// Enemies in the whole play state, pass by pass: the player's own motion and contact pass run
// between the enemy steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies_fixture.h"

namespace {

using namespace enemy_test;

constexpr int32_t GROUND = 416;

class EnemiesInPlay : public EnemyWorld {
protected:
    void SetUp() override
    {
        EnemyWorld::SetUp();
        floor(0, GROUND, 20);
    }
};

TEST_F(EnemiesInPlay, PlayerFallingOnAnABouncesOffIt)
{
    EnemyRecord& a = add_enemy('a', 288, GROUND - 32, 1);
    a.speed = 0;
    player().y = 250;
    player().on_ground = 0;
    int n = 0;
    while (score == 0 && n < 60) {
        frames(1);
        ++n;
    }
    EXPECT_EQ(score, 50);
    EXPECT_EQ(a.hp, 8);
    EXPECT_GT(player().jump_phase, 0) << "bounced";
    EXPECT_EQ(player().hurt, 0);
    EXPECT_TRUE(played(take_sounds(), "gon"));
    frames(10);
    EXPECT_LT(player().y + 64, GROUND - 32) << "rising off the enemy";
}

TEST_F(EnemiesInPlay, WalkingEnemyHurtsTheStandingPlayerOnceAndWalksOn)
{
    stand_on(GROUND);
    EnemyRecord& a = add_enemy('a', 400, GROUND - 32, 0);
    frames(60);
    EXPECT_EQ(player().hp, PLAYER_MAX_HP - 4);
    EXPECT_EQ(player().hurt, 1);
    EXPECT_TRUE(played(take_sounds(), "hurt"));
    EXPECT_LT(a.x, 288) << "it walks on through";
    EXPECT_EQ(a.kind, 0);
}

}  // namespace
