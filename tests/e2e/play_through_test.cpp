// The game played from the title as a player would, on the shipped data: the title menu
// (start, continue, stage select, quit), the first stage of the default file finished with its
// count-down, a miss, the last life lost, the character swap, the pause, the ending from the
// last stage, and every stage of every listed stage file played through to its ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/case_names.h"
#include "autopilot.h"
#include "core/game_state.h"
#include "game_session.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"
#include "shell/screens.h"
#include "stage/stage_types.h"

namespace {

using e2e::GameSession;

// The lives line (the second) of a shipped stage file.
int lives_in_file(const std::string& name)
{
    std::ifstream in(std::string(PIPOLA_GAME_DIR) + "/stg/" + name);
    std::string magic;
    int lives = -1;
    std::getline(in, magic);
    in >> lives;
    return lives;
}

// The stages of a shipped stage file: each map ends with a line beginning with "@".
int stages_in_file(const std::string& name)
{
    std::ifstream in(std::string(PIPOLA_GAME_DIR) + "/stg/" + name, std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "end") break;
        if (!line.empty() && line[0] == '@') ++count;
    }
    return count;
}

// The line after the "end" line of a shipped stage file.
std::string ending_in_file(const std::string& name)
{
    std::ifstream in(std::string(PIPOLA_GAME_DIR) + "/stg/" + name, std::ios::binary);
    std::string line;
    bool after_end = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (after_end) return line;
        after_end = line == "end";
    }
    return "";
}

// The stage files that "stagelist.dat" names, in order.
std::vector<std::string> listed_files()
{
    std::vector<std::string> files;
    std::ifstream in(std::string(PIPOLA_GAME_DIR) + "/stagelist.dat");
    for (std::string name; in >> name;) files.push_back(name);
    return files;
}

// The length in milliseconds of a shipped wave file (its data chunk over its byte rate).
int wave_ms(const std::string& name)
{
    std::ifstream in(std::string(PIPOLA_GAME_DIR) + "/wav/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    std::uint32_t byte_rate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + ((u32(at + 4) + 1) & ~1u)) {
        const std::string id = bytes.substr(at, 4);
        if (id == "fmt ") byte_rate = u32(at + 16);
        if (id == "data" && byte_rate != 0) return static_cast<int>(u32(at + 4) * 1000ull / byte_rate);
    }
    return -1;
}

bool heard_music(const GameSession& g, const std::string& song)
{
    for (const std::string& c : g.music())
        if (c.rfind("open ", 0) == 0 && c.find(song) != std::string::npos) return true;
    return false;
}

// Every map object of the stage as the stage file placed it, and every enemy back home with
// its hit points (the frame of the restart has already walked it a step or two).
void expect_stage_as_loaded(int stage)
{
    for (const MapObj& o : map_objs[stage]) {
        ASSERT_EQ(o.kind, o.home_kind);
        if (o.home_kind >= 0) {
            ASSERT_EQ(o.x, o.home_x);
            ASSERT_EQ(o.y, o.home_y);
        }
    }
    for (const EnemyRecord& e : enemies[stage])
        if (e.home_kind >= 0 && e.home_hp > 0) {
            ASSERT_EQ(e.kind, e.home_kind);
            ASSERT_LE(std::abs(e.x - e.home_x), 2 * std::abs(e.home_speed));
            ASSERT_EQ(e.hp, e.home_hp);
        }
}

// The character in play stands where the stage's start marker put it.
void expect_standing_at_start(int stage)
{
    const PlayerRecord& p = players[cur_player];
    EXPECT_EQ(p.on_ground, 1);
    EXPECT_EQ(p.y, stages[stage].start_y + 32);
    EXPECT_EQ(p.hp, PLAYER_MAX_HP);
}

// Walks right without jumping until a miss has begun.
void walk_into_a_miss(GameSession& g)
{
    g.key('C', true);
    g.key(VK_RIGHT, true);
    ASSERT_TRUE(g.run_until([] { return player_dying == 1; }, 30000));
    g.key(VK_RIGHT, false);
    g.key('C', false);
}

