// Enemies on their own: walls and ledges, falling out and coming back, jumps, and shots.
#include "enemies_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../support/case_names.h"

namespace {

using namespace enemy_test;

class EnemyMotion : public EnemyWorld {};

TEST_F(EnemyMotion, TurnsAtWallsOnBothSides)
{
    add_blocks(0, 640, FLOOR_Y);
    add_blocks(64, 96, GROUND_Y);  // wall on the left
    add_blocks(192, 224, GROUND_Y);  // wall on the right
    EnemyRecord& a = add_enemy('a', 100, GROUND_Y, 0);
    int lowest = a.x, highest = a.x, turns = 0, facing = a.facing;
    for (int i = 0; i < 200; ++i) {
        enemy_frame();
        lowest = std::min(lowest, a.x);
        highest = std::max(highest, a.x);
        if (a.facing != facing) ++turns;
        facing = a.facing;
        ASSERT_EQ(a.y, GROUND_Y) << "stays on the floor";
    }
    // The left side stops between 84 and 89, the right side (x + 30) between 167 and 177.
    EXPECT_GE(lowest, 85);
    EXPECT_LE(lowest, 89);
    EXPECT_GE(highest, 168);
    EXPECT_LE(highest, 177);
    EXPECT_GE(turns, 4);
}

struct ContactCase {
    const char* name;
    int obj_kind;
    int ex, ey;
    int wall_left, wall_right, on_ground, y_after;
};
void PrintTo(const ContactCase& row, std::ostream* os) { *os << row.name; }

class EnemyMapContact : public EnemyWorld, public ::testing::WithParamInterface<ContactCase> {};

// One block at (200, 200) against one enemy 32 high.
TEST_P(EnemyMapContact, WallsAndGroundAtTheirEdges)
{
    const ContactCase& c = GetParam();
    scroll_x = 7;  // the tests work in screen X: the block is drawn at X 200
    add_blocks(200 - scroll_x, 232 - scroll_x, 200, c.obj_kind);
    EnemyRecord& e = add_enemy('a', c.ex - scroll_x, c.ey, 1);
    clear_enemy_contacts();
    enemy_map_contacts(0);
    EXPECT_EQ(e.wall_left, c.wall_left);
    EXPECT_EQ(e.wall_right, c.wall_right);
    EXPECT_EQ(e.on_ground, c.on_ground);
    EXPECT_EQ(e.y, c.y_after);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EnemyMapContact,
    ::testing::Values(ContactCase{"left_wall_near_edge", OBJ_BLOCK, 221, 200, 1, 0, 0, 200},
                      ContactCase{"left_wall_too_near", OBJ_BLOCK, 220, 200, 0, 0, 0, 200},
                      ContactCase{"left_wall_far_edge", OBJ_BLOCK, 224, 200, 1, 0, 0, 200},
                      ContactCase{"left_wall_too_far", OBJ_BLOCK, 225, 200, 0, 0, 0, 200},
                      ContactCase{"right_wall_far_edge", OBJ_BLOCK, 176, 200, 0, 1, 0, 200},
                      ContactCase{"right_wall_too_far", OBJ_BLOCK, 175, 200, 0, 0, 0, 200},
                      ContactCase{"right_wall_near_edge", OBJ_BLOCK, 184, 200, 0, 1, 0, 200},
                      ContactCase{"right_wall_too_near", OBJ_BLOCK, 185, 200, 0, 0, 0, 200},
                      ContactCase{"wall_top_just_below_feet", OBJ_BLOCK, 221, 168, 0, 0, 1, 168},
                      ContactCase{"wall_top_at_feet", OBJ_BLOCK, 221, 169, 1, 0, 1, 168},
                      ContactCase{"wall_bottom_at_head", OBJ_BLOCK, 221, 231, 1, 0, 0, 231},
                      ContactCase{"wall_bottom_above_head", OBJ_BLOCK, 221, 232, 0, 0, 0, 232},
                      ContactCase{"ground_feet_high", OBJ_BLOCK, 200, 165, 0, 0, 1, 168},
                      ContactCase{"ground_feet_too_high", OBJ_BLOCK, 200, 164, 0, 0, 0, 164},
                      ContactCase{"ground_feet_low", OBJ_BLOCK, 200, 170, 0, 0, 1, 168},
                      ContactCase{"ground_feet_too_low", OBJ_BLOCK, 200, 171, 0, 0, 0, 171},
                      ContactCase{"ground_from_the_left", OBJ_BLOCK, 181, 168, 0, 0, 1, 168},
                      ContactCase{"ground_off_the_left", OBJ_BLOCK, 180, 168, 0, 0, 0, 168},
                      ContactCase{"ground_from_the_right", OBJ_BLOCK, 221, 168, 0, 0, 1, 168},
                      ContactCase{"ground_off_the_right", OBJ_BLOCK, 222, 168, 0, 0, 0, 168},
                      ContactCase{"coin_is_no_wall", OBJ_COIN, 221, 200, 0, 0, 0, 200},
                      ContactCase{"coin_is_no_ground", OBJ_COIN, 200, 168, 0, 0, 0, 168}),
    [](const auto& row) { return std::string(row.param.name); });

// An enemy 32 high standing on a block at (200, 200) and a second object over it: an object
// whose top lies more than 16 and less than 40 pixels above the enemy's head takes its footing
// away, solid or not.
struct HeadCase {
    const char* name;
    int obj_kind;
    int above;  // the enemy's top minus the second object's top
    int on_ground;
};
void PrintTo(const HeadCase& row, std::ostream* os) { *os << row.name; }

class EnemyHeadBand : public EnemyWorld, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(EnemyHeadBand, AnObjectJustOverTheHeadTakesTheFooting)
{
    const HeadCase& c = GetParam();
    add_blocks(200, 232, 200);
    EnemyRecord& e = add_enemy('a', 200, 168, 1);
    add_blocks(200, 232, 168 - c.above, c.obj_kind);
    clear_enemy_contacts();
    enemy_map_contacts(0);
    ASSERT_EQ(e.on_ground, 1);
    enemy_map_contacts(1);
    EXPECT_EQ(e.on_ground, c.on_ground);
}

INSTANTIATE_TEST_SUITE_P(Edges, EnemyHeadBand,
                         ::testing::Values(HeadCase{"block_16_over_keeps", OBJ_BLOCK, 16, 1},
                                           HeadCase{"block_17_over_takes", OBJ_BLOCK, 17, 0},
                                           HeadCase{"block_39_over_takes", OBJ_BLOCK, 39, 0},
                                           HeadCase{"block_40_over_keeps", OBJ_BLOCK, 40, 1},
                                           HeadCase{"coin_17_over_takes", OBJ_COIN, 17, 0},
                                           HeadCase{"coin_40_over_keeps", OBJ_COIN, 40, 1}),
                         test_support::RowName{});

// Enemies stand on, and turn at, every kind of object but E, L, M, N, S, T and Z.
TEST_F(EnemyMotion, OnlyTheSevenPassableKindsLetEnemiesThrough)
{
    const std::string passable = "ELMNSTZ";
    for (int kind = 0; kind < OBJ_KIND_COUNT; ++kind) {
        const char letter = char('A' + kind);
        const int solid = passable.find(letter) == std::string::npos ? 1 : 0;
        map_objs[0][0] = {200, 200, 200, 200, kind, kind, 0};
        EnemyRecord& e = enemies[0][0];
        e = {};
        e.kind = 0;
        e.x = 200;
        e.y = 168 + 2;  // feet 2 pixels into its top
        clear_enemy_contacts();
        enemy_map_contacts(0);
        EXPECT_EQ(e.on_ground, solid) << letter;
        EXPECT_EQ(e.y, solid ? 168 : 170) << letter;
        e.x = 222;  // beside it, its left side 22 pixels into the object
        e.y = 200;
        clear_enemy_contacts();
        enemy_map_contacts(0);
        EXPECT_EQ(e.wall_left, solid) << letter;
    }
}

TEST_F(EnemyMotion, AnObjectAtTheHeadTakesAwayTheGroundOfAnEarlierOne)
{
    add_blocks(100, 132, 300);  // the floor under the enemy
    add_blocks(100, 132, 300 - 32 - 20, OBJ_COIN);  // passable, around its head
    EnemyRecord& e = add_enemy('a', 100, 300 - 32, 1);
    clear_enemy_contacts();
    enemy_map_contacts(0);
    EXPECT_EQ(e.on_ground, 1);
    enemy_map_contacts(1);
    EXPECT_EQ(e.on_ground, 0);
}

TEST_F(EnemyMotion, WalksOffALedgeVanishesAndComesBackWithItsHitPoints)
{
    add_blocks(0, 160, FLOOR_Y);
    EnemyRecord& a = add_enemy('a', 128, GROUND_Y, 1);
    a.hp = 6;  // shot at before
    int fell_at = -1;
    for (int i = 0; i < 100 && a.kind != KIND_NONE; ++i) {
        enemy_frame();
        if (fell_at < 0 && a.y > GROUND_Y) fell_at = a.x;
    }
    EXPECT_GE(fell_at, 150) << "walks until no part of the last block is under it";
    ASSERT_EQ(a.kind, KIND_NONE);
    EXPECT_EQ(a.hp, 6);
    EXPECT_GT(a.y, FLOOR_Y + 32);
    EXPECT_EQ(score, 0) << "falling out gives no points";
    EXPECT_EQ(take_sounds(), std::vector<std::string>{});
    EXPECT_EQ(active_fragments(), 0);

    // Back only once home lies more than 100 pixels left of the screen or beyond X 740.
    scroll_x = -228;  // home at screen X -100
    enemy_frame();
    EXPECT_EQ(a.kind, KIND_NONE);
    scroll_x = -229;  // -101
    draw_enemies();
    EXPECT_EQ(a.kind, 0);
    EXPECT_EQ(a.x, 128);
    EXPECT_EQ(a.y, GROUND_Y);
    EXPECT_EQ(a.hp, 6);
    EXPECT_EQ(a.speed, 2);
    EXPECT_EQ(a.on_ground, 1);

    a.kind = KIND_NONE;
    scroll_x = 612;  // home at screen X 740
    draw_enemies();
    EXPECT_EQ(a.kind, KIND_NONE);
    scroll_x = 613;  // 741
    draw_enemies();
    EXPECT_EQ(a.kind, 0);
}

// A flash still running when the enemy falls out must not carry its clock stamp over to the
// enemy that comes back: its next flash would end on the first pass.
TEST_F(EnemyMotion, ComesBackWithoutTheClockOfAFlashItFellWith)
{
    EnemyRecord& a = add_enemy('a', 100, FLOOR_Y + 30, 1);  // nothing under it
    a.hit_flash = 1;
    draw_enemies();  // the flash starts
    for (int i = 0; i < 5 && a.kind != KIND_NONE; ++i) enemy_frame();
    ASSERT_EQ(a.kind, KIND_NONE) << "fell out";
    scroll_x = -300;
    draw_enemies();
    ASSERT_EQ(a.kind, 0) << "back at home";

    scroll_x = 0;
    platform::headless::advance_time(1000);
    a.hit_flash = 1;  // hit again
    draw_enemies();
    platform::headless::advance_time(50);
    draw_enemies();
    EXPECT_EQ(a.hit_flash, 1) << "the new flash lasts its tenth of a second";
}

TEST_F(EnemyMotion, GKeepsItsHeightOffALedgeThenFallsAsD)
{
    add_blocks(0, 160, FLOOR_Y);
    EnemyRecord& g = add_enemy('g', 128, GROUND_Y, 1);
    enemy_frames(40);
    EXPECT_EQ(g.y, GROUND_Y);
    EXPECT_GT(g.x, 200);
    EXPECT_EQ(g.on_ground, 0);

    scroll_x = PLAYER_SCREEN_X - g.x;
    player_on(g);
    enemy_frame();
    EXPECT_EQ(g.kind, 3);
    EXPECT_EQ(g.speed, 1);
    player_away();
    const int y = g.y;
    enemy_frames(3);
    EXPECT_EQ(g.y, y + 3 * 4);
}

struct JumpCase {
    int power, frames, lift;
};
void PrintTo(const JumpCase& row, std::ostream* os) { *os << "power " << row.power; }

class EnemyJump : public EnemyWorld, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(EnemyJump, ArcLastsAndLiftsAsItsPowerGives)
{
    const JumpCase& c = GetParam();
    stages[0].gravity = 0;
    stage_bottom_y = 10000;
    EnemyRecord& e = add_enemy('b', 100, 5000, 1);
    e.speed = 0;
    e.on_ground = 0;
    e.jump_power = c.power;
    e.jump_phase = 1;
    int n = 0;
    while (e.jump_phase != 0 && n < 1000) {
        update_enemies();
        ++n;
    }
    EXPECT_EQ(n, c.frames);
    EXPECT_EQ(5000 - e.y, c.lift);
}

INSTANTIATE_TEST_SUITE_P(Powers, EnemyJump,
                         ::testing::Values(JumpCase{10, 47, 267}, JumpCase{8, 47, 209}));

TEST_F(EnemyMotion, CJumpsWhenThePlayerComesNearAndEJumpsWheneverItStands)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& c = add_enemy('c', 150, GROUND_Y, 1);
    c.speed = 0;
    EnemyRecord& e = add_enemy('e', 500, GROUND_Y, 1);
    e.speed = 0;
    players[0].y = GROUND_Y - 32;
    enemy_frame();
    EXPECT_EQ(c.jump_phase, 0) << "138 pixels away";
    EXPECT_EQ(e.jump_phase, 1);
    c.x = 200;  // 88 pixels away
    enemy_frame();
    EXPECT_EQ(c.jump_phase, 1);
    enemy_frame();
    EXPECT_LT(c.y, GROUND_Y) << "the arc lifts it off the floor";
    EXPECT_EQ(c.on_ground, 0);
}

