// The player against enemies: stomps, kicks, harm and the flattened second of a stomped enemy.
#include "enemies_fixture.h"

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"

namespace {

using namespace enemy_test;

class EnemyContact : public EnemyWorld {};

TEST_F(EnemyContact, FiveStompsFlattenAnAThenItBurstsASecondLater)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& a = add_enemy('a', 288, GROUND_Y, 1);
    for (int stomp = 1; stomp <= 5; ++stomp) {
        player_on(a);
        enemy_frame();
        EXPECT_EQ(score, 50 * stomp) << stomp;
        EXPECT_EQ(a.hp, 10 - 2 * stomp) << stomp;
        EXPECT_EQ(players[0].jump_phase, 1) << "the player bounces";
        EXPECT_EQ(players[0].jump_power, 18);
        EXPECT_EQ(players[0].hurt, 0) << "a stomp does not hurt";
        EXPECT_EQ(a.hit_flash, 1) << "the stomped enemy flashes";
        EXPECT_EQ(take_sounds(), std::vector<std::string>{"gon"}) << stomp;
        player_away();
        platform::headless::advance_time(200);  // the hit flash ends
        enemy_frame();
        EXPECT_EQ(a.dying, stomp == 5 ? 1 : 0) << stomp;
    }
    EXPECT_EQ(a.kind, 0) << "flattened, not yet removed";

    // Flattened: 10 pixels high, its bottom where it stood.
    const int x = a.x + scroll_x;
    clear_screen();
    draw_enemies();
    EXPECT_EQ(screen(x + 5, GROUND_Y + 31), ENEMY_COLOUR);
    EXPECT_EQ(screen(x + 5, GROUND_Y + 22), ENEMY_COLOUR);
    EXPECT_EQ(screen(x + 5, GROUND_Y + 21), 0);

    // The second runs on the clock, whatever the logic frames do.
    platform::headless::advance_time(800);
    enemy_frame();
    EXPECT_EQ(a.kind, 0);
    EXPECT_EQ(score, 250);
    platform::headless::advance_time(100);
    draw_enemies();
    EXPECT_EQ(a.kind, KIND_NONE);
    EXPECT_EQ(a.hp, 0);
    EXPECT_EQ(a.dying, 0);
    EXPECT_EQ(score, 310);
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"explode"});
    EXPECT_GE(active_fragments(), 2);
    EXPECT_LE(active_fragments(), 6);
}

TEST_F(EnemyContact, HitFlashDrawsShiftedColoursForAboutATenthOfASecond)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& a = add_enemy('a', 100, GROUND_Y, 1);
    a.speed = 0;
    a.hit_flash = 1;
    clear_screen();
    draw_enemies();
    EXPECT_EQ(screen(105, GROUND_Y + 5), ENEMY_COLOUR + 50);
    platform::headless::advance_time(100);
    draw_enemies();
    EXPECT_EQ(a.hit_flash, 1);
    platform::headless::advance_time(1);
    draw_enemies();
    EXPECT_EQ(a.hit_flash, 0) << "ended, though this pass still flashes";
    EXPECT_EQ(a.timer_ms, 0);
    clear_screen();
    draw_enemies();
    EXPECT_EQ(screen(105, GROUND_Y + 5), ENEMY_COLOUR);
}

TEST_F(EnemyContact, RisingPlayerPassesThroughTheTopWithoutStomping)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& a = add_enemy('a', 288, GROUND_Y, 1);
    player_on(a);
    players[0].jump_phase = 31;
    enemy_frame();
    EXPECT_EQ(a.hp, 10);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(players[0].hurt, 0);
    player_on(a);
    players[0].jump_phase = 71;  // past the top of the arc: falling again
    enemy_frame();
    EXPECT_EQ(a.hp, 8);
}

TEST_F(EnemyContact, SideContactHurtsOnceUntilTheHurtTimeEnds)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& b = add_enemy('b', 300, GROUND_Y, 1);  // ex between px + 5 and px + 25
    b.speed = 0;
    players[0].y = GROUND_Y - 20;
    enemy_frame();
    EXPECT_EQ(players[0].hp, PLAYER_MAX_HP - 6);
    EXPECT_EQ(players[0].hurt, 1);
    EXPECT_EQ(b.facing, 0) << "turns towards the player, on its left";
    enemy_frame();
    EXPECT_EQ(players[0].hp, PLAYER_MAX_HP - 6);
}

