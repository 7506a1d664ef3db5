// Starting a stage: what it resets, what it keeps, and the settling of the enemies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/mci.h"
#include "platform/headless/headless_control.h"
#include "play/enemies.h"
#include "play/play_types.h"
#include "play_world.h"
#include "stage/stage_setup.h"

namespace play_test {
namespace {

std::vector<std::string> mci_log;
void record_mci(const char* command) { mci_log.push_back(command); }

TEST_F(PlayWorld, SetupResetsTheStageAndSettlesEnemiesWithoutShowingTheirExplosions)
{
    std::strcpy(stages[0].music, "song.mid");
    stages[0].start_scroll_x = -96;
    stages[0].start_y = 200;
    place('A', 0, 400);
    // An enemy letter without hit points ("h") is removed by the settling update.
    EnemyRecord& e = enemies[0][0];
    e.home_kind = 7;
    e.home_x = 64;
    e.home_y = 368;
    e.home_hp = 0;
    shots[5].active = 1;
    fragments[7].active = 1;
    cur_player = 1;
    players[0].y = 11;
    players[1].hp = 3;
    players[1].charge = 4;
    players[1].lives = 7;
    score = 500;
    stage_timer = 40;

    mci_log.clear();
    mci_command_observer = record_mci;
    setup_stage();
    mci_command_observer = nullptr;

    EXPECT_EQ(e.kind, KIND_NONE);
    EXPECT_EQ(score, 560);  // kept, plus the settled enemy's points
    for (const Fragment& f : fragments) EXPECT_EQ(f.active, 0);
    for (const Shot& s : shots) EXPECT_EQ(s.active, 0);
    const auto sounds = take_sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "stop explode");

    EXPECT_EQ(stage_timer, 0);
    EXPECT_EQ(scroll_x, -96);
    EXPECT_EQ(stage_bottom_y, 400);
    EXPECT_EQ(players[1].y, 232);  // the character in play at the start marker
    EXPECT_EQ(players[0].y, 11);  // the other one keeps its Y
    EXPECT_EQ(players[1].hp, PLAYER_MAX_HP);
    EXPECT_EQ(players[1].charge, 0);
    EXPECT_EQ(players[1].lives, 7);
    EXPECT_EQ(cur_player, 1);

    bool song_opened = false;
    for (const std::string& c : mci_log)
        if (c.find("bgm\\song.mid") != std::string::npos && c.rfind("open", 0) == 0) song_opened = true;
    EXPECT_TRUE(song_opened);
}

// A flash cut short by the restart must not leave its stamp behind: the first flash of the
// new attempt lasts its full 100 ms.
TEST_F(PlayWorld, HitFlashAfterARestartLastsItsFullTime)
{
    place('A', 288, 400);
    EnemyRecord& e = enemies[0][0];
    e.home_kind = 0;
    e.home_x = 300;
    e.home_y = 200;
    e.home_hp = 10;
    e.home_speed = 0;
    setup_stage();
    e.hit_flash = 1;
    draw_enemies();  // the flash starts

    setup_stage();
    platform::headless::advance_time(1000);
    e.hit_flash = 1;
    draw_enemies();
    platform::headless::advance_time(50);
    draw_enemies();
    EXPECT_EQ(e.hit_flash, 1);
    platform::headless::advance_time(60);
    draw_enemies();
    EXPECT_EQ(e.hit_flash, 0);
}

class StageOutsideTheTables : public PlayWorld, public ::testing::WithParamInterface<int32_t> {};

// Every frame indexes the world tables with current_stage: set-up takes one outside them as
// the first stage.
TEST_P(StageOutsideTheTables, IsSetUpAsTheFirst)
{
    stages[0].start_scroll_x = -64;
    place('A', 288, 400);
    current_stage = GetParam();
    setup_stage();
    EXPECT_EQ(current_stage, 0);
    EXPECT_EQ(scroll_x, -64);
    EXPECT_EQ(stage_bottom_y, 400);
}

INSTANTIATE_TEST_SUITE_P(Indices, StageOutsideTheTables, ::testing::Values(-1, MAX_STAGES, 999));

TEST_F(PlayWorld, StageWithoutMapObjectsIsAMissAtOnce)
{
    setup_stage();
    EXPECT_EQ(stage_bottom_y, NO_STAGE_BOTTOM);
    frames(1);
    EXPECT_EQ(player_dying, 1);
}

}  // namespace
}  // namespace play_test