TEST(PlayThrough, TitleStartPlaysTheFirstStageOfTheDefaultFile)
{
    GameSession g;
    g.choose_start();
    ASSERT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(game_started, 1);
    EXPECT_EQ(current_stage, 0);
    EXPECT_NE(std::strcmp(stages[0].title, "end"), 0);
    EXPECT_EQ(players[0].lives, lives_in_file("def.dat"));
    EXPECT_EQ(g.count_sound("play yaa"), 1);
    EXPECT_TRUE(heard_music(g, std::string("bgm\\") + stages[0].music));

    g.run_ms(1000);
    EXPECT_EQ(scroll_x, stages[0].start_scroll_x);
    expect_standing_at_start(0);
    EXPECT_GE(stage_timer, 1);
}

// Quit on the title plays the farewell and closes the game once it has ended.
TEST(PlayThrough, QuitOnTheTitleClosesTheGameAfterTheFarewell)
{
    GameSession g;
    for (int down = 0; down < 3; ++down) g.tap(VK_DOWN);
    EXPECT_EQ(menu_cursor_y, 290);
    g.key('Z', true);
    ASSERT_TRUE(g.run_until([] { return quit_requested == 1; }, 100));
    const std::uint32_t chosen = platform::time_get_time();
    g.key('Z', false);
    EXPECT_EQ(g.count_sound("play bye"), 1);
    ASSERT_TRUE(g.run_until([&] { return !g.running(); }, 10000));
    const int farewell = wave_ms("bye.wav");
    ASSERT_GT(farewell, 0);
    const int took = static_cast<int>(platform::time_get_time() - chosen);
    EXPECT_GE(took, farewell);
    EXPECT_LE(took, farewell + 50);
}

TEST(PlayThrough, FinishingTheFirstStageCountsTheTimeAndStartsTheSecond)
{
    GameSession g;
    g.choose_start();
    g.set_step(17);
    const int lives = players[cur_player].lives;
    const e2e::StageRun run = e2e::autoplay_stage(g, 4000);
    ASSERT_TRUE(run.reached_goal) << "stuck at world X " << run.furthest_x << " after " << run.frames << " frames";
    EXPECT_EQ(run.misses, 0);
    EXPECT_EQ(g.count_sound("play goal"), 1);
    EXPECT_EQ(paused, 1);

    // The goal's 2000 points are in; each second the stage took is counted off with a beep.
    const int score_at_goal = score;
    const int seconds = stage_timer;
    ASSERT_GT(seconds, 0);
    ASSERT_GT(score_at_goal, seconds);
    const int beeps_before = g.count_sound("play pi");
    const std::uint32_t goal_began = platform::time_get_time();
    ASSERT_TRUE(g.run_until([] { return current_stage == 1; }, 60000));
    // The count-down runs on while the goal tune plays; then a second's wait.
    const int goal_tune = wave_ms("goal.wav");
    ASSERT_GT(goal_tune, 0);
    const int took = static_cast<int>(platform::time_get_time() - goal_began);
    EXPECT_GE(took, goal_tune + 1000);
    EXPECT_LE(took, goal_tune + 1000 + 100);
    EXPECT_EQ(score, score_at_goal - seconds);
    EXPECT_EQ(g.count_sound("play pi") - beeps_before, seconds);
    EXPECT_EQ(goal_reached, 0);
    EXPECT_EQ(paused, 0);

    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(stage_timer, 0);
    EXPECT_EQ(scroll_x, stages[1].start_scroll_x);
    EXPECT_EQ(players[cur_player].lives, lives);
    EXPECT_TRUE(heard_music(g, std::string("bgm\\") + stages[1].music));
    g.run_ms(500);
    expect_standing_at_start(1);
}