TEST_F(EnemyContact, StompingAnEHurtsButStillBouncesAndScores)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& e = add_enemy('e', 288, GROUND_Y, 1);
    player_on(e);
    update_enemies();
    EXPECT_EQ(e.hp, 20);
    EXPECT_EQ(e.kind, 4);
    EXPECT_EQ(players[0].hp, PLAYER_MAX_HP - 4);
    EXPECT_EQ(players[0].hurt, 1);
    EXPECT_EQ(players[0].jump_phase, 1);
    EXPECT_EQ(players[0].jump_power, 18);
    EXPECT_EQ(score, 50);
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"hurt"});

    // Already hurt: the stomp still counts, the harm does not.
    player_on(e);
    e.jump_phase = 0;
    update_enemies();
    EXPECT_EQ(players[0].hp, PLAYER_MAX_HP - 4);
    EXPECT_EQ(score, 100);
}

TEST_F(EnemyContact, StompsChangeKinds)
{
    struct Case {
        char letter;
        int speed_before;
        int kind_after, speed_after;
    };
    const Case cases[] = {
        {'d', 1, 5, 0},  // into its shell
        {'g', 2, 3, 1},  // falls to the ground walking
        {'f', 0, 3, 1},  // a resting shell comes out
        {'f', 4, 5, 0},  // a moving shell stops
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(std::string(1, c.letter) + " at speed " + std::to_string(c.speed_before));
        add_blocks(0, 640, FLOOR_Y);
        EnemyRecord& e = add_enemy(c.letter, 288, GROUND_Y, 1);
        e.speed = c.speed_before;
        player_on(e);
        update_enemies();
        EXPECT_EQ(e.kind, c.kind_after) << c.letter << c.speed_before;
        EXPECT_EQ(e.speed, c.speed_after) << c.letter << c.speed_before;
        EXPECT_EQ(e.hp, 20) << "an armoured kind loses no hit points";
        EXPECT_EQ(score, 50);
        EXPECT_EQ(players[0].hurt, 0);
    }
}

TEST_F(EnemyContact, KickedShellBouncesOffAnotherShell)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& kicked = add_enemy('f', 268, GROUND_Y, 1);  // right edge at px + 12: touches from the left
    EnemyRecord& resting = add_enemy('f', 220, GROUND_Y, 1);
    players[0].y = GROUND_Y - 28;
    players[0].facing = 0;
    enemy_frame();
    EXPECT_EQ(kicked.speed, 4);
    EXPECT_EQ(kicked.facing, 0) << "kicked the way the player faces";
    EXPECT_EQ(players[0].hurt, 0) << "a kick does not hurt";
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"yaa"});
    player_away();

    // 264 after the kick, then 260, 256, 252, where the resting shell's right corner lies on
    // its left edge.
    EXPECT_EQ(kicked.x, 264);
    enemy_frames(3);
    EXPECT_EQ(kicked.x, 252);
    EXPECT_EQ(score, 0);
    enemy_frame();
    EXPECT_EQ(score, 100);
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"kin"});
    EXPECT_EQ(kicked.facing, 1);
    EXPECT_EQ(resting.facing, 0);
    EXPECT_EQ(kicked.x, 256) << "turned and walked back";
    EXPECT_EQ(resting.x, 220);
    EXPECT_EQ(resting.hp, 20);
    enemy_frames(2);
    EXPECT_EQ(score, 100);
    EXPECT_EQ(kicked.x, 264);
}

