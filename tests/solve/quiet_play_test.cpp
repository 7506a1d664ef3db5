// The solver's search plays without drawing and finds the enemies near each map object through
// its files of them by column. Both must leave the game exactly as the game plays on screen
// with every enemy tested against every object: the same runs of random keys, on random stages
// crowded with enemies and moving blocks and on shipped ones, are played each way, and the whole
// state of play is compared after every logic frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "../support/case_names.h"
#include "../support/fresh_game.h"
#include "../support/scratch_folder.h"
#include "core/game_state.h"
#include "core/random.h"
#include "input/key_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/enemies.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;
using namespace solve;

// ---- random stages -------------------------------------------------------------------------

constexpr int MAP_ROWS = 14;
constexpr int GROUND_ROW = 13;

// Objects that do something: coins, breakable, bonus and coin blocks, the builders, springs,
// flip blocks, stink objects, grips, switchable walls and their switch, sinkers, risers, push
// blocks, falling traps, deadly blocks, shot traps, extra lives, shot dampers.
constexpr char BUSY_OBJECTS[] = "ZZZZDDDFGHIJKKNOPQRRTTUVVWWXXYYCLMS";
constexpr char ENEMY_LETTERS[] = "aabbcdeefg";

// A stage `columns` wide: a ground with short gaps, platforms, moving blocks standing on the
// ground (so the character can ride and push them), busy objects in the air, `enemy_count`
// enemies anywhere above the ground, the start at the left and the goal at the right.
std::vector<std::string> random_map(std::mt19937& rng, int columns, int enemy_count)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    std::vector<std::string> rows(MAP_ROWS, std::string(static_cast<std::size_t>(columns), ' '));
    for (int c = 0; c < columns; ++c) {
        if (c > 6 && c < columns - 6 && pick(14) == 0) {
            c += pick(2);  // a gap of one or two cells
            continue;
        }
        rows[GROUND_ROW][c] = 'A';
    }
    for (int p = 0; p < columns / 6; ++p) {
        const int row = 5 + pick(6);
        const int start = 4 + pick(columns - 12);
        const int length = 2 + pick(5);
        for (int c = start; c < start + length; ++c) rows[row][c] = pick(5) == 0 ? 'V' : 'B';
    }
    for (int n = 0; n < columns / 4; ++n) {
        const int c = 8 + pick(columns - 16);
        if (rows[GROUND_ROW][c] == 'A') rows[GROUND_ROW - 1][c] = "XXVW"[pick(4)];
    }
    for (int n = 0; n < columns / 2; ++n) {
        const int row = 3 + pick(9);
        const int c = 5 + pick(columns - 10);
        if (rows[row][c] == ' ') rows[row][c] = BUSY_OBJECTS[pick(static_cast<int>(sizeof BUSY_OBJECTS) - 1)];
    }
    for (int placed = 0; placed < enemy_count;) {
        const int row = 1 + pick(GROUND_ROW - 1);
        const int c = 4 + pick(columns - 6);
        if (rows[row][c] != ' ') continue;
        rows[row][c] = ENEMY_LETTERS[pick(static_cast<int>(sizeof ENEMY_LETTERS) - 1)];
        ++placed;
    }
    rows[GROUND_ROW][1] = rows[GROUND_ROW][2] = rows[GROUND_ROW][3] = 'A';
    rows[GROUND_ROW - 1][2] = ' ';
    rows[GROUND_ROW - 2][2] = '*';
    rows[GROUND_ROW - 1][columns - 3] = 'E';
    return rows;
}

void write_stage_file(const fs::path& file, const std::vector<std::string>& rows, int gravity)
{
    std::ofstream out(file, std::ios::binary);
    out << "PIPOLA-STAGE-VER_1.00\n2\nrandom\npp02.mid\nback01_a.bmp\nback01_b.bmp\n"
        << gravity << "\n";
    for (const std::string& row : rows) out << row << "\n";
    out << "@\nend\nbye\n";
}

// ---- random keys ---------------------------------------------------------------------------