TEST_F(EnemyMotion, KindsWithoutHitPointsAreRemovedAtOnceWithPoints)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& h = add_enemy('h', 100, GROUND_Y, 1);
    EnemyRecord& z = add_enemy('z', 200, GROUND_Y, 1);
    update_enemies();
    EXPECT_EQ(h.kind, KIND_NONE);
    EXPECT_EQ(z.kind, KIND_NONE);
    EXPECT_EQ(score, 120);
}

TEST_F(EnemyMotion, LevelZeroShotIsUsedUpOnTheFirstEnemy)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord* row[3] = {&add_enemy('a', 100, GROUND_Y, 0), &add_enemy('a', 140, GROUND_Y, 0),
                           &add_enemy('a', 180, GROUND_Y, 0)};
    for (EnemyRecord* e : row) e->speed = 0;
    shots[0] = {125, GROUND_Y + 10, 1, 0, 3, 0, 0, 1, 1};  // its right corners reach 144
    update_enemies();
    EXPECT_EQ(row[0]->hp, 8);
    EXPECT_EQ(row[1]->hp, 10) << "the shot was used up on the first";
    EXPECT_EQ(row[0]->facing, 1) << "turned towards the player";
    EXPECT_EQ(row[0]->hit_flash, 1);
    EXPECT_EQ(shots[0].active, 0);
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"gon"});
}