TEST_F(EnemyContact, ShellAgainstAWallKnocksInEveryFrameWhileThePlayerIsNear)
{
    EnemyRecord& shell = add_enemy('f', 0, GROUND_Y, 0);
    for (const bool wall_on_the_left : {true, false}) {
        for (const int x : {289 - 399, 288 - 400}) {  // 399 and 400 pixels left of the player
            shell.x = x;
            for (int i = 0; i < 2; ++i) {
                shell.wall_left = wall_on_the_left ? 1 : 0;
                shell.wall_right = wall_on_the_left ? 0 : 1;
                update_enemies();
                EXPECT_EQ(shell.facing, wall_on_the_left ? 1 : 0);
            }
            const std::vector<std::string> expected =
                x == 289 - 399 ? std::vector<std::string>{"boko", "boko"} : std::vector<std::string>{};
            EXPECT_EQ(take_sounds(), expected) << x << (wall_on_the_left ? " left" : " right");
        }
    }
}

TEST_F(EnemyContact, MovingShellStrikesOtherEnemiesInEveryFrameOfTheOverlap)
{
    add_blocks(0, 640, FLOOR_Y);
    EnemyRecord& shell = add_enemy('f', 100, GROUND_Y, 1);
    shell.speed = 4;
    EnemyRecord& a = add_enemy('a', 136, GROUND_Y, 1);
    a.speed = 0;
    enemy_frame();  // the shell's box reaches 132; a's left corners at 136 lie outside
    EXPECT_EQ(a.hp, 10);
    enemy_frame();  // box 104..136: a's corner on its edge
    EXPECT_EQ(a.hp, 9);
    EXPECT_EQ(a.hit_flash, 1);
    EXPECT_EQ(score, 100);
    enemy_frames(8);
    EXPECT_EQ(a.hp, 1);
    enemy_frame();
    EXPECT_EQ(a.kind, KIND_NONE) << "the tenth strike kills it";
    EXPECT_EQ(score, 1000 + 60);
    EXPECT_EQ(shell.facing, 1) << "a soft enemy does not turn the shell";
}

}  // namespace

namespace {

using namespace enemy_test;

// What touching a resting shell does tells the side: from either side a kick, from above a
// stomp that brings it out as a walking kind 3.
enum class Touch { none,
                   kick,
                   stomp };

struct SideCase {
    const char* name;
    int ex, ey;  // with the player at (288, 200), 32 x 64
    Touch expected;
};
void PrintTo(const SideCase& row, std::ostream* os) { *os << row.name; }

class EnemyContactSide : public EnemyWorld, public ::testing::WithParamInterface<SideCase> {};

TEST_P(EnemyContactSide, ShellTellsTheSideItWasTouchedFrom)
{
    const SideCase& c = GetParam();
    EnemyRecord& shell = add_enemy('f', c.ex, c.ey, 1);
    players[0].y = 200;
    update_enemies();
    const Touch got = shell.kind == 3 ? Touch::stomp : shell.speed == 4 ? Touch::kick
                                                                        : Touch::none;
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(players[0].hurt, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EnemyContactSide,
    ::testing::Values(SideCase{"left_far", 266, 220, Touch::kick}, SideCase{"left_too_far", 265, 220, Touch::none},
                      SideCase{"left_near", 270, 220, Touch::kick}, SideCase{"left_too_near", 271, 220, Touch::none},
                      SideCase{"right_near", 294, 220, Touch::kick}, SideCase{"right_too_near", 293, 220, Touch::none},
                      SideCase{"right_far", 312, 220, Touch::kick}, SideCase{"right_too_far", 313, 220, Touch::none},
                      SideCase{"side_at_the_head", 300, 169, Touch::kick},
                      SideCase{"side_above_the_head", 300, 168, Touch::none},
                      SideCase{"side_at_the_feet", 312, 263, Touch::kick},
                      SideCase{"side_below_the_feet", 312, 264, Touch::none},
                      SideCase{"top_deepest", 288, 249, Touch::stomp}, SideCase{"top_too_deep", 288, 248, Touch::none},
                      SideCase{"top_at_the_feet", 288, 263, Touch::stomp},
                      SideCase{"top_below_the_feet", 288, 264, Touch::none},
                      SideCase{"top_overrides_left", 267, 255, Touch::stomp},
                      SideCase{"left_beside_the_top", 266, 255, Touch::kick},
                      SideCase{"top_overrides_right", 307, 255, Touch::stomp},
                      SideCase{"right_beside_the_top", 308, 255, Touch::kick}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
