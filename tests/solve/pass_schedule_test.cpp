// The solver steps the game in this process with passes only where something can change, and
// restores snapshots of it. Played from a snapshot, a run must give, frame by frame, exactly
// the state that a pass every millisecond gives, as pipola-headless plays the script `step 1`.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../play/scratch_game_data.h"
#include "core/game_state.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"
#include "shell/game_main.h"
#include "solve/game_snapshot.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace {

namespace fs = std::filesystem;
using namespace solve;

// The held keys of each frame: walking and dashing into enemies, jumping on them, a charge
// and its release, waiting, walking back; enough for hurt periods, hit flashes, flattened
// enemies, shots and explosions to come and go.
std::vector<uint8_t> busy_keys()
{
    const struct {
        uint8_t keys;
        int frames;
    } pattern[] = {
        {HOLD_RIGHT, 40},
        {HOLD_RIGHT | HOLD_JUMP, 30},
        {HOLD_FIRE, 60},
        {0, 20},
        {HOLD_RIGHT | HOLD_DASH, 50},
        {HOLD_RIGHT | HOLD_DASH | HOLD_JUMP, 40},
        {HOLD_FIRE, 8},
        {0, 70},
        {HOLD_LEFT, 30},
        {HOLD_RIGHT | HOLD_JUMP, 25},
        {HOLD_RIGHT, 60},
        {HOLD_FIRE, 5},
        {0, 80},
    };
    std::vector<uint8_t> keys;
    for (const auto& p : pattern) keys.insert(keys.end(), p.frames, p.keys);
    return keys;
}

// The state with the clock and the frame-rate count left out: between logic frames the two
// schedules stop at different milliseconds and count different numbers of passes.
std::vector<uint8_t> comparable(Snapshot s)
{
    SnapshotHead h;
    std::memcpy(&h, s.bytes.data(), sizeof h);
    h.time = 0;
    h.fps_count = 0;
    std::memcpy(s.bytes.data(), &h, sizeof h);
    return s.bytes;
}

class PassSchedule : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        char pattern[] = "/tmp/pipola-schedule-XXXXXX";
        root_ = mkdtemp(pattern);
        copy_built_game_data(root_);
        fs::create_directories(root_ / "stg");
        fs::copy(fs::path(PIPOLA_TEST_SOURCE_DIR) / "stg" / "busy.dat", root_ / "stg" / "busy.dat");
        fs::current_path(root_);
        game_state = STATE_INIT;
        last_frame_time = 0;
        StageStart start{"busy.dat", 0};
        std::string error;
        ASSERT_TRUE(start_stage(start, error)) << error;
        // The first enemy stands, near its end, right under the character, who drops onto it
        // and flattens it.
        EnemyRecord& e = enemies[current_stage][0];
        e.x = PLAYER_SCREEN_X - scroll_x;
        e.speed = 0;
        e.hp = 2;
        players[cur_player].y -= 96;
        snapshot_begin_stage();
        snapshot_take(root_state_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    // The run on the solver's schedule, one snapshot after each logic frame.
    std::vector<std::vector<uint8_t>> play_sparse(const std::vector<uint8_t>& keys)
    {
        snapshot_restore(root_state_);
        std::vector<std::vector<uint8_t>> states;
        for (uint8_t k : keys) {
            hold_keys(k);
            run_frame();
            Snapshot s;
            snapshot_take(s);
            states.push_back(comparable(s));
        }
        return states;
    }

    fs::path previous_;
    fs::path root_;
    Snapshot root_state_;
};

TEST_F(PassSchedule, GivesTheStateOfAPassEveryMillisecond)
{
    const auto keys = busy_keys();
    const auto sparse = play_sparse(keys);

    snapshot_restore(root_state_);
    bool hurt = false, flashed = false, flattened = false, shot = false, burst = false;
    for (std::size_t f = 0; f < keys.size(); ++f) {
        hold_keys(keys[f]);
        for (;;) {
            const uint32_t before = last_frame_time;
            game_main_loop_pass();
            if (last_frame_time != before) break;
            platform::headless::advance_time(1);
        }
        Snapshot s;
        snapshot_take(s);
        ASSERT_EQ(comparable(s), sparse[f]) << "logic frame " << f;
        platform::headless::advance_time(1);

        hurt |= players[cur_player].hurt == 1;
        for (const EnemyRecord& e : enemies[current_stage]) {
            flashed |= e.hit_flash == 1;
            flattened |= e.dying == 1;
        }
        for (const Shot& sh : shots) shot |= sh.active == 1;
        for (const Fragment& fr : fragments) burst |= fr.active == 1;
        ASSERT_EQ(standing(), Standing::playing) << "the run is to stay in play, frame " << f;
    }
    // The run went through the timers the schedule has to meet.
    EXPECT_TRUE(hurt);
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(flattened);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(burst);
}

TEST_F(PassSchedule, ARestoredSnapshotPlaysTheSameAgain)
{
    const auto keys = busy_keys();
    const auto first = play_sparse(keys);
    // From the middle of the run, restored after other play in between.
    snapshot_restore(root_state_);
    for (std::size_t f = 0; f < keys.size() / 2; ++f) {
        hold_keys(keys[f]);
        run_frame();
    }
    Snapshot middle;
    snapshot_take(middle);
    for (int f = 0; f < 100; ++f) {
        hold_keys(HOLD_LEFT | HOLD_JUMP);
        run_frame();
    }
    snapshot_restore(middle);
    for (std::size_t f = keys.size() / 2; f < keys.size(); ++f) {
        hold_keys(keys[f]);
        run_frame();
        Snapshot s;
        snapshot_take(s);
        ASSERT_EQ(comparable(s), first[f]) << "logic frame " << f;
    }
}

}  // namespace
