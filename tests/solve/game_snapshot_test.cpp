// Snapshots keep of the enemies only what differs from the first snapshot of the same logic
// frame, pack them small, and keep each list of changed map objects once. A restored snapshot
// must still play on exactly as the game did from where it was taken.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "play/enemies.h"
#include "play/map_column_index.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "random_play.h"
#include "solve/game_snapshot.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;
using namespace solve;
using namespace random_play;

// The state with the slots that nothing reads again written alike: free shots and fragments,
// which are written in full when they are handed out again, and enemies gone for good, of
// which only the wall flags are read before a stage set-up writes them anew. A snapshot keeps
// no more of them.
std::vector<uint8_t> observable_state()
{
    EnemyRecord kept_enemies[MAX_ENEMIES];
    Shot kept_shots[MAX_SHOTS];
    Fragment kept_fragments[MAX_FRAGMENTS];
    EnemyRecord* all = enemies[current_stage];
    std::memcpy(kept_enemies, all, sizeof kept_enemies);
    std::memcpy(kept_shots, shots, sizeof shots);
    std::memcpy(kept_fragments, fragments, sizeof fragments);
    for (EnemyRecord& e : std::span(all, MAX_ENEMIES)) {
        if (e.kind != KIND_NONE || e.hp != 0 || e.dying != 0) continue;
        e.x = e.y = e.frame = e.tick = e.speed = e.jump_phase = 0;
        e.timer_ms = e.facing = e.on_ground = e.hit_flash = 0;
    }
    for (Shot& s : shots)
        if (s.active == 0) s = Shot{};
    for (Fragment& f : fragments)
        if (f.active == 0) f = Fragment{};
    std::vector<uint8_t> state = whole_state();
    std::memcpy(all, kept_enemies, sizeof kept_enemies);
    std::memcpy(shots, kept_shots, sizeof shots);
    std::memcpy(fragments, kept_fragments, sizeof fragments);
    return state;
}

// Where two states first differ, in bytes; -1 when they do not.
long first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// The first frame whose state differs, -1 when none does.
long first_difference(const std::vector<std::vector<uint8_t>>& a, const std::vector<std::vector<uint8_t>>& b)
{
    for (std::size_t f = 0; f < std::min(a.size(), b.size()); ++f)
        if (a[f] != b[f]) return static_cast<long>(f);
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

class GameSnapshot : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        copy_built_game_data(folder_.path());
        fs::create_directories(folder_.path() / "stg");
        fs::current_path(folder_.path());
    }
    void TearDown() override { fs::current_path(previous_); }

    void start(const std::vector<std::string>& rows)
    {
        write_stage_file(folder_.path() / "stg" / "snap.dat", rows, 6);
        forget_earlier_play();
        std::string error;
        ASSERT_TRUE(start_stage(StageStart{"snap.dat", 0}, error)) << error;
    }

    // Plays `frames` frames holding `keys`; the observable state after each.
    static std::vector<std::vector<uint8_t>> hold(uint8_t keys, int frames)
    {
        std::vector<std::vector<uint8_t>> states;
        hold_keys(keys);
        for (int f = 0; f < frames; ++f) {
            run_frame();
            states.push_back(observable_state());
        }
        return states;
    }

    test_support::ScratchFolder folder_{"snapshot"};
    fs::path previous_;
};

// A stage whose 70 enemies walk on a floor of their own high above the character's way.
std::vector<std::string> crowd_above()
{
    std::vector<std::string> rows(13, "B" + std::string(98, ' ') + "B");
    for (int c = 1; c < 99; ++c) rows[1][c] = 'A';
    for (int i = 0; i < MAX_ENEMIES; ++i) rows[0][1 + (i * 97) / MAX_ENEMIES] = "abcdg"[i % 5];
    rows[12] = std::string(100, 'A');
    rows[11][5] = 'Z';
    rows[10][4] = '*';
    rows[11][96] = 'E';
    return rows;
}

