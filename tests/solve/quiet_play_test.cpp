// The solver's search plays without drawing and finds the enemies near each map object through
// its files of them by column. Both must leave the game exactly as the game plays on screen
// with every enemy tested against every object: the same runs of random keys, on random stages
// crowded with enemies and moving blocks and on shipped ones, are played each way, and the whole
// state of play is compared after every logic frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "core/game_state.h"
#include "play/contact_shortcuts.h"
#include "play/map_column_index.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "random_play.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;
using namespace solve;
using namespace random_play;

// What a run went through, so that a test can tell it met what it is about.
struct Seen {
    int hurt_frames = 0;
    int flash_frames = 0;
    int flattened_frames = 0;
    int paused_frames = 0;
    int misses = 0;
    int moved_blocks = 0;
    int enemies_standing = 0;
    int extra_lives = 0;
    int timer_at_999 = 0;
    int unfiled_frames = 0;  // the map-object index would pass over an object the pass needs
};

struct Way {
    bool drawn;  // the display kept and every pass drawn, as in the game
    bool columns;  // the contact pass's enemy files
};
constexpr Way PLAIN{true, false};

struct PlayedRun {
    std::vector<std::vector<uint8_t>> states;  // after each logic frame
    Seen seen;
};

// Plays the keys from the stage's start the given way, for as long as play lasts.
PlayedRun play(const std::string& stage, const std::vector<FrameKeys>& keys, const Way& way, bool weak_enemies)
{
    // Each run starts from what a fresh process holds.
    forget_earlier_play();
    std::string error;
    StageStart start;
    EXPECT_TRUE(parse_stage_start(stage.c_str(), start, error)) << error;
    EXPECT_TRUE(start_stage(start, error, way.drawn)) << error;
    use_contact_shortcuts(way.columns);
    EXPECT_EQ(play_drawing(), way.drawn);
    // Played as the search plays, the contact pass goes through the map objects' files.
    EXPECT_EQ(map_column_index_used(), !way.drawn);
    // The figures start near the edges that the drawing keeps them in: the score passes the
    // extra life's mark, the lives then pass 99 and the stage timer passes 999.
    score = 29950;
    stage_timer = 997;
    players[cur_player].lives = 99;
    if (weak_enemies) {
        // Every other enemy goes down with one stomp or shot, so that flattened and exploding
        // enemies come and go often (a miss's restart keeps this).
        // The others start flashing, as if struck off the screen: their flashes wait until
        // they come into view.
        for (int i = 0; i < MAX_ENEMIES; ++i) {
            EnemyRecord& e = enemies[current_stage][i];
            if (e.kind == KIND_NONE) continue;
            if (i % 2 == 0)
                e.hp = e.home_hp = 2;
            else
                e.hit_flash = 1;
        }
    }

    PlayedRun run;
    const MapObj* home = map_objs[current_stage];
    FrameKeys down;
    for (const FrameKeys& k : keys) {
        if (game_state != STATE_PLAY) break;
        press(k, down);
        down = k;
        const int32_t dying_before = player_dying;
        const int32_t score_before = score;
        run_frame();
        run.states.push_back(whole_state());

        Seen& seen = run.seen;
        seen.hurt_frames += players[cur_player].hurt == 1;
        seen.paused_frames += paused == 1;
        seen.extra_lives += score < score_before - 20000;
        seen.timer_at_999 += stage_timer == 999;
        seen.misses += dying_before == 0 && player_dying == 1;
        seen.unfiled_frames += !map_column_index_covers();
        for (const EnemyRecord& e : enemies[current_stage]) {
            if (e.kind == KIND_NONE) continue;
            seen.flash_frames += e.hit_flash == 1;
            seen.flattened_frames += e.dying == 1;
            seen.enemies_standing += e.on_ground == 1;
        }
        for (int i = 0; i < MAX_MAP_OBJS; ++i)
            seen.moved_blocks += home[i].kind != KIND_NONE && (home[i].x != home[i].home_x || home[i].y != home[i].home_y);
    }
    use_contact_shortcuts(true);
    return run;
}