TEST_F(EnemyMotion, LevelFourShotFliesOnThroughEveryEnemyItKills)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord* row[3] = {&add_enemy('a', 100, GROUND_Y, 0), &add_enemy('d', 250, GROUND_Y, 0),
                           &add_enemy('g', 400, GROUND_Y, 0)};
    for (EnemyRecord* e : row) e->speed = 0;
    for (int x : {100, 250, 400}) {
        shots[0] = {x - 90, GROUND_Y - 20, 17, 4, 11, 0, 0, 1, 1};  // right corners inside
        update_enemies();
        EXPECT_EQ(shots[0].active, 1) << x;
    }
    for (EnemyRecord* e : row) EXPECT_EQ(e->kind, KIND_NONE);
    EXPECT_EQ(score, 3 * 60);
    EXPECT_GE(active_fragments(), 6);
}

// A level-0 shot (19 x 14) hurts an enemy (32 x 32 at X 100, Y GROUND_Y) when one of its
// corners lies inside the enemy's box, the box's edges included.
struct ShotPlace {
    const char* name;
    int x, y;
    bool hits;
};
void PrintTo(const ShotPlace& row, std::ostream* os) { *os << row.name; }

class ShotAtTheEdges : public EnemyMotion, public ::testing::WithParamInterface<ShotPlace> {};

