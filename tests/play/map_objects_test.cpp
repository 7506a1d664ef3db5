// One contact pass against each kind of map object that does something: what it does to the
// character, the score, the sounds and itself, and what it does to a shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/case_names.h"
#include "play/play_types.h"
#include "play/player.h"
#include "play_world.h"

namespace play_test {
namespace {

constexpr int32_t PX = PLAYER_SCREEN_X;
constexpr int32_t PY = 192;  // the body spans 192..256

class World : public PlayWorld {
public:
    using PlayWorld::key;
    using PlayWorld::place;
    using PlayWorld::played;
    using PlayWorld::player;
    using PlayWorld::take_sounds;

    // Where an object lies against the body at (PX, PY).
    int below(char letter) { return place(letter, PX, PY + 64); }
    int right_side(char letter) { return place(letter, PX + 20, PY + 32); }
    // Overlapping the head, as a jump into it from below leaves it.
    int at_head(char letter)
    {
        player().y = 180;
        return place(letter, PX, 160);
    }
    MapObj& obj(int slot) { return map_objs[0][slot]; }
    void shoot_at(int slot, int32_t level)
    {
        shots[0] = Shot{obj(slot).x + 5, obj(slot).y + 5, 4 * level + 1, level, 2 * level + 3,
                        0, 0, 1, 1};
    }
    int active_fragments() const
    {
        int n = 0;
        for (const Fragment& f : fragments) n += f.active;
        return n;
    }

