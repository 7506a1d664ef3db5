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
constexpr int32_t UP_COST = 64;     // a jump is slower than a walk
constexpr int32_t DOWN_COST = 16;   // a fall is quicker
constexpr int32_t FAR = INT32_MAX / 4;
constexpr int ROWS_ABOVE = 6;       // room above the map's first row, where a jump can reach

// The grid: columns from -1, rows from -ROWS_ABOVE; a body place (c, r) has its top-left
// corner at (32 c, 32 r) and covers the cells (c, r) and (c, r + 1).
int first_column = -1;
int first_row = -ROWS_ABOVE;
int columns = 0;
int rows = 0;
std::vector<uint8_t> closed;     // cells a body cannot pass
std::vector<int32_t> distance;   // per body place, pixels to a goal
std::vector<std::pair<int32_t, int32_t>> goal_cells;

// Solid blocks that play cannot open or move stay in the way; the others count as open.
bool stays_closed(int32_t kind) {
    switch (kind) {
        case OBJ_BREAKABLE: case OBJ_STINK: case OBJ_WALL_ON: case OBJ_FLIP_SHUT:
        case OBJ_PUSH_BLOCK: case OBJ_SINKER: case OBJ_RISER:
            return false;
        default:
            return obj_is_solid(kind);
    }
}

int index(int c, int r) { return (r - first_row) * columns + (c - first_column); }
bool inside(int c, int r) {
    return c >= first_column && c < first_column + columns && r >= first_row && r < first_row + rows;
}
bool open_cell(int c, int r) { return inside(c, r) && closed[index(c, r)] == 0; }
bool open_place(int c, int r) { return open_cell(c, r) && open_cell(c, r + 1); }

int floor_div(int32_t v) { return v >= 0 ? v / 32 : -((-v + 31) / 32); }

}  // namespace

bool goal_distance_begin() {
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
    columns = last_column + 3;
    rows = last_row + ROWS_ABOVE + 3;
    closed.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int i = 0; i < MAX_MAP_OBJS; ++i) {
        const MapObj& o = map[i];
        if (o.home_kind == KIND_NONE || !stays_closed(o.home_kind)) continue;
        const int c = floor_div(o.home_x);
        const int r = floor_div(o.home_y);
        if (inside(c, r)) closed[index(c, r)] = 1;
    }

    // Outward from the goal, along the moves reversed.
    distance.assign(closed.size(), FAR);
    using Item = std::pair<int32_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (const auto& [gc, gr] : goal_cells) {
        for (int r = gr - 1; r <= gr; ++r) {
            if (!open_place(gc, r)) continue;
            distance[index(gc, r)] = 0;
            queue.push({0, index(gc, r)});
        }
    }
    while (!queue.empty()) {
        const auto [d, at] = queue.top();
        queue.pop();
        if (d != distance[at]) continue;
        const int c = at % columns + first_column;
        const int r = at / columns + first_row;
        // From each neighbour a move into (c, r): sideways, up from below, down from above.
        const int32_t steps[4][3] = {{-1, 0, SIDE_COST}, {1, 0, SIDE_COST}, {0, 1, UP_COST}, {0, -1, DOWN_COST}};
        for (const auto& s : steps) {
            const int nc = c + s[0];
            const int nr = r + s[1];
            if (!open_place(nc, nr)) continue;
            const int32_t nd = d + s[2];
            if (nd < distance[index(nc, nr)]) {
                distance[index(nc, nr)] = nd;
                queue.push({nd, index(nc, nr)});
            }
        }
    }
    return !goal_cells.empty();
}

int32_t goal_distance(int32_t x, int32_t y) {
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