// A run taken apart: snapshots every ten frames of it, and of other runs branching off it.
struct Branch {
    std::vector<uint8_t> keys;  // held in each frame from the start
    std::vector<std::vector<uint8_t>> states;  // after each of those frames
    std::vector<Snapshot> snapshots;
    std::vector<std::size_t> taken_at;  // the frame each snapshot was taken before
};

// Plays `keys` from frame `from` on (play stands at that frame), taking a snapshot before every
// tenth frame, for as long as play lasts.
void play_branch(Branch& b, std::size_t from)
{
    for (std::size_t f = from; f < b.keys.size() && standing() == Standing::playing; ++f) {
        if (f % 10 == 0) {
            b.snapshots.emplace_back();
            snapshot_take(b.snapshots.back());
            b.taken_at.push_back(f);
        }
        hold_keys(b.keys[f]);
        run_frame();
        b.states.resize(f + 1);
        b.states[f] = observable_state();
    }
}

TEST_F(GameSnapshot, RestoredSnapshotsPlayOnAsTheGameDid)
{
    std::mt19937 rng(3);
    start(random_map(rng, 100, MAX_ENEMIES));
    // Fields beyond what a packed enemy holds: a hit point count and a speed no stage file
    // gives, and an animation frame that goes back to 0 on its next step.
    enemies[current_stage][1].hp = 40000;
    enemies[current_stage][2].speed = 300;
    enemies[current_stage][3].frame = 1000;
    snapshot_begin_stage();

    std::vector<Branch> branches(1);
    for (const FrameKeys& k : random_keys(rng, 1200)) branches[0].keys.push_back(k.held);
    play_branch(branches[0], 0);
    ASSERT_GT(branches[0].states.size(), 600u) << "the run is to last";
    // Other runs off it, whose snapshots are the second of their frames.
    for (std::size_t from = 100; from < branches[0].states.size(); from += 200) {
        Branch b;
        b.keys.assign(branches[0].keys.begin(), branches[0].keys.begin() + static_cast<long>(from));
        for (const FrameKeys& k : random_keys(rng, 120)) b.keys.push_back(k.held);
        snapshot_restore(branches[0].snapshots[from / 10]);
        play_branch(b, from);
        branches.push_back(std::move(b));
    }

    bool wide = false, packed = false;
    for (const Branch& b : branches) {
        // Latest first, so that each is restored over play that went further.
        for (std::size_t k = b.snapshots.size(); k-- > 0;) {
            const SnapshotHead& h = snapshot_head(b.snapshots[k]);
            wide |= h.wide_enemy_count > 0;
            packed |= h.enemy_count > 0;
            snapshot_restore(b.snapshots[k]);
            // The contact pass's index of the map objects knows what the restore moved.
            ASSERT_TRUE(map_column_index_covers()) << "restored before frame " << b.taken_at[k];
            for (std::size_t f = b.taken_at[k]; f < b.taken_at[k] + 30 && f < b.states.size(); ++f) {
                hold_keys(b.keys[f]);
                run_frame();
                ASSERT_EQ(first_difference(observable_state(), b.states[f]), -1)
                    << "from the snapshot before frame " << b.taken_at[k] << ", frame " << f;
            }
        }
    }
    EXPECT_TRUE(wide);
    EXPECT_TRUE(packed) << "some enemies are to differ from the frame's first snapshot";
}