    void TestBody() override {}
};

struct ObjectCase {
    const char* name;
    int (*setup)(World&);  // returns the slot of the object under test
    void (*check)(World&, int slot, const std::vector<std::string>& sounds);
    int passes = 1;
};
void PrintTo(const ObjectCase& row, std::ostream* os) { *os << row.name; }

class ObjectEffect : public World, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectEffect, OneContactPass)
{
    const ObjectCase& c = GetParam();
    player().y = PY;
    const int slot = c.setup(*this);
    stage_bottom_y = 1000;  // far below: nothing here is a fall out of the stage
    for (int i = 0; i < c.passes; ++i) collide_map();
    c.check(*this, slot, take_sounds());
}

using S = const std::vector<std::string>&;

const ObjectCase OBJECT_CASES[] = {
    {"DeadlyBlockBesideIsAMiss", [](World& w) { return w.right_side('C'); },
     [](World& w, int, S s) {
         EXPECT_EQ(player_dying, 1);
         EXPECT_EQ(w.player().hp, 0);
         EXPECT_TRUE(w.played(s, "miss"));
     }},
    {"DeadlyBlockIsHarmlessWhileHurt",
     [](World& w) {
         w.player().hurt = 1;
         return w.right_side('C');
     },
     [](World& w, int, S) {
         EXPECT_EQ(player_dying, 0);
         EXPECT_EQ(w.player().hp, PLAYER_MAX_HP);
         EXPECT_EQ(w.player().wall_right, 1);
     }},
    {"BreakableStoodOnBreaksAndBounces", [](World& w) { return w.below('D'); },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(score, 15);
         EXPECT_EQ(w.player().jump_phase, 1);
         EXPECT_TRUE(w.played(s, "explode"));
         EXPECT_GE(w.active_fragments(), 2);
         EXPECT_LE(w.active_fragments(), 6);
     }},
    {"BreakableBreaksAtAnyTouch", [](World& w) { return w.right_side('D'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(w.player().jump_phase, 0);
     }},
    {"BonusBumpedPaysOnceAndTurnsPlain", [](World& w) { return w.at_head('F'); },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_BLOCK);
         EXPECT_EQ(score, 1000);
         EXPECT_EQ(s, (std::vector<std::string>{"gon", "bonus"}));
     },
     2},
    {"BonusBesideDoesNothing", [](World& w) { return w.right_side('F'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_BONUS);
         EXPECT_EQ(score, 0);
     }},
    {"BonusAboveWithoutOverlapIsNoBump",
     [](World& w) { return w.place('F', PX, PY - 32); },  // head 32 below its top
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_BONUS);
         EXPECT_EQ(score, 0);
     }},
    {"CoinBlockMakesOneCoinAbove", [](World& w) { return w.at_head('G'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_BLOCK);
         const MapObj& coin = w.obj(slot + 1);
         EXPECT_EQ(coin.kind, OBJ_COIN);
         EXPECT_EQ(coin.x, PX);
         EXPECT_EQ(coin.y, 160 - 32);
         EXPECT_EQ(coin.home_kind, KIND_NONE);  // gone again at the next set-up
         EXPECT_EQ(w.obj(slot + 2).kind, KIND_NONE);
         EXPECT_EQ(score, 40);
     },
     2},
    {"BridgeRightBuildsTenBlocks", [](World& w) { return w.at_head('H'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_BLOCK);
         for (int n = 0; n < 10; ++n) {
             EXPECT_EQ(w.obj(slot + 1 + n).kind, OBJ_BLOCK);
             EXPECT_EQ(w.obj(slot + 1 + n).x, PX + 32 * (n + 1));
             EXPECT_EQ(w.obj(slot + 1 + n).y, 160);
         }
         EXPECT_EQ(w.obj(slot + 11).kind, KIND_NONE);
         EXPECT_EQ(score, 40);
     }},
    {"BridgeLeftBuildsLeftward", [](World& w) { return w.at_head('I'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot + 10).x, PX - 320);
         EXPECT_EQ(w.obj(slot + 10).y, 160);
     }},
    {"TowerBuildsUpward", [](World& w) { return w.at_head('J'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot + 10).x, PX);
         EXPECT_EQ(w.obj(slot + 10).y, 160 - 320);
     }},
    {"BuilderWithThreeFreeSlotsBuildsThree",
     [](World& w) {
         const int slot = w.at_head('H');
         for (int i = 0; i < MAX_MAP_OBJS - 4; ++i) w.place('A', 5000 + 32 * i, 0);
         return slot;
     },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_BLOCK);
         EXPECT_EQ(w.obj(MAX_MAP_OBJS - 1).x, PX + 96);
         EXPECT_EQ(score, 40);
     }},
    {"SpringThrowsHigh", [](World& w) { return w.below('K'); },
     [](World& w, int, S s) {
         EXPECT_EQ(w.player().jump_power, 18);
         EXPECT_EQ(w.player().jump_phase, 1);
         EXPECT_TRUE(w.played(s, "jumper"));
     }},
    {"ExtraLifeGivesALife",
     [](World& w) {
         w.player().lives = 5;
         return w.right_side('M');
     },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(w.player().lives, 6);
         EXPECT_EQ(score, 1000);
         EXPECT_TRUE(w.played(s, "left"));
     }},
    {"ExtraLifeAt98GivesOnlyPoints",
     [](World& w) {
         w.player().lives = 98;
         return w.right_side('M');
     },
     [](World& w, int, S) {
         EXPECT_EQ(w.player().lives, 98);
         EXPECT_EQ(score, 1000);
     }},
    {"OpenFlipShutsOnAJumpAndThrowsDown",
     [](World& w) {
         const int slot = w.at_head('N');
         w.player().jump_phase = 20;
         w.player().action = ACTION_JUMP;
         return slot;
     },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_FLIP_SHUT);
         EXPECT_EQ(w.player().y, 160 + 42);
         EXPECT_EQ(w.player().jump_phase, 0);
         EXPECT_EQ(w.player().action, ACTION_STAND);
         EXPECT_TRUE(w.played(s, "gon"));
     }},
    {"OpenFlipStaysOpenWithoutAJump", [](World& w) { return w.at_head('N'); },
     [](World& w, int slot, S) { EXPECT_EQ(w.obj(slot).kind, OBJ_FLIP_OPEN); }},
    {"ShutFlipOpensWhenBumped", [](World& w) { return w.at_head('O'); },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).kind, OBJ_FLIP_OPEN);
         EXPECT_EQ(w.player().y, 160 + 42);
         EXPECT_TRUE(w.played(s, "gon"));
     }},
    {"StinkPushesAwayAndSmells", [](World& w) { return w.place('P', PX + 40, PY); },
     [](World&, int, S s) {
         EXPECT_EQ(scroll_x, 2);
         EXPECT_TRUE(!s.empty() && s[0] == "kusai");
     }},
    // The smell reaches less than 70 pixels up or down from the top of the body.
    {"StinkReaches69Above", [](World& w) { return w.place('P', PX + 40, PY - 69); },
     [](World&, int, S s) {
         EXPECT_EQ(scroll_x, 2);
         EXPECT_TRUE(!s.empty() && s[0] == "kusai");
     }},
    {"StinkDoesNotReach70Above", [](World& w) { return w.place('P', PX + 40, PY - 70); },
     [](World&, int, S s) {
         EXPECT_EQ(scroll_x, 0);
         EXPECT_TRUE(s.empty());
     }},
    {"StinkReaches69Below", [](World& w) { return w.place('P', PX - 40, PY + 69); },
     [](World&, int, S s) {
         EXPECT_EQ(scroll_x, -2);
         EXPECT_TRUE(!s.empty() && s[0] == "kusai");
     }},
    {"StinkDoesNotReach70Below", [](World& w) { return w.place('P', PX - 40, PY + 70); },
     [](World&, int, S s) {
         EXPECT_EQ(scroll_x, 0);
         EXPECT_TRUE(s.empty());
     }},
    {"StinkStoodOnBursts", [](World& w) { return w.below('P'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(w.active_fragments(), 10);
         EXPECT_EQ(score, 5);
     }},
    {"GripHoldsWhileJumpHeld",
     [](World& w) {
         w.key('X', true);
         w.player().y = 190;
         return w.place('Q', PX, 160);
     },
     [](World& w, int, S) { EXPECT_EQ(w.player().y, 192); }},
    {"GripLetsGoWithoutJump",
     [](World& w) {
         w.player().y = 190;
         return w.place('Q', PX, 160);
     },
     [](World& w, int, S) { EXPECT_EQ(w.player().y, 190); }},
    {"SwitchFlipsEveryWall",
     [](World& w) {
         w.place('R', 1000, 0);
         w.place('T', 1032, 0);
         return w.at_head('U');
     },
     [](World& w, int, S s) {
         EXPECT_EQ(w.obj(0).kind, OBJ_WALL_OFF);
         EXPECT_EQ(w.obj(1).kind, OBJ_WALL_ON);
         EXPECT_TRUE(w.played(s, "pi"));
     }},
    {"SwitchTwiceRestores",
     [](World& w) {
         w.place('R', 1000, 0);
         w.place('T', 1032, 0);
         return w.at_head('U');
     },
     [](World& w, int, S) {
         EXPECT_EQ(w.obj(0).kind, OBJ_WALL_ON);
         EXPECT_EQ(w.obj(1).kind, OBJ_WALL_OFF);
     },
     2},
    {"SinkerSinks", [](World& w) { return w.below('V'); },
     [](World& w, int slot, S) { EXPECT_EQ(w.obj(slot).y, PY + 64 + 3); }},
    {"RiserRises", [](World& w) { return w.below('W'); },
     [](World& w, int slot, S) { EXPECT_EQ(w.obj(slot).y, PY + 64 - 3); }},
    {"PushBlockCarriesTheRider", [](World& w) { return w.below('X'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).x, PX + 2);
         EXPECT_EQ(scroll_x, -2);
     }},
    {"PushBlockMovesAheadAndClearsTheWall", [](World& w) { return w.right_side('X'); },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).x, PX + 21);
         EXPECT_EQ(w.player().wall_right, 0);
     }},
    {"PushBlockClearsWallsOfEarlierObjects",
     [](World& w) {
         w.right_side('A');
         return w.right_side('X');
     },
     [](World& w, int, S) { EXPECT_EQ(w.player().wall_right, 0); }},
    {"FallTrapTriggersFromAnyHeightAndFalls", [](World& w) { return w.place('Y', PX, -500); },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).state, 1);
         EXPECT_EQ(w.obj(slot).y, -500 + 4);  // one step in the second pass
         EXPECT_EQ(s, std::vector<std::string>{"boko"});
     },
     2},
    {"CoinIsCollected", [](World& w) { return w.right_side('Z'); },
     [](World& w, int slot, S s) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(score, 30);
         EXPECT_EQ(s, std::vector<std::string>{"coin"});
     }},
    // Shots.
    {"DeadlyBlockTurnsAShotBack",
     [](World& w) {
         const int slot = w.place('C', 500, 0);
         w.shoot_at(slot, 0);
         return slot;
     },
     [](World&, int, S s) {
         EXPECT_EQ(shots[0].facing, 0);
         EXPECT_EQ(shots[0].x, 505 - 19 - 32);
         EXPECT_EQ(s, std::vector<std::string>{"kin"});
     }},
    {"BreakableBreaksUnderAStrongShotThatFliesOn",
     [](World& w) {
         const int slot = w.place('D', 500, 0);
         w.shoot_at(slot, 2);
         return slot;
     },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(shots[0].active, 1);
         EXPECT_EQ(score, 15);
     }},
    {"BreakableUsesUpAWeakShot",
     [](World& w) {
         const int slot = w.place('D', 500, 0);
         w.shoot_at(slot, 0);
         return slot;
     },
     [](World&, int, S) { EXPECT_EQ(shots[0].active, 0); }},
    {"ShotTrapEndsEveryShot",
     [](World& w) {
         const int slot = w.place('L', 500, 0);
         w.shoot_at(slot, 4);
         return slot;
     },
     [](World& w, int slot, S s) {
         EXPECT_EQ(shots[0].active, 0);
         EXPECT_EQ(w.obj(slot).kind, OBJ_SHOT_TRAP);
         EXPECT_EQ(w.active_fragments(), 1);
         EXPECT_EQ(s, (std::vector<std::string>{"kin", "explode"}));
     }},
    {"DamperWeakensAShotAndLetsItPast",
     [](World& w) {
         const int slot = w.place('S', 500, 0);
         w.shoot_at(slot, 2);
         return slot;
     },
     [](World&, int, S s) {
         EXPECT_EQ(shots[0].level, 1);
         EXPECT_EQ(shots[0].speed, 5);
         EXPECT_EQ(shots[0].x, 505 + 32 + 32);  // the level-2 width it had when it hit
         EXPECT_EQ(s, std::vector<std::string>{"st02"});
     }},
    {"DamperTurnsLevel4IntoLevel2",
     [](World& w) {
         const int slot = w.place('S', 500, 0);
         w.shoot_at(slot, 4);
         return slot;
     },
     [](World&, int, S) {
         EXPECT_EQ(shots[0].level, 2);
         EXPECT_EQ(shots[0].speed, 7);
     }},
    {"StinkBurstsUnderAShot",
     [](World& w) {
         const int slot = w.place('P', 500, 0);
         w.shoot_at(slot, 1);
         return slot;
     },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(shots[0].active, 1);
         EXPECT_EQ(score, 5);
     }},
    {"ObjectShotAwayStillHoldsThePlayerButHasNoEffect",
     [](World& w) {
         const int slot = w.below('D');
         w.shoot_at(slot, 0);
         w.player().y = PY + 2;  // just into the block, so the landing moves the body
         return slot;
     },
     [](World& w, int slot, S) {
         EXPECT_EQ(w.obj(slot).kind, KIND_NONE);
         EXPECT_EQ(w.player().on_ground, 1);
         EXPECT_EQ(w.player().y, PY);
         EXPECT_EQ(w.player().jump_phase, 0);  // no bounce: the contact effect did not run
         EXPECT_EQ(score, 15);
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectEffect, ::testing::ValuesIn(OBJECT_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

// The head band of a plain block: a rising character stops when its head lies 17 to 39
// pixels below the block's top and the block overlaps it sideways (from 21 pixels left of
// the body on); a block just outside either band lets the jump go on.
struct HeadCase {
    const char* name;
    int32_t block_left_of_body;  // the body's X less the block's
    int32_t head_below_top;  // the body's Y less the block's
    bool stops;
};
void PrintTo(const HeadCase& row, std::ostream* os) { *os << row.name; }

class PlainBlockHead : public World, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(PlainBlockHead, StopsARisingJumpOnlyInsideTheBand)
{
    const HeadCase& c = GetParam();
    player().y = 180;
    place('A', PX - c.block_left_of_body, 180 - c.head_below_top);
    stage_bottom_y = 1000;
    player().action = ACTION_JUMP;
    player().jump_phase = 10;
    collide_map();
    EXPECT_EQ(player().jump_phase, c.stops ? 0 : 10);
}

INSTANTIATE_TEST_SUITE_P(Edges, PlainBlockHead,
                         ::testing::Values(HeadCase{"head_16_below", 0, 16, false},
                                           HeadCase{"head_17_below", 0, 17, true},
                                           HeadCase{"head_39_below", 0, 39, true},
                                           HeadCase{"head_40_below", 0, 40, false},
                                           HeadCase{"block_21_left", 21, 20, true},
                                           HeadCase{"block_22_left", 22, 20, false}),
                         test_support::RowName());

}  // namespace
}  // namespace play_test