// The first logic frame at which two runs differ, or -1.
int first_difference(const PlayedRun& a, const PlayedRun& b)
{
    const std::size_t n = std::min(a.states.size(), b.states.size());
    for (std::size_t f = 0; f < n; ++f)
        if (a.states[f] != b.states[f]) return static_cast<int>(f);
    return a.states.size() == b.states.size() ? -1 : static_cast<int>(n);
}

// ---- the tests -----------------------------------------------------------------------------

struct PlayCase {
    const char* name;
    std::string stage;  // FILE:N; empty for a random stage
    uint32_t seed;
    int enemies;  // on a random stage
    int columns;
    int gravity;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class QuietPlay : public testing::TestWithParam<PlayCase> {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        copy_built_game_data(folder_.path());
        fs::copy(fs::path(PIPOLA_GAME_DIR) / "stg", folder_.path() / "stg", fs::copy_options::recursive);
        fs::current_path(folder_.path());
    }
    void TearDown() override { fs::current_path(previous_); }

    test_support::ScratchFolder folder_{"quiet-play"};
    fs::path previous_;
};

constexpr int FRAMES = 2500;

TEST_P(QuietPlay, EachFrameLeavesTheGameAsTheDrawnGameWithEveryEnemyTested)
{
    const PlayCase& c = GetParam();
    std::mt19937 rng(c.seed);
    std::string stage = c.stage;
    const bool random = stage.empty();
    if (random) {
        write_stage_file(folder_.path() / "stg" / "random.dat", random_map(rng, c.columns, c.enemies), c.gravity);
        stage = "random.dat:1";
    }
    const std::vector<FrameKeys> keys = random_keys(rng, FRAMES);

    const PlayedRun plain = play(stage, keys, PLAIN, random);
    ASSERT_GT(plain.states.size(), 200u) << "the run is to last";
    const PlayedRun quiet = play(stage, keys, Way{false, false}, random);
    EXPECT_EQ(first_difference(plain, quiet), -1) << "without drawing";
    const PlayedRun filed = play(stage, keys, Way{true, true}, random);
    EXPECT_EQ(first_difference(plain, filed), -1) << "with the enemy files";
    const PlayedRun search = play(stage, keys, Way{false, true}, random);
    EXPECT_EQ(first_difference(plain, search), -1) << "as the search plays";
    EXPECT_EQ(search.seen.unfiled_frames, 0);

    // The run met what drawing and the files have to get right.
    const Seen& seen = plain.seen;
    EXPECT_GT(seen.hurt_frames, 0);
    EXPECT_GT(seen.paused_frames, 0);
    EXPECT_GT(seen.extra_lives, 0);
    EXPECT_GT(seen.timer_at_999, 70) << "a second at most can show 999 without the limit";
    if (random) {
        EXPECT_GT(seen.flash_frames, 0);
        EXPECT_GT(seen.flattened_frames, 0);
        EXPECT_GT(seen.misses, 0);
        EXPECT_GT(seen.moved_blocks, 0);
        EXPECT_GT(seen.enemies_standing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, QuietPlay,
                         testing::Values(PlayCase{"random_70_enemies", "", 1, 70, 110, 6},
                                         PlayCase{"random_70_enemies_narrow", "", 10, 70, 60, 4},
                                         PlayCase{"random_40_enemies", "", 10, 40, 130, 8},
                                         PlayCase{"random_25_enemies", "", 11, 25, 90, 6},
                                         PlayCase{"def_1", "def.dat:1", 5, 0, 0, 0},
                                         PlayCase{"def_14", "def.dat:14", 6, 0, 0, 0},
                                         PlayCase{"def_20", "def.dat:20", 37, 0, 0, 0},
                                         PlayCase{"hard_3", "hard.dat:3", 8, 0, 0, 0}),
                         test_support::RowName());

}  // namespace
