// Enemies met as a player meets them: small stages played through pipola-headless from the
// title's start item, with the state file read back between the steps of the script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/scratch_folder.h"
#include "scratch_game_data.h"

namespace {

namespace fs = std::filesystem;

// The integer after "name": in text, from position from on; -99999 when missing.
int int_field(const std::string& text, const std::string& name, size_t from = 0)
{
    const size_t at = text.find("\"" + name + "\":", from);
    if (at == std::string::npos) return -99999;
    return std::atoi(text.c_str() + at + name.size() + 3);
}

// The first enemy slot of stage 0 in a state file, as its JSON text.
std::string first_enemy(const std::string& dump)
{
    const size_t list = dump.find("\"enemies\":");
    if (list == std::string::npos) return {};
    const size_t open = dump.find('{', list);
    const size_t close = dump.find('}', open);
    return open == std::string::npos || close == std::string::npos ? std::string{} : dump.substr(open, close - open + 1);
}

class EnemiesHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(PIPOLA_GAME_DIR) / "pipola-headless")) << "pipola-headless is not built";
        root_ = scratch_.path();
        fs::create_directories(root_ / "stg");
        copy_built_game_data(root_);
    }

    // Plays stage rows (gravity 6) with the script lines that follow the start of play, in
    // which each main-loop pass is one logic frame of 17 ms.
    void play(const std::string& rows, const std::string& script)
    {
        std::ofstream(root_ / "stg" / "def.dat", std::ios::binary)
            << "PIPOLA-STAGE-VER_1.00\r\n5\r\nTest pp01.mid back01_a.bmp back01_b.bmp 6\r\n"
            << rows
            << "@\r\nend\r\nbye\r\n";
        std::ofstream(root_ / "s.txt") << "wait 300\ndown Z\nwait 40\nup Z\nwait 100\nstep 17\n"
                                       << script;
        const std::string command = "cd '" + root_.string() + "' && '" PIPOLA_GAME_DIR "/pipola-headless' --data . s.txt > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string dump(const char* name) const
    {
        std::ifstream in(root_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test_support::ScratchFolder scratch_{"enemies"};
    fs::path root_;
};

// The player drops into a shaft onto an "a" held between two walls, and bounces off it until
// it is flattened; a second later it bursts.
TEST_F(EnemiesHeadless, FiveStompsInAShaftFlattenAnAThenItBursts)
{
    std::string rows = "B\r\nB\r\nB        B*B\r\n";
    for (int r = 3; r < 11; ++r) rows += "B        B B\r\n";
    rows += "B        BaB\r\nAAAAAAAAAAAAAAAAAAAA\r\n";
    play(rows, "wait 4250\ndump flat.json\nwait 1000\ndump gone.json\n");

    const std::string flat = dump("flat.json");
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(int_field(flat, "game_state"), 3);
    EXPECT_EQ(int_field(flat, "score"), 5 * 50);
    const std::string a = first_enemy(flat);
    EXPECT_EQ(int_field(a, "kind"), 0) << a;
    EXPECT_EQ(int_field(a, "hp"), 0);
    EXPECT_EQ(int_field(a, "dying"), 1);
    EXPECT_EQ(int_field(flat, "hp", flat.find("\"players\"")), 83) << "stomps do not hurt";

    const std::string gone = dump("gone.json");
    EXPECT_EQ(int_field(gone, "score"), 5 * 50 + 60);
    const std::string burst = first_enemy(gone);
    EXPECT_EQ(int_field(burst, "kind"), -1) << burst;
    EXPECT_EQ(int_field(burst, "dying"), 0);
    EXPECT_NE(gone.find("\"play explode\""), std::string::npos);
}

// An "a" over a hole falls out without points; once its home lies more than 100 pixels left
// of the screen it is back there.
TEST_F(EnemiesHeadless, FallenEnemyIsBackOnceItsHomeIsOffScreen)
{
    const std::string floor = "AAAAAAAAAA AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\n";
    play("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n          a   *\r\n" + floor + floor,
         "wait 850\ndump fallen.json\ndown Right\nwait 6000\ndump back.json\n");

    const std::string fallen = dump("fallen.json");
    ASSERT_FALSE(fallen.empty());
    const std::string a = first_enemy(fallen);
    EXPECT_EQ(int_field(a, "kind"), -1) << a;
    EXPECT_EQ(int_field(a, "hp"), 10) << "keeps its hit points";
    EXPECT_EQ(int_field(fallen, "score"), 0);
    EXPECT_EQ(fallen.find("\"play explode\""), std::string::npos);

    const std::string back = dump("back.json");
    ASSERT_LT(int_field(back, "scroll_x") + 320, -100) << "the walk took its home off screen";
    EXPECT_EQ(int_field(first_enemy(back), "kind"), 0) << first_enemy(back);
}

// The kinds that walk the floor, with the shipped pictures and kind table: a level-0 shot from
// a character standing on the same floor meets each of them (the shot leaves the chest, so a
// kind no taller than a map cell would pass over it).
class StandingShot : public EnemiesHeadless, public ::testing::WithParamInterface<char> {};

TEST_P(StandingShot, HitsAWalkingKindOnTheSameFloor)
{
    const char kind = GetParam();
    std::string rows = "B              B\r\n";
    for (int r = 2; r < 10; ++r) rows += "B              B\r\n";
    // The enemy waits in a pen of one-cell walls (shots fly through plain blocks).
    rows += "B  *     B" + std::string(1, kind) + "  B  B\r\nAAAAAAAAAAAAAAAA\r\n";
    play(rows, "down Right\nwait 17\nup Right\nwait 600\ndump before.json\ndown Z\nwait 51\nup Z\nwait 1500\n"
               "dump after.json\n");

    const std::string before = dump("before.json"), after = dump("after.json");
    ASSERT_FALSE(after.empty());
    const size_t player = before.find("\"players\"");
    EXPECT_EQ(int_field(before, "on_ground", player), 1) << "the character stands";
    EXPECT_EQ(int_field(before, "facing", player), 1);
    const int hp = int_field(first_enemy(before), "hp");
    ASSERT_GT(hp, 0) << first_enemy(before);
    EXPECT_NE(after.find("\"play st01\""), std::string::npos) << "a level-0 shot was fired";
    // Each level-0 shot that meets it takes 2 hit points.
    const int left = int_field(first_enemy(after), "hp");
    EXPECT_LT(left, hp) << first_enemy(after);
    EXPECT_EQ((hp - left) % 2, 0);
    EXPECT_NE(after.find("\"play gon\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(WalkingKinds, StandingShot, ::testing::Values('a', 'b', 'd', 'f'),
                         [](const auto& row) { return std::string(1, row.param); });

}  // namespace
