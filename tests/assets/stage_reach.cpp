#include "stage_reach.h"

#include <algorithm>
#include <queue>
#include <set>
#include <tuple>

namespace asset_check {

namespace {

struct Grid {
    std::vector<std::string> rows;
    int width = 0;
    bool flipped = false;  // the switch has swapped every R and T an odd number of times
    char at(int c, int r) const
    {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c >= int(rows[size_t(r)].size())) return ' ';
        return rows[size_t(r)][size_t(c)];
    }
    static bool deadly(char ch) { return ch == 'C' || ch == 'Y'; }
    // Cells the body may pass: empty, the non-solid kinds, enemies, and the blocks that a touch
    // or a shot removes (breakable D, stink P). R and T trade places while the switch is flipped.
    bool passable(int c, int r) const
    {
        char ch = at(c, r);
        if (ch == ' ' || ch == '*' || (ch >= 'a' && ch <= 'z')) return true;
        if (ch == 'R') return flipped;
        if (ch == 'T') return !flipped;
        return std::string("ELMNSZDP").find(ch) != std::string::npos;
    }
    bool standable(int c, int r) const
    {
        char ch = at(c, r);
        if (passable(c, r) || deadly(ch)) return false;
        // A sinker gives way under the hero: it only counts where ground lies just below it.
        if (ch == 'V') return standable(c, r + 1) || (passable(c, r + 1) && standable(c, r + 2));
        return true;
    }
    bool body_free(int c, int r) const
    {  // standing on (c, r): body in rows r-1 and r-2
        return passable(c, r - 1) && passable(c, r - 2);
    }
};

}  // namespace

ReachResult reach_goal(const std::vector<std::string>& rows, int gravity)
{
    Grid g;
    g.rows = rows;
    for (auto& r : rows) g.width = std::max(g.width, int(r.size()));
    const int height = int(rows.size());
    // Rise in cells with the jump key held, and with a spring, leaving a margin for the
    // feet's landing window. reach[h] is how many columns a dashing jump carries the hero while
    // it is still h cells up: four fifths of what the arc allows.
    int rise = gravity <= 5 ? 3 : gravity == 6 ? 3
                                               : 2;
    const int reach_g5[] = {0, 4, 4, 3, 2, 2, 2, 2, 2, 2}, reach_g6[] = {0, 3, 3, 2, 2, 2, 2, 2, 2, 2},
              reach_g7[] = {0, 3, 2, 2, 2, 2, 2, 2, 2, 2};
    const int* reach_of = gravity <= 5 ? reach_g5 : gravity == 6 ? reach_g6
                                                                 : reach_g7;
    int spring_rise = gravity <= 5 ? 8 : gravity == 6 ? 7
                                                      : 6;
    int start_c = -1, start_r = -1;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c)
            if (rows[size_t(r)][size_t(c)] == '*') start_c = c, start_r = r + 1;
    ReachResult res;
    if (start_c < 0 || !g.standable(start_c, start_r)) return res;

    // A place is a standing cell and the switch's state.
    std::set<std::tuple<int, int, bool>> seen;
    std::queue<std::tuple<int, int, bool>> todo;
    auto touches_goal = [&](int c, int r) {
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = 1; dr <= 2; ++dr)
                if (g.at(c + dc, r - dr) == 'E') return true;
        return false;
    };
    auto land = [&](int c, int r_from) -> int {  // falls from a body at r_from; returns the block row or -1
        for (int r = r_from; r < height + 2; ++r) {
            if (!g.passable(c, r)) return g.deadly(g.at(c, r)) ? -1 : r;
        }
        return -1;
    };
    auto push = [&](int c, int r) {
        if (r < 0 || !g.standable(c, r) || !g.body_free(c, r)) return;
        if (seen.insert({c, r, g.flipped}).second) todo.push({c, r, g.flipped});
    };
    push(start_c, start_r);
    while (!todo.empty()) {
        auto [c, r, flipped] = todo.front();
        todo.pop();
        g.flipped = flipped;
        // A switch just above the head (one or two free cells up) can be bumped.
        if (g.at(c, r - 3) == 'U' || (g.passable(c, r - 3) && g.at(c, r - 4) == 'U')) {
            g.flipped = !flipped;
            if (g.body_free(c, r)) push(c, r);
            g.flipped = flipped;
        }
        ++res.standing_places;
        res.furthest_column = std::max(res.furthest_column, c);
        if (touches_goal(c, r)) {
            res.goal_reached = true;
            return res;
        }
        char under = g.at(c, r);
        int up = (under == 'K' || under == 'W') ? spring_rise : rise;
        // Walking off a step or an edge.
        for (int dc : {-1, 1}) {
            int nc = c + dc;
            if (!g.body_free(nc, r)) continue;
            if (g.standable(nc, r))
                push(nc, r);
            else if (g.passable(nc, r)) {
                int l = land(nc, r);
                if (l >= 0) push(nc, l);
            }
        }
        // Jumps: straight up to `up` cells, then across with the body h cells up, then straight
        // down into the landing column; every cell the body passes must be free.
        for (int h = 1; h <= up; ++h) {
            bool column_free = true;
            for (int k = 1; k <= h + 2; ++k) column_free = column_free && g.passable(c, r - k);
            if (!column_free) break;
            int reach = reach_of[std::min(h, 9)];
            for (int dc = -reach; dc <= reach; ++dc) {
                if (dc == 0) continue;
                int nc = c + dc, step = dc > 0 ? 1 : -1;
                bool clear = true;
                for (int x = c + step; clear; x += step) {
                    for (int k = h + 1; k <= h + 2 && clear; ++k) clear = g.passable(x, r - k) && !g.deadly(g.at(x, r - k));
                    if (x == nc) break;
                }
                if (!clear) continue;
                // Land on the first block under the apex in the target column.
                int l = land(nc, r - h);
                if (l >= 0) push(nc, l);
            }
        }
    }
    return res;
}

}  // namespace asset_check
