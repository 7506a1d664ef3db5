#include "solve/solve_game.h"

#include <algorithm>

#include "core/game_state.h"
#include "graphics/display.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "platform/paths.h"
#include "play/map_column_index.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "shell/game_main.h"
#include "stage/stage_types.h"

namespace solve {
namespace hl = platform::headless;

namespace {

struct KeyName {
    int code;
    const char* name;
};
// In the order of the HeldKey bits.
constexpr KeyName HELD_KEYS[HELD_KEY_COUNT] = {
    {VK_LEFT, "Left"},
    {VK_RIGHT, "Right"},
    {'X', "X"},
    {'C', "C"},
    {'Z', "Z"},
};

// The play clocks, in whole milliseconds: a logic frame once 16.67 ms have passed, a shot
// step once 6.67 ms have, the one-second tick, the hurt period, a flattened enemy's second
// and a hit flash, each ended by the first pass strictly after its length.
constexpr uint32_t LOGIC_MS = 17;
constexpr uint32_t SHOT_MS = 7;
constexpr uint32_t TICK_MS = 1000;
constexpr uint32_t HURT_END_MS = 1001;
constexpr uint32_t DYING_END_MS = 1001;
constexpr uint32_t FLASH_END_MS = 101;

uint8_t keys_down = 0;

// Stamps are compared by unsigned difference, as the game compares them.
bool later(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// The next millisecond, after `now`, at which a pass can change the game.
uint32_t next_pass_time(uint32_t now)
{
    const uint32_t soon = now + 1;
    // Timers that run out on any pass: a pass comes at their end, or at once when it has
    // passed already.
    uint32_t next = last_frame_time + LOGIC_MS;
    auto due = [&](uint32_t at) {
        if (later(soon, at)) at = soon;
        if (later(next, at)) next = at;
    };
    due(next);
    const bool running = paused == 0 && player_dying == 0;
    if (running) {
        due(shot_timer + SHOT_MS);
        due(second_timer + TICK_MS);
        const PlayerRecord& p = players[cur_player];
        if (p.hurt == 1 && p.hurt_time != 0) due(p.hurt_time + HURT_END_MS);
    }
    for (const EnemyRecord& e : enemies[current_stage]) {
        if (e.timer_ms == 0) continue;
        const uint32_t stamp = static_cast<uint32_t>(e.timer_ms);
        if (e.dying == 1) {
            due(stamp + DYING_END_MS);
        } else if (e.hit_flash == 1 && e.kind != KIND_NONE) {
            // A flash ends only while the enemy is drawn, which a logic frame decides; once
            // its time is over, the next logic frame's pass is the one that can end it.
            const uint32_t end = stamp + FLASH_END_MS;
            if (later(end, now) && later(next, end)) next = end;
        }
    }
    return next;
}

}  // namespace

const char* held_key_name(int index) { return HELD_KEYS[index].name; }

bool start_stage(const StageStart& start, std::string& error, bool with_screen, int64_t seed)
{
    set_play_drawing(true);
    use_map_column_index(false);
    hl::reset();
    hl::set_calendar_seconds(seed);
    // A start before this one left play running.
    game_state = STATE_INIT;
    last_frame_time = 0;
    hl::set_sound_available(false);
    platform::set_program_folder(platform::working_folder());
    if (!check_stage_start(start, error)) return false;
    request_stage_start(start);
    keys_down = 0;

    // The script's first `wait 1`: start-up, then one pass, which reads the start-up tables
    // and begins the stage.
    if (!game_startup()) {
        error = "the game could not start";
        return false;
    }
    game_main_loop_pass();
    hl::advance_time(1);
    if (game_state != STATE_PLAY) {
        error = "play did not begin";
        return false;
    }
    if (!with_screen) {
        release_display();
        set_play_drawing(false);
        // The search's contact passes take the map objects through their files by column.
        use_map_column_index(true);
    }
    return true;
}

void hold_keys(uint8_t mask)
{
    const uint8_t changed = mask ^ keys_down;
    for (int i = 0; i < HELD_KEY_COUNT; ++i)
        if (changed & (1u << i)) hl::set_key(HELD_KEYS[i].code, (mask & (1u << i)) != 0);
    keys_down = mask;
}

uint8_t held_keys() { return keys_down; }

void run_frame()
{
    // The first pass of play runs where the clock stands; each later one at the next time
    // anything can change.
    for (;;) {
        const uint32_t now = platform::time_get_time();
        const uint32_t frame_before = last_frame_time;
        game_main_loop_pass();
        if (last_frame_time != frame_before) break;  // this pass ran the logic frame
        hl::set_time(next_pass_time(now));
    }
    hl::set_time(next_pass_time(platform::time_get_time()));
}

Standing standing()
{
    if (goal_reached == 1 || game_state == STATE_ENDING) return Standing::goal;
    const PlayerRecord& p = players[cur_player];
    if (p.hp <= 0 || player_dying != 0 || game_state != STATE_PLAY) return Standing::lost;
    return Standing::playing;
}

}  // namespace solve