TEST(PlayThrough, AMissRestartsTheStageWithOneLifeLess)
{
    GameSession g;
    g.choose_start();
    g.set_step(17);
    const int lives = players[cur_player].lives;
    g.run_ms(200);
    g.clear_heard();
    walk_into_a_miss(g);
    EXPECT_EQ(g.count_sound("play miss"), 1);
    EXPECT_NE(std::find(g.music().begin(), g.music().end(), "stop midi"), g.music().end());

    const std::uint32_t miss_began = platform::time_get_time();
    ASSERT_TRUE(g.run_until([&] { return players[cur_player].lives < lives; }, 20000));
    EXPECT_EQ(players[cur_player].lives, lives - 1);
    // Fallen out of the view at once, the character waits for the miss sound to end.
    const int miss_sound = wave_ms("miss.wav");
    ASSERT_GT(miss_sound, 0);
    const int took = static_cast<int>(platform::time_get_time() - miss_began);
    EXPECT_GE(took, miss_sound);
    EXPECT_LE(took, miss_sound + 50);
    EXPECT_EQ(player_dying, 0);
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(current_stage, 0);
    EXPECT_EQ(stage_timer, 0);
    EXPECT_EQ(scroll_x, stages[0].start_scroll_x);
    expect_stage_as_loaded(0);
    EXPECT_TRUE(heard_music(g, std::string("bgm\\") + stages[0].music));
    g.run_ms(500);
    expect_standing_at_start(0);
}

TEST(PlayThrough, LosingTheLastLifeShowsGameOverAndConfirmReturnsToTheTitle)
{
    GameSession g;
    g.choose_start();
    g.set_step(17);
    const int lives = players[cur_player].lives;
    for (int miss = 0; miss <= lives; ++miss) {
        ASSERT_EQ(game_state, STATE_PLAY) << "miss " << miss;
        walk_into_a_miss(g);
        ASSERT_TRUE(g.run_until([] { return player_dying == 0; }, 20000));
    }
    EXPECT_EQ(game_state, STATE_GAME_OVER);
    EXPECT_EQ(g.count_sound("play over"), 1);
    EXPECT_EQ(g.count_sound("play miss"), lives + 1);

    // The game-over picture fills the middle of the screen, the rest stays colour 0.
    g.run_ms(100);
    const auto screen = platform::headless::screen();
    ASSERT_EQ(screen.width, 640);
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool in_picture = x >= 160 && x < 480 && y >= 80 && y < 400;
            (in_picture ? inside : outside) += screen.pixels[y * 640 + x] != 0;
        }
    EXPECT_GT(inside, 320 * 320 / 2);
    EXPECT_EQ(outside, 0);

    // Confirm held from the game-over screen into the title does not also choose start there.
    g.clear_heard();
    g.set_step(10);
    g.key('Z', true);
    g.run_ms(300);
    EXPECT_EQ(game_state, STATE_TITLE);
    EXPECT_TRUE(heard_music(g, "bgm\\pp01.mid"));
    g.key('Z', false);
    g.run_ms(50);
    EXPECT_EQ(game_state, STATE_TITLE);
}

// Space swaps the character in play while standing; each character has its own lives.
TEST(PlayThrough, SpaceSwapsTheCharacterAndAMissCostsOnlyItsLife)
{
    GameSession g;
    g.choose_start();
    g.set_step(17);
    g.run_ms(300);
    const int lives = players[0].lives;
    EXPECT_EQ(players[1].lives, lives);
    g.tap(VK_SPACE);
    ASSERT_EQ(cur_player, 1);
    EXPECT_EQ(players[1].y, players[0].y);
    EXPECT_EQ(players[1].on_ground, 1);

    walk_into_a_miss(g);
    ASSERT_TRUE(g.run_until([] { return player_dying == 0; }, 20000));
    EXPECT_EQ(cur_player, 1);
    EXPECT_EQ(players[1].lives, lives - 1);
    EXPECT_EQ(players[0].lives, lives);
    g.run_ms(300);
    expect_standing_at_start(0);

    g.tap(VK_SPACE);
    EXPECT_EQ(cur_player, 0);
    EXPECT_EQ(players[0].y, players[1].y);
}

