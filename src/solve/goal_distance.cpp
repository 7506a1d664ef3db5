#include "solve/goal_distance.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <vector>

#include "play/play_types.h"
#include "stage/stage_types.h"

namespace solve {
namespace {

constexpr int32_t SIDE_COST = 32;
constexpr int32_t UP_COST = 64;  // a jump is slower than a walk
constexpr int32_t DOWN_COST = 16;  // a fall is quicker
constexpr int32_t FAR = INT32_MAX / 4;
// Room around the map: above it as high as a jump can ever go, beside it a column each side.
// Below the lowest row there is none: falling that far ends in a miss.
constexpr int ROWS_ABOVE = 40;
constexpr int COLUMNS_BESIDE = 2;

// The grid: columns from -COLUMNS_BESIDE, rows from -ROWS_ABOVE; a body place (c, r) has its
// top-left corner at (32 c, 32 r) and covers the cells (c, r) and (c, r + 1).
int first_column = -COLUMNS_BESIDE;
int first_row = -ROWS_ABOVE;
int columns = 0;
int rows = 0;
std::vector<uint8_t> closed;  // cells a body cannot pass
std::vector<int32_t> distance;  // per body place, pixels to a goal, for steering
std::vector<int32_t> reach;  // per body place, FAR when no way at all leads to a goal
std::vector<std::pair<int32_t, int32_t>> goal_cells;

// Solid blocks that play can never open or move stay in the way (those that change kind only
// ever become plain blocks); the others count as open.
bool stays_closed(int32_t kind)
{
    switch (kind) {
    case OBJ_BREAKABLE:
    case OBJ_STINK:
    case OBJ_WALL_ON:
    case OBJ_FLIP_SHUT:
    case OBJ_PUSH_BLOCK:
    case OBJ_SINKER:
    case OBJ_RISER:
    case OBJ_FALL_TRAP:
        return false;
    default:
        return obj_is_solid(kind);
    }
}

int index(int c, int r) { return (r - first_row) * columns + (c - first_column); }
bool inside(int c, int r)
{
    return c >= first_column && c < first_column + columns && r >= first_row && r < first_row + rows;
}
bool open_cell(int c, int r) { return inside(c, r) && closed[index(c, r)] == 0; }
bool open_place(int c, int r) { return open_cell(c, r) && open_cell(c, r + 1); }

int floor_div(int32_t v) { return v >= 0 ? v / 32 : -((-v + 31) / 32); }

// The field outward from the goal, along the moves reversed. For steering, falling traps
// count as in the way and only places overlapping the goal as reaching it; for telling
// whether the goal can be reached at all, every cell a body may ever pass counts as open and
// every place from which the body can touch the goal as reaching it.
void fill_field(std::vector<int32_t>& field, bool steering)
{
    const MapObj* map = map_objs[current_stage];
    closed.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        const MapObj& o = map[i];
        if (o.home_kind == KIND_NONE) continue;
        if (!stays_closed(o.home_kind) && !(steering && o.home_kind == OBJ_FALL_TRAP)) continue;
        const int c = floor_div(o.home_x);
        const int r = floor_div(o.home_y);
        if (inside(c, r)) closed[index(c, r)] = 1;
    }

    field.assign(closed.size(), FAR);
    using Item = std::pair<int32_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    const int touching[8][2] = {{0, -1}, {0, 0}, {-1, -1}, {-1, 0}, {1, -1}, {1, 0}, {0, -2}, {0, 1}};
    const int seeds = steering ? 2 : 8;
    for (const auto& [gc, gr] : goal_cells) {
        for (int t = 0; t < seeds; ++t) {
            const int c = gc + touching[t][0];
            const int r = gr + touching[t][1];
            if (!open_place(c, r)) continue;
            field[index(c, r)] = 0;
            queue.push({0, index(c, r)});
        }
    }
    while (!queue.empty()) {
        const auto [d, at] = queue.top();
        queue.pop();
        if (d != field[at]) continue;
        const int c = at % columns + first_column;
        const int r = at / columns + first_row;
        // From each neighbour a move into (c, r): sideways, up from below, down from above.
        const int32_t steps[4][3] = {{-1, 0, SIDE_COST}, {1, 0, SIDE_COST}, {0, 1, UP_COST}, {0, -1, DOWN_COST}};
        for (const auto& s : steps) {
            const int nc = c + s[0];
            const int nr = r + s[1];
            if (!open_place(nc, nr)) continue;
            const int32_t nd = d + s[2];
            if (nd < field[index(nc, nr)]) {
                field[index(nc, nr)] = nd;
                queue.push({nd, index(nc, nr)});
            }
        }
    }
}

}  // namespace

bool goal_distance_begin()
{
    const MapObj* map = map_objs[current_stage];
    int last_column = 0;
    int last_row = 0;
    goal_cells.clear();
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        if (map[i].home_kind == KIND_NONE) continue;
        last_column = std::max(last_column, floor_div(map[i].home_x));
        last_row = std::max(last_row, floor_div(map[i].home_y));
        if (map[i].home_kind == OBJ_GOAL) goal_cells.push_back({floor_div(map[i].home_x), floor_div(map[i].home_y)});
    }
    columns = last_column + 1 + 2 * COLUMNS_BESIDE;
    rows = last_row + ROWS_ABOVE + 3;
    fill_field(reach, false);
    fill_field(distance, true);
    return !goal_cells.empty();
}

bool goal_distance_is_far(int32_t x, int32_t y)
{
    const int c0 = floor_div(x);
    const int r0 = floor_div(y);
    for (int c = c0; c <= c0 + 1; ++c)
        for (int r = r0; r <= r0 + 1; ++r)
            if (inside(c, r) && reach[index(c, r)] != FAR) return false;
    return true;
}

int32_t goal_distance(int32_t x, int32_t y)
{
    // Through the nearest grid places around the body.
    const int c0 = floor_div(x);
    const int r0 = floor_div(y);
    int32_t best = FAR;
    for (int c = c0; c <= c0 + 1; ++c) {
        for (int r = r0; r <= r0 + 1; ++r) {
            if (!inside(c, r) || distance[index(c, r)] == FAR) continue;
            best = std::min(best, distance[index(c, r)] + std::abs(x - 32 * c) + std::abs(y - 32 * r));
        }
    }
    if (best != FAR) return best;
    // Off the field, or shut in: straight towards the nearest goal, well behind any place on it.
    for (const auto& [gc, gr] : goal_cells) best = std::min(best, std::abs(x - 32 * gc) + std::abs(y - 32 * gr));
    return 1000000 + best;
}

}  // namespace solve