TEST_F(GameSnapshot, SnapshotsOfOneFrameShareTheEnemiesAwayFromTheCharacter)
{
    start(crowd_above());
    snapshot_begin_stage();
    Snapshot root;
    snapshot_take(root);

    const auto went_right = hold(HOLD_RIGHT, 40);
    Snapshot right;
    snapshot_take(right);
    const std::size_t shared_after_right = snapshot_shared_bytes();
    snapshot_restore(root);
    const auto went_left = hold(HOLD_LEFT, 40);
    Snapshot left;
    snapshot_take(left);
    ASSERT_NE(first_difference(went_right.back(), went_left.back()), -1);

    // The second snapshot of the frame holds no enemy of its own, and nothing new is kept.
    EXPECT_GT(snapshot_head(right).map_change_count, 0u) << "the coin is taken";
    EXPECT_EQ(snapshot_head(left).enemy_count, 0u);
    EXPECT_EQ(snapshot_head(left).wide_enemy_count, 0u);
    EXPECT_EQ(snapshot_shared_bytes(), shared_after_right);

    snapshot_restore(right);
    EXPECT_EQ(first_difference(observable_state(), went_right.back()), -1);
    snapshot_restore(left);
    EXPECT_EQ(first_difference(observable_state(), went_left.back()), -1);
    // Restored, the right-hand run goes on as before.
    snapshot_restore(root);
    EXPECT_EQ(first_difference(hold(HOLD_RIGHT, 40), went_right), -1);
}

TEST_F(GameSnapshot, ASnapshotSharesTheMapListOfAnotherWithTheSameChanges)
{
    start(crowd_above());
    snapshot_begin_stage();
    hold(HOLD_RIGHT, 40);
    Snapshot first;
    snapshot_take(first);
    hold(0, 10);
    Snapshot later;
    snapshot_take(later);
    EXPECT_NE(snapshot_head(first).map_changes, 0u);
    EXPECT_EQ(snapshot_head(later).map_changes, snapshot_head(first).map_changes);
    EXPECT_EQ(snapshot_map_hash(later), snapshot_map_hash(first));
}

TEST_F(GameSnapshot, BeginningTheSameStartAgainKeepsEarlierSnapshotsGood)
{
    start(crowd_above());
    snapshot_begin_stage();
    Snapshot root;
    snapshot_take(root);
    const std::vector<uint8_t> at_root = observable_state();
    const auto went_right = hold(HOLD_RIGHT, 40);

    snapshot_restore(root);
    snapshot_begin_stage();
    EXPECT_GT(snapshot_shared_bytes(), 0u);
    hold(HOLD_LEFT | HOLD_JUMP, 60);
    Snapshot later;
    snapshot_take(later);
    snapshot_restore(root);
    EXPECT_EQ(first_difference(observable_state(), at_root), -1);
    EXPECT_EQ(first_difference(hold(HOLD_RIGHT, 40), went_right), -1);

    // Another start lets go of what the earlier snapshots referred to.
    snapshot_restore(root);
    enemies[current_stage][0].x += 32;
    snapshot_begin_stage();
    EXPECT_EQ(snapshot_shared_bytes(), 0u);
}

// A pass that draws nothing runs the enemies' timers only in the slots in use as the last
// contact pass found them; a snapshot put back may hold enemies in others.
TEST_F(GameSnapshot, ARestoredEnemyBeyondTheSlotsInUseRunsItsTimers)
{
    start(crowd_above());
    snapshot_begin_stage();
    EnemyRecord* all = enemies[current_stage];
    for (int i = 4; i < MAX_ENEMIES; ++i) {
        all[i].kind = KIND_NONE;
        all[i].hp = 0;
    }
    all[10].kind = 0;
    all[10].hp = 0;
    all[10].dying = 1;  // flattened, its second not yet begun
    all[10].timer_ms = 0;
    Snapshot flattened;
    snapshot_take(flattened);
    all[10] = all[11];
    run_frame();
    ASSERT_EQ(enemy_slots_live(), 4);

    snapshot_restore(flattened);
    ASSERT_EQ(all[10].dying, 1);
    draw_play_screen();
    EXPECT_NE(all[10].timer_ms, 0) << "its second begins with the first pass";
}

// One enemy slot in a state of its own; the snapshot must give it back whatever stood in the
// table meanwhile.
struct EnemyCase {
    const char* name;
    void (*make)(EnemyRecord& e);
};