// The pause key freezes the stage: no tick, no walking, the music paused; on resume the
// one-second tick comes exactly as far into its second as it was when the pause began.
TEST(PlayThrough, PauseStopsTheStageClockAndResumesItWhereItWas)
{
    GameSession g;
    g.choose_start();
    g.set_step(17);
    g.run_ms(1500);
    g.clear_heard();
    const int seconds = stage_timer;
    g.tap('A', 20);
    ASSERT_EQ(paused, 1);
    const std::uint32_t into_second = pause_started - second_timer;
    EXPECT_EQ(g.count_sound("play pause"), 1);
    EXPECT_NE(std::find(g.music().begin(), g.music().end(), "pause midi"), g.music().end());

    const int scroll = scroll_x;
    g.key(VK_RIGHT, true);
    g.run_ms(3000);
    g.key(VK_RIGHT, false);
    EXPECT_EQ(stage_timer, seconds);
    EXPECT_EQ(scroll_x, scroll);

    g.set_step(1);
    g.key('A', true);
    g.run_ms(20);
    ASSERT_EQ(paused, 0);
    EXPECT_NE(std::find(g.music().begin(), g.music().end(), "resume midi"), g.music().end());
    // 20 ms of the resume have passed; the tick is due 1000 - into_second ms after it.
    g.run_ms(1000 - into_second - 20 - 5);
    EXPECT_EQ(stage_timer, seconds);
    g.run_ms(10);
    EXPECT_EQ(stage_timer, seconds + 1);
    g.key('A', false);
}

// Escape leaves the stage for the title with the title music; continue then starts the same
// stage again from its beginning.
TEST(PlayThrough, EscapeToTheTitleAndContinueRestartsTheStage)
{
    GameSession g;
    g.write_file("urawaza.dat", "1\n");
    g.choose_start();
    ASSERT_EQ(current_stage, 1);
    g.set_step(17);
    const int lives = players[cur_player].lives;
    g.key(VK_RIGHT, true);
    g.run_ms(2000);
    g.key(VK_RIGHT, false);
    ASSERT_NE(scroll_x, stages[1].start_scroll_x);

    g.clear_heard();
    g.set_step(10);
    g.tap(VK_ESCAPE);
    ASSERT_EQ(game_state, STATE_TITLE);
    EXPECT_TRUE(heard_music(g, "bgm\\pp01.mid"));

    g.clear_heard();
    g.tap(VK_DOWN);
    g.key('Z', true);
    ASSERT_TRUE(g.run_until([] { return game_state == STATE_PLAY; }, 100));
    g.key('Z', false);
    EXPECT_EQ(g.count_sound("play yaa"), 1);
    EXPECT_EQ(current_stage, 1);
    EXPECT_EQ(players[cur_player].lives, lives);
    EXPECT_EQ(scroll_x, stages[1].start_scroll_x);
    EXPECT_LE(stage_timer, 1);
    expect_stage_as_loaded(1);
    EXPECT_TRUE(heard_music(g, std::string("bgm\\") + stages[1].music));
}

// The last stage of the default file, started through "urawaza.dat": finishing it ends the
// stage list and shows the file's ending text; confirm returns to the title, where continue is
// refused until a new start.
TEST(PlayThrough, FinishingTheLastStageShowsTheEndingAndTheTitleRefusesContinue)
{
    const int last = stages_in_file("def.dat") - 1;
    ASSERT_GE(last, 0);
    GameSession g;
    g.write_file("urawaza.dat", std::to_string(last) + "\n");
    g.choose_start();
    ASSERT_EQ(game_state, STATE_PLAY);
    ASSERT_EQ(current_stage, last);
    if (last + 1 < MAX_STAGES) {
        ASSERT_STREQ(stages[last + 1].title, "end");
    }
    g.set_step(17);
    const e2e::StageRun run = e2e::autoplay_stage(g, 6000, 3);
    ASSERT_TRUE(run.reached_goal) << "stuck at world X " << run.furthest_x << " after " << run.frames << " frames";
    ASSERT_TRUE(g.run_until([] { return game_state != STATE_PLAY; }, 60000));
    EXPECT_EQ(game_state, STATE_ENDING);
    EXPECT_EQ(game_started, 0);
    EXPECT_EQ(std::string(ending_text), ending_in_file("def.dat"));

    g.set_step(10);
    g.run_ms(200);
    EXPECT_EQ(game_state, STATE_ENDING);
    g.clear_heard();
    g.tap('Z');
    EXPECT_EQ(game_state, STATE_TITLE);
    EXPECT_TRUE(heard_music(g, "bgm\\pp01.mid"));

    g.tap(VK_DOWN);
    g.tap('Z');
    EXPECT_EQ(game_state, STATE_TITLE);
    EXPECT_EQ(g.count_sound("play hurt"), 1);
}

