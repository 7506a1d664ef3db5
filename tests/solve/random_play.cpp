#include "random_play.h"

#include <cstring>
#include <fstream>

#include "../support/fresh_game.h"
#include "core/game_state.h"
#include "core/random.h"
#include "input/key_state.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/play_types.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace random_play {

namespace fs = std::filesystem;
using namespace solve;

namespace {

constexpr int MAP_ROWS = 14;
constexpr int GROUND_ROW = 13;

// Objects that do something: coins, breakable, bonus and coin blocks, the builders, springs,
// flip blocks, stink objects, grips, switchable walls and their switch, sinkers, risers, push
// blocks, falling traps, deadly blocks, shot traps, extra lives, shot dampers.
constexpr char BUSY_OBJECTS[] = "ZZZZDDDFGHIJKKNOPQRRTTUVVWWXXYYCLMS";
constexpr char ENEMY_LETTERS[] = "aabbcdeefg";

}  // namespace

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

namespace {

template <class T>
void append(std::vector<uint8_t>& out, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

}  // namespace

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

void press(const FrameKeys& keys, const FrameKeys& before)
{
    hold_keys(keys.held);
    if (keys.swap != before.swap) platform::headless::set_key(' ', keys.swap);
    if (keys.pause != before.pause) platform::headless::set_key('A', keys.pause);
}

void forget_earlier_play()
{
    test_support::reset_to_a_fresh_process();
    test_support::clear_play_records();
}

}  // namespace random_play
