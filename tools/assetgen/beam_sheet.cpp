// bmp/beam.bmp, 385 x 195: the shots of the four power levels, facing left in each strip's upper
// row and facing right in the row below it.
//   level 0: (0, 0)    19 x 14, 1 frame       level 1: (0, 36)   32 x 18, 5 frames
//   level 2: (160, 32) 32 x 32, 7 frames      level 4: (0, 96)   96 x 48, 4 frames
#include <cmath>

#include "context.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;

struct Strip {
    int x, y, w, h, frames;
};

void level0(Canvas& c, const Context& cx, int, int, int) {
    auto g = cx.ramp("gold");
    for (int i = 0; i < 6; ++i) c.set(2 + i, 7, g[size_t(i / 2)]);  // short trail
    shaded_ellipse(c, 11.5, 7, 6, 4.5, {g[1], g[2], g[3], cx.c("shine")});
}

void level1(Canvas& c, const Context& cx, int f, int, int) {
    auto t = cx.ramp("teal");
    auto b = cx.ramp("blue");
    // A bolt with a rippling tail; the ripple moves a step each frame.
    for (int x = 1; x < 22; ++x) {
        double amp = 3.5 * (x / 22.0);
        int y = 9 + int(std::lround(std::sin((x + f * 2.5) * 0.6) * amp * 0.6));
        int half = 1 + x / 8;
        for (int k = -half; k <= half; ++k) c.set(x, y + k, k == 0 ? t[2] : b[2]);
    }
    shaded_ellipse(c, 24, 9, 6.5, 5.5, {b[1], t[1], t[2], cx.c("shine")});
}

void level2(Canvas& c, const Context& cx, int f, int, int) {
    auto v = cx.ramp("violet");
    auto p = cx.ramp("pink");
    shaded_ellipse(c, 17, 16, 9, 9, {v[1], v[2], v[3], p[1]});
    // Four arms of light turning around the orb.
    for (int k = 0; k < 4; ++k) {
        double a = f * (kPi / 14) + k * kPi / 2;
        int ex = 17 + int(std::lround(std::cos(a) * 13)), ey = 16 + int(std::lround(std::sin(a) * 13));
        line(c, 17 + int(std::lround(std::cos(a) * 8)), 16 + int(std::lround(std::sin(a) * 8)), ex, ey, p[1]);
        c.set(ex, ey, cx.c("shine"));
    }
    fill_ellipse(c, 14, 13, 2.5, 2.5, cx.c("shine"));
}

void level4(Canvas& c, const Context& cx, int f, int, int) {
    auto fire = cx.ramp("fire");
    // A crescent wave of fire, its front bulging to the right, flickering per frame.
    for (int y = 2; y < 46; ++y) {
        double t = (y - 24) / 22.0;
        double front = 86 - 30 * t * t;
        double thick = 26 * (1 - t * t) + 6;
        for (int x = int(front - thick); x <= int(front); ++x) {
            double u = (front - x) / thick;  // 0 at the front, 1 at the back
            double flick = std::sin(y * 0.9 + f * 1.7 + x * 0.15) * 0.12;
            double heat = 1 - u + flick;
            if (u > 0.75 && ((x + y + f) % 3) == 0) continue;  // ragged tail
            int idx = std::clamp(int(heat * 4), 0, 3);
            c.set(x, y, fire[size_t(idx)]);
        }
    }
    for (int y = 14; y < 34; ++y)
        for (int x = 70; x < 86; ++x) {
            double dx = (x - 80) / 7.0, dy = (y - 24) / 10.0;
            if (dx * dx + dy * dy < 1) c.set(x, y, dx * dx + dy * dy < 0.35 ? cx.c("shine") : fire[3]);
        }
}

}  // namespace

Canvas build_beam(const Context& cx) {
    Canvas sheet(385, 195);
    struct Level {
        Strip s;
        void (*draw)(Canvas&, const Context&, int, int, int);
        std::string edge;
    };
    const Level levels[] = {
        {{0, 0, 19, 14, 1}, level0, "gold0"},
        {{0, 36, 32, 18, 5}, level1, "blue0"},
        {{160, 32, 32, 32, 7}, level2, "violet0"},
        {{0, 96, 96, 48, 4}, level4, "fire0"},
    };
    for (const Level& l : levels)
        for (int f = 0; f < l.s.frames; ++f) {
            Canvas cell(l.s.w, l.s.h);
            l.draw(cell, cx, f, l.s.w, l.s.h);
            outline(cell, Rect{0, 0, l.s.w, l.s.h}, cx.c(l.edge));
            int x = l.s.x + f * l.s.w;
            blit(cell, Rect{0, 0, l.s.w, l.s.h}, sheet, x, l.s.y, true);          // flying left
            blit(cell, Rect{0, 0, l.s.w, l.s.h}, sheet, x, l.s.y + l.s.h, false);  // flying right
        }
    return sheet;
}

}  // namespace assetgen