// What a player holds in one logic frame: the search's keys, and Space and the pause key,
// which the search never touches but which the drawing's timers depend on.
struct FrameKeys {
    uint8_t held = 0;
    bool swap = false;
    bool pause = false;
};

// Runs of keys held for a few frames, mostly walking right; now and then a swap of the
// characters or a pause of a few frames.
std::vector<FrameKeys> random_keys(std::mt19937& rng, int frames)
{
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    std::vector<FrameKeys> keys;
    while (static_cast<int>(keys.size()) < frames) {
        FrameKeys k;
        const int way = static_cast<int>(rng() % 10);
        if (way < 6) k.held |= HOLD_RIGHT;
        if (way == 6 || way == 7) k.held |= HOLD_LEFT;
        if (chance(40)) k.held |= HOLD_JUMP;
        if (chance(30)) k.held |= HOLD_DASH;
        if (chance(20)) k.held |= HOLD_FIRE;
        const int hold = 1 + static_cast<int>(rng() % 30);
        for (int f = 0; f < hold; ++f) keys.push_back(k);
        if (chance(8)) keys.back().swap = true;
        if (chance(5)) {
            // Pressed, held paused for a while, pressed again.
            FrameKeys p;
            p.pause = true;
            keys.push_back(p);
            for (int f = static_cast<int>(rng() % 80); f > 0; --f) keys.push_back(FrameKeys{});
            keys.push_back(p);
        }
    }
    keys.resize(static_cast<std::size_t>(frames));
    return keys;
}

// ---- the state of play ---------------------------------------------------------------------

template <class T>
void append(std::vector<uint8_t>& out, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// Everything that play reads or writes, every slot of every table of the stage in play
// whether in use or not, the clocks and the keys' edge states.
std::vector<uint8_t> whole_state()
{
    std::vector<uint8_t> s;
    append(s, platform::time_get_time());
    append(s, random_state);
    append(s, game_state);
    append(s, last_frame_time);
    append(s, current_stage);
    append(s, players);
    append(s, cur_player);
    append(s, goal_reached);
    append(s, player_dying);
    append(s, paused);
    append(s, pause_started);
    append(s, second_timer);
    append(s, shot_timer);
    append(s, score);
    append(s, scroll_x);
    append(s, scroll_y);
    append(s, stage_bottom_y);
    append(s, stage_timer);
    append(s, shots);
    append(s, fragments);
    append(s, key_held);
    append(s, enemies[current_stage]);
    append(s, map_objs[current_stage]);
    return s;
}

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
    test_support::reset_to_a_fresh_process();
    std::memset(players, 0, sizeof players);
    std::memset(enemies, 0, sizeof enemies);
    std::memset(shots, 0, sizeof shots);
    std::memset(fragments, 0, sizeof fragments);
    std::memset(map_objs, 0, sizeof map_objs);
    std::memset(key_held, 0, sizeof key_held);
    paused = 0;
    pause_started = 0;
    second_timer = 0;
    shot_timer = 0;
    score = 0;
    stage_timer = 0;
    std::string error;
    StageStart start;
    EXPECT_TRUE(parse_stage_start(stage.c_str(), start, error)) << error;
    EXPECT_TRUE(start_stage(start, error, way.drawn)) << error;
    use_enemy_columns(way.columns);
    EXPECT_EQ(play_drawing(), way.drawn);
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
        hold_keys(k.held);
        if (k.swap != down.swap) hl::set_key(' ', k.swap);
        if (k.pause != down.pause) hl::set_key('A', k.pause);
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
        for (const EnemyRecord& e : enemies[current_stage]) {
            if (e.kind == KIND_NONE) continue;
            seen.flash_frames += e.hit_flash == 1;
            seen.flattened_frames += e.dying == 1;
            seen.enemies_standing += e.on_ground == 1;
        }
        for (int i = 0; i < MAX_MAP_OBJS; ++i)
            seen.moved_blocks += home[i].kind != KIND_NONE && (home[i].x != home[i].home_x || home[i].y != home[i].home_y);
    }
    use_enemy_columns(true);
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