TEST_P(ShotAtTheEdges, HitsWhenACornerTouchesTheBox)
{
    const ShotPlace& c = GetParam();
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& a = add_enemy('a', 100, GROUND_Y, 0);
    a.speed = 0;
    shots[0] = {c.x, c.y, 1, 0, 3, 0, 0, 1, 1};
    update_enemies();
    EXPECT_EQ(a.hp, c.hits ? 8 : 10);
    EXPECT_EQ(shots[0].active, c.hits ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Places, ShotAtTheEdges,
                         ::testing::Values(ShotPlace{"on_the_right_edge", 132, GROUND_Y + 10, true},
                                           ShotPlace{"past_the_right_edge", 133, GROUND_Y + 10, false},
                                           ShotPlace{"on_the_left_edge", 81, GROUND_Y + 10, true},
                                           ShotPlace{"short_of_the_left_edge", 80, GROUND_Y + 10, false},
                                           ShotPlace{"on_the_bottom_edge", 110, GROUND_Y + 32, true},
                                           ShotPlace{"below_the_bottom_edge", 110, GROUND_Y + 33, false},
                                           ShotPlace{"on_the_top_edge", 110, GROUND_Y - 14, true},
                                           ShotPlace{"above_the_top_edge", 110, GROUND_Y - 15, false}),
                         test_support::RowName());

// A shot that leaves the enemy with hit points is used up; one that takes the last flies on.
struct ShotDamage {
    const char* name;
    int hp, damage;
    int hp_left;  // none below 0
    bool flies_on;
};
void PrintTo(const ShotDamage& row, std::ostream* os) { *os << row.name; }

class ShotAgainstHitPoints : public EnemyMotion, public ::testing::WithParamInterface<ShotDamage> {};

TEST_P(ShotAgainstHitPoints, FliesOnOnlyThroughAKill)
{
    const ShotDamage& c = GetParam();
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& a = add_enemy('a', 100, GROUND_Y, 0);
    a.speed = 0;
    a.hp = c.hp;
    shots[0] = {125, GROUND_Y + 10, c.damage, 0, 3, 0, 0, 1, 1};
    update_enemies();
    EXPECT_EQ(a.hp, c.hp_left);
    EXPECT_EQ(shots[0].active, c.flies_on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, ShotAgainstHitPoints,
                         ::testing::Values(ShotDamage{"one_left", 11, 5, 1, false}, ShotDamage{"exactly_the_last", 10, 5, 0, true},
                                           ShotDamage{"more_than_the_last", 9, 5, 0, true}),
                         test_support::RowName());

// A c jumps when the player comes within 90 pixels sideways and 100 up or down of it.
struct HopperReach {
    const char* name;
    int dx, dy;  // the player's world X and Y less the enemy's
    bool jumps;
};
void PrintTo(const HopperReach& row, std::ostream* os) { *os << row.name; }

class HopperJump : public EnemyMotion, public ::testing::WithParamInterface<HopperReach> {};

TEST_P(HopperJump, StartsOnlyWithThePlayerNear)
{
    const HopperReach& r = GetParam();
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& c = add_enemy('c', PLAYER_SCREEN_X - r.dx, GROUND_Y, 1);
    c.speed = 0;
    players[0].y = GROUND_Y + r.dy;
    enemy_frame();
    EXPECT_EQ(c.jump_phase, r.jumps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Reach, HopperJump,
                         ::testing::Values(HopperReach{"left_near", 89, 0, true}, HopperReach{"left_too_far", 90, 0, false},
                                           HopperReach{"right_near", -89, 0, true}, HopperReach{"right_too_far", -90, 0, false},
                                           HopperReach{"below_near", 50, 99, true}, HopperReach{"below_too_far", 50, 100, false},
                                           HopperReach{"above_near", 50, -99, true}, HopperReach{"above_too_far", 50, -100, false}),
                         test_support::RowName());

}  // namespace