// Each stage file of the stage list, chosen in the stage select, starts its first stage with
// the character standing on the ground.
TEST(PlayThrough, EveryListedStageFileStartsFromTheStageSelect)
{
    const std::vector<std::string> files = listed_files();
    ASSERT_FALSE(files.empty());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        GameSession g;
        g.choose_stage_select();
        ASSERT_EQ(game_state, STATE_STAGE_SELECT);
        for (std::size_t down = 0; down < i; ++down) g.tap(VK_DOWN);
        g.tap('Z');
        ASSERT_EQ(game_state, STATE_PLAY);
        EXPECT_EQ(current_stage, 0);
        EXPECT_EQ(players[cur_player].lives, lives_in_file(files[i]));
        EXPECT_NE(std::strcmp(stages[0].title, "end"), 0);
        g.run_ms(1000);
        expect_standing_at_start(0);
    }
}

// Every stage file of the stage list, chosen in the stage select and played stage after stage
// to its ending text: each stage can be finished by walking and jumping (and bumping the
// switch of a switch wall).
// The rows are the files of the source stage list, which the build copies into the game folder.
std::vector<std::string> source_listed_files()
{
    std::vector<std::string> files;
    std::ifstream in(std::string(PIPOLA_SOURCE_ROOT) + "/assets/data/stagelist.dat");
    for (std::string name; in >> name;) files.push_back(name);
    return files;
}

class ListedFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ListedFile, EveryStageCanBeFinishedUpToTheEnding)
{
    const std::vector<std::string> files = listed_files();
    const auto listed = std::find(files.begin(), files.end(), GetParam());
    ASSERT_NE(listed, files.end()) << GetParam() << " is not in the game's stage list";
    const std::string& file = *listed;
    SCOPED_TRACE(file);
    GameSession g;
    g.choose_stage_select();
    for (auto down = files.begin(); down != listed; ++down) g.tap(VK_DOWN);
    g.tap('Z');
    ASSERT_EQ(game_state, STATE_PLAY);
    g.set_step(17);
    int stage_count = 0;
    while (stage_count < MAX_STAGES && std::strcmp(stages[stage_count].title, "end") != 0) ++stage_count;
    ASSERT_GT(stage_count, 0);
    for (int stage = 0; stage < stage_count; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        ASSERT_EQ(current_stage, stage);
        const e2e::StageRun run = e2e::autoplay_stage(g, 6000, 2);
        ASSERT_TRUE(run.reached_goal) << "stuck at world X " << run.furthest_x << " after " << run.frames
                                      << " frames, " << run.misses << " misses";
        ASSERT_TRUE(g.run_until([&] { return current_stage != stage || game_state != STATE_PLAY; }, 60000));
    }
    EXPECT_EQ(game_state, STATE_ENDING);
    EXPECT_EQ(std::string(ending_text), ending_in_file(file));
}

INSTANTIATE_TEST_SUITE_P(StageList, ListedFile, ::testing::ValuesIn(source_listed_files()),
                         [](const auto& row) { return test_support::plain_name(std::filesystem::path(row.param).stem().string()); });

}  // namespace