void PrintTo(const EnemyCase& c, std::ostream* os) { *os << c.name; }

class SnapshotEnemy : public GameSnapshot, public testing::WithParamInterface<EnemyCase> {};

TEST_P(SnapshotEnemy, ComesBackAsItWasTaken)
{
    start(crowd_above());
    snapshot_begin_stage();
    Snapshot first;
    snapshot_take(first);  // the frame's first snapshot: the others are told apart from it
    EnemyRecord& e = enemies[current_stage][5];
    GetParam().make(e);
    Snapshot taken;
    snapshot_take(taken);
    const std::vector<uint8_t> before = observable_state();
    // Every play field of every slot changed meanwhile.
    for (EnemyRecord& other : enemies[current_stage]) {
        other.x += 7;
        other.y -= 3;
        other.frame ^= 1;
        other.tick += 1;
        other.speed += 1;
        other.hp += 5;
        other.kind = other.kind == 0 ? 1 : 0;
        other.jump_phase += 2;
        other.timer_ms += 11;
        other.dying ^= 1;
        other.facing ^= 1;
        other.wall_right ^= 1;
        other.wall_left ^= 1;
        other.on_ground ^= 1;
        other.hit_flash ^= 1;
    }
    snapshot_restore(taken);
    EXPECT_EQ(first_difference(observable_state(), before), -1);
}

INSTANTIATE_TEST_SUITE_P(
    States, SnapshotEnemy,
    testing::Values(EnemyCase{"walking", [](EnemyRecord&) {}},
                    EnemyCase{"flashing_with_its_clock",
                              [](EnemyRecord& e) {
                                  e.hit_flash = 1;
                                  e.timer_ms = 123456;
                              }},
                    EnemyCase{"flattened",
                              [](EnemyRecord& e) {
                                  e.dying = 1;
                                  e.hp = -3;
                                  e.timer_ms = 99999;
                              }},
                    EnemyCase{"fallen_out_keeping_its_hit_points",
                              [](EnemyRecord& e) {
                                  e.kind = KIND_NONE;
                                  e.hp = 7;
                                  e.y = 5000;
                              }},
                    EnemyCase{"gone_against_a_wall_on_each_side",
                              [](EnemyRecord& e) {
                                  e.kind = KIND_NONE;
                                  e.hp = 0;
                                  e.wall_left = 1;
                                  e.wall_right = 1;
                              }},
                    EnemyCase{"gone_with_its_hit_points_below_0",
                              [](EnemyRecord& e) {
                                  e.kind = KIND_NONE;
                                  e.hp = -1;
                              }},
                    EnemyCase{"packed_ranges_at_their_ends",
                              [](EnemyRecord& e) {
                                  e.hp = -32768;
                                  e.jump_phase = 32767;
                                  e.frame = 127;
                                  e.tick = -128;
                                  e.speed = -128;
                                  e.kind = 25;
                              }},
                    EnemyCase{"hit_points_past_the_packed_range",
                              [](EnemyRecord& e) { e.hp = 32768; }},
                    EnemyCase{"jump_phase_below_the_packed_range",
                              [](EnemyRecord& e) { e.jump_phase = -32769; }},
                    EnemyCase{"frame_past_the_packed_range",
                              [](EnemyRecord& e) { e.frame = 128; }},
                    EnemyCase{"speed_below_the_packed_range",
                              [](EnemyRecord& e) { e.speed = -129; }},
                    EnemyCase{"a_flag_of_2",
                              [](EnemyRecord& e) { e.facing = 2; }},
                    EnemyCase{"a_wall_flag_of_2_when_gone",
                              [](EnemyRecord& e) {
                                  e.kind = KIND_NONE;
                                  e.hp = 0;
                                  e.wall_left = 2;
                              }}),
    test_support::RowName());

}  // namespace
