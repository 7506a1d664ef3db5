// bmp/chip.bmp, 320 x 320: the 26 map-object tiles, kind k (letter 'A' + k) at
// (32 * (k % 10), 32 * (k / 10)); obj.dat names the same places.
#include <cmath>

#include "context.h"
#include "lettering.h"

namespace assetgen {

void trap_eyes(Canvas& c, const Context& cx, int x, int y);

namespace {

using Ramp = std::vector<uint8_t>;

void bevel(Canvas& c, const Ramp& r, int inset = 0) {
    // A block face lit from the upper left: light top and left edges, dark bottom and right.
    int n = int(r.size());
    fill_rect(c, inset, inset, 32 - 2 * inset, 32 - 2 * inset, r[size_t(n / 2)]);
    for (int i = inset; i < 32 - inset; ++i) {
        c.set(i, inset, r[size_t(n - 1)]);
        c.set(inset, i, r[size_t(n - 1)]);
        c.set(i, 31 - inset, r[0]);
        c.set(31 - inset, i, r[0]);
    }
    for (int i = inset + 1; i < 31 - inset; ++i) {
        c.set(i, inset + 1, r[size_t(std::max(0, n - 2))]);
        c.set(inset + 1, i, r[size_t(std::max(0, n - 2))]);
        c.set(i, 30 - inset, r[size_t(std::min(1, n - 1))]);
        c.set(30 - inset, i, r[size_t(std::min(1, n - 1))]);
    }
}

void ground(Canvas& c, const Context& cx) {  // A: grass-topped earth
    auto e = cx.ramp("brown");
    auto g = cx.ramp("green");
    bevel(c, e);
    for (int k = 0; k < 9; ++k) c.set(4 + (k * 13) % 24, 12 + (k * 7) % 16, e[0]);
    for (int k = 0; k < 6; ++k) c.set(6 + (k * 11) % 22, 14 + (k * 5) % 14, e[3]);
    fill_rect(c, 0, 0, 32, 7, g[2]);
    for (int i = 0; i < 32; ++i) {
        c.set(i, 0, g[3]);
        c.set(i, 7 + ((i * 7) % 3 == 0 ? 1 : 0), g[1]);
        if (i % 5 == 2) c.set(i, 8, g[0]);
    }
}

void stone(Canvas& c, const Context& cx) {  // B: grey stone bricks
    auto s = cx.ramp("steel");
    fill_rect(c, 0, 0, 32, 32, s[1]);
    for (int row = 0; row < 2; ++row) {
        int off = row * 8;
        for (int b = -1; b < 2; ++b) {
            int x0 = b * 16 + off, y0 = row * 16;
            for (int j = 0; j < 15; ++j)
                for (int i = 0; i < 15; ++i) {
                    uint8_t col = (i == 0 || j == 0) ? s[3] : (i == 14 || j == 14) ? s[0] : s[2];
                    c.set(x0 + i, y0 + j, col);
                }
        }
    }
}

void deadly(Canvas& c, const Context& cx) {  // C: steel spikes over a fire-red base
    auto f = cx.ramp("fire");
    auto s = cx.ramp("steel");
    fill_rect(c, 0, 20, 32, 12, f[1]);
    for (int i = 0; i < 32; ++i) c.set(i, 20, f[2]);
    for (int k = 0; k < 4; ++k) c.set(3 + k * 8, 26, f[3]);
    for (int k = 0; k < 4; ++k) {
        int bx = k * 8;
        for (int j = 0; j < 20; ++j) {
            int half = (20 - j) * 4 / 20;
            for (int i = -half; i <= half; ++i) c.set(bx + 4 + i, 1 + j, i < 0 ? s[3] : i == 0 ? s[2] : s[1]);
        }
        c.set(bx + 4, 1, cx.c("shine"));
    }
    for (int i = 0; i < 32; ++i) c.set(i, 31, f[0]);
}

void breakable(Canvas& c, const Context& cx) {  // D: cracked orange bricks
    auto r = cx.ramp("red");
    auto br = cx.ramp("brown");
    fill_rect(c, 0, 0, 32, 32, br[0]);
    for (int row = 0; row < 4; ++row)
        for (int b = -1; b < 3; ++b) {
            int x0 = b * 16 + (row % 2) * 8, y0 = row * 8;
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 15; ++i)
                    c.set(x0 + i, y0 + j, (j == 0 || i == 0) ? r[3] : (j == 6 || i == 14) ? r[1] : r[2]);
        }
    // Cracks.
    line(c, 6, 3, 11, 12, br[0]);
    line(c, 11, 12, 9, 20, br[0]);
    line(c, 11, 12, 17, 15, br[0]);
    line(c, 24, 18, 21, 27, br[0]);
    line(c, 24, 18, 28, 23, br[0]);
}

void goal(Canvas& c, const Context& cx) {  // E: the goal flag on a pole
    auto st = cx.ramp("steel");
    auto g = cx.ramp("gold");
    fill_rect(c, 5, 3, 3, 28, st[2]);
    for (int j = 3; j < 31; ++j) c.set(5, j, st[3]);
    fill_ellipse(c, 6.5, 3, 3, 3, g[3]);
    for (int j = 0; j < 14; ++j)
        for (int i = 0; i < 20; ++i) {
            int wave = int(std::lround(std::sin(i * 0.35) * 1.5));
            bool check = ((i / 4) + (j / 4)) % 2 == 0;
            c.set(8 + i, 6 + j + wave, check ? cx.c("shine") : cx.c("red2"));
        }
    fill_rect(c, 2, 29, 10, 3, st[1]);
}

void question(Canvas& c, const Context& cx, const Ramp& r) {
    bevel(c, r);
    for (int k : {3, 28})
        for (int j : {3, 28}) c.set(k, j, r[0]);
    draw_text(c, cx.art, "?", 9, 6, cx.c("ink"), 3);
    draw_text(c, cx.art, "?", 8, 5, cx.c("shine"), 3);
}

void bonus(Canvas& c, const Context& cx) { question(c, cx, cx.ramp("gold")); }  // F

void coin_face(Canvas& c, const Context& cx, double x, double y, double r) {
    auto g = cx.ramp("gold");
    shaded_ellipse(c, x, y, r * 0.8, r, {g[0], g[1], g[2], g[3]});
    fill_rect(c, int(x) - 1, int(y - r * 0.5), 2, int(r), g[0]);
    c.set(int(x) - 2, int(y - r * 0.5), g[3]);
}

void coin_block(Canvas& c, const Context& cx) {  // G: a blue block with a coin on its face
    bevel(c, cx.ramp("blue"));
    coin_face(c, cx, 16, 16, 9);
}

void arrow_block(Canvas& c, const Context& cx, int dx, int dy) {  // H, I, J: builders
    bevel(c, cx.ramp("teal"));
    uint8_t ink = cx.c("ink"), hi = cx.c("shine");
    for (int t = -8; t <= 8; ++t) {
        // shaft along the direction, head at its end
        int x = 16 + dx * t, y = 16 + dy * t;
        for (int w = -1; w <= 1; ++w) c.set(x + dy * w, y + dx * w, t > 4 ? ink : hi);
    }
    for (int k = 0; k < 7; ++k)
        for (int w = -k; w <= k; ++w) c.set(16 + dx * (9 - k) + dy * w, 16 + dy * (9 - k) + dx * w, hi);
    // A row of small bricks along the arrow says "builds this way".
    for (int k = -1; k <= 1; ++k) {
        int bx = 16 + dy * 10 + dx * k * 7 - 2, by = 16 + dx * 10 + dy * k * 7 - 2;
        if (dy != 0) bx = 16 + 10 - 2, by = 16 + k * 7 - 2;
        fill_rect(c, bx, by, 5, 4, cx.c("red2"));
        c.set(bx, by, cx.c("red3"));
    }
}

void spring(Canvas& c, const Context& cx) {  // K: a coil spring with a pad on top
    auto st = cx.ramp("steel");
    auto r = cx.ramp("red");
    fill_rect(c, 2, 27, 28, 5, st[1]);
    for (int i = 2; i < 30; ++i) c.set(i, 27, st[3]);
    for (int k = 0; k < 4; ++k) {
        int y = 24 - k * 5;
        thick_line(c, 6, y, 26, y - 2, 2, k % 2 ? st[2] : st[3]);
        line(c, 26, y - 2, 6, y - 5, st[1]);
    }
    fill_rect(c, 2, 3, 28, 5, r[2]);
    for (int i = 2; i < 30; ++i) c.set(i, 3, r[3]);
    for (int i = 2; i < 30; ++i) c.set(i, 7, r[0]);
}

void shot_trap(Canvas& c, const Context& cx) {  // L: a hovering target that catches shots
    auto v = cx.ramp("violet");
    fill_ellipse(c, 16, 16, 12, 12, v[1]);
    fill_ellipse(c, 16, 16, 9, 9, cx.c("shine"));
    fill_ellipse(c, 16, 16, 6, 6, v[2]);
    fill_ellipse(c, 16, 16, 3, 3, cx.c("shine"));
    fill_ellipse(c, 16, 16, 1.2, 1.2, v[0]);
}

void extra_life(Canvas& c, const Context& cx) {  // M: a heart with "1UP"
    auto p = cx.ramp("red");
    fill_ellipse(c, 11, 12, 7, 7, p[2]);
    fill_ellipse(c, 21, 12, 7, 7, p[2]);
    for (int j = 0; j < 14; ++j)
        for (int i = -(13 - j); i <= 13 - j; ++i) c.set(16 + i, 14 + j, p[2]);
    fill_ellipse(c, 9, 10, 2.5, 2.5, cx.c("pink1"));
    draw_text(c, cx.art, "1UP", 7, 10, cx.c("shine"));
}

void flip(Canvas& c, const Context& cx, bool shut) {  // N open, O shut
    auto g = cx.ramp("green");
    if (shut) {
        bevel(c, g);
        for (int k = 0; k < 3; ++k) fill_rect(c, 6, 8 + k * 7, 20, 3, g[0]);
    } else {
        // Only a dotted frame: it lets everything through until bumped from below.
        for (int i = 0; i < 32; i += 2) {
            c.set(i, 0, g[3]);
            c.set(i, 31, g[3]);
            c.set(0, i, g[3]);
            c.set(31, i, g[3]);
        }
        for (int k = 0; k < 3; ++k)
            for (int i = 6; i < 26; i += 2) c.set(i, 9 + k * 7, g[2]);
    }
}

void stink(Canvas& c, const Context& cx) {  // P: a smelly purple pot with fumes
    auto v = cx.ramp("violet");
    auto m = cx.ramp("moss");
    shaded_ellipse(c, 16, 22, 12, 9, v);
    fill_rect(c, 8, 12, 16, 3, v[0]);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 10; ++j) {
            int x = 9 + k * 7 + int(std::lround(std::sin(j * 0.8 + k) * 2));
            c.set(x, 10 - j, m[(j + k) % 3]);
        }
}

void grip(Canvas& c, const Context& cx) {  // Q: a block with handles underneath to hang from
    bevel(c, cx.ramp("brown"));
    auto st = cx.ramp("steel");
    for (int hx : {6, 19}) {
        fill_rect(c, hx, 20, 7, 2, st[3]);
        fill_rect(c, hx, 22, 2, 8, st[2]);
        fill_rect(c, hx + 5, 22, 2, 8, st[1]);
        fill_rect(c, hx, 28, 7, 2, st[2]);
    }
    for (int k = 0; k < 5; ++k) line(c, 4 + k * 6, 4, 2 + k * 6, 14, cx.c("brown0"));
}

void wall(Canvas& c, const Context& cx, bool on) {  // R solid, T dotted outline of the same wall
    auto p = cx.ramp("pink");
    auto r = cx.ramp("red");
    if (on) {
        fill_rect(c, 0, 0, 32, 32, r[1]);
        for (int k = 0; k < 4; ++k) fill_rect(c, 0, k * 8, 32, 1, r[3]);
        for (int k = 0; k < 4; ++k) fill_rect(c, (k % 2) * 8 + 4, k * 8 + 1, 1, 7, r[0]);
        frame_rect(c, 0, 0, 32, 32, p[1]);
    } else {
        for (int i = 0; i < 32; i += 3) {
            c.set(i, 0, p[1]);
            c.set(i, 31, p[1]);
            c.set(0, i, p[1]);
            c.set(31, i, p[1]);
        }
        for (int k = 1; k < 4; ++k)
            for (int i = 1; i < 31; i += 4) c.set(i, k * 8, p[0]);
    }
}

void damper(Canvas& c, const Context& cx) {  // S: a soft mesh that slows shots
    auto t = cx.ramp("teal");
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i)
            if ((i + j) % 6 == 0 || (i - j + 36) % 6 == 0) c.set(i, j, (j < 16) ? t[2] : t[1]);
    frame_rect(c, 0, 0, 32, 32, t[0]);
}

void switch_block(Canvas& c, const Context& cx) {  // U: a switch with a button and its lever
    bevel(c, cx.ramp("steel"));
    auto p = cx.ramp("pink");
    fill_rect(c, 8, 20, 16, 8, cx.c("ink"));
    fill_ellipse(c, 16, 21, 6, 4, p[0]);
    fill_ellipse(c, 15, 20, 4, 2.5, p[1]);
    draw_text(c, cx.art, "S", 13, 5, cx.c("ink"));
    fill_rect(c, 5, 5, 4, 4, cx.c("red2"));
    fill_rect(c, 23, 5, 4, 4, cx.c("green2"));
}

void platform(Canvas& c, const Context& cx, bool down) {  // V sinks, W rises: a plank with an arrow
    auto b = cx.ramp(down ? "brown" : "gold");
    fill_rect(c, 0, 0, 32, 12, b[2]);
    for (int i = 0; i < 32; ++i) {
        c.set(i, 0, b[3]);
        c.set(i, 11, b[0]);
    }
    for (int k = 0; k < 4; ++k) c.set(4 + k * 8, 6, b[0]);
    uint8_t a = down ? cx.c("red2") : cx.c("green2");
    for (int k = 0; k < 6; ++k) {
        int y = down ? 26 - k : 16 + k;
        for (int w = -k; w <= k; ++w) c.set(16 + w, y, a);
    }
    fill_rect(c, 14, down ? 14 : 22, 5, 7, a);
}

void push_block(Canvas& c, const Context& cx) {  // X: a wooden crate
    auto b = cx.ramp("brown");
    bevel(c, b);
    frame_rect(c, 3, 3, 26, 26, b[0]);
    thick_line(c, 4, 4, 27, 27, 3, b[3]);
    thick_line(c, 27, 4, 4, 27, 2, b[1]);
}

void fall_trap(Canvas& c, const Context& cx) {  // Y: a heavy spiked weight hanging in place
    auto st = cx.ramp("steel");
    bevel(c, st, 0);
    fill_rect(c, 6, 6, 20, 12, st[0]);
    trap_eyes(c, cx, 10, 9);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 6; ++j)
            for (int i = -(5 - j) / 2; i <= (5 - j) / 2; ++i) c.set(4 + k * 8 + i, 25 + j, st[3]);
}

void coin(Canvas& c, const Context& cx) { coin_face(c, cx, 16, 16, 11); }  // Z

}  // namespace

Canvas build_chip(const Context& cx) {
    Canvas sheet(320, 320);
    for (int k = 0; k < 26; ++k) {
        Canvas t(32, 32);
        switch (k) {
        case 0: ground(t, cx); break;
        case 1: stone(t, cx); break;
        case 2: deadly(t, cx); break;
        case 3: breakable(t, cx); break;
        case 4: goal(t, cx); break;
        case 5: bonus(t, cx); break;
        case 6: coin_block(t, cx); break;
        case 7: arrow_block(t, cx, 1, 0); break;
        case 8: arrow_block(t, cx, -1, 0); break;
        case 9: arrow_block(t, cx, 0, -1); break;
        case 10: spring(t, cx); break;
        case 11: shot_trap(t, cx); break;
        case 12: extra_life(t, cx); break;
        case 13: flip(t, cx, false); break;
        case 14: flip(t, cx, true); break;
        case 15: stink(t, cx); break;
        case 16: grip(t, cx); break;
        case 17: wall(t, cx, true); break;
        case 18: damper(t, cx); break;
        case 19: wall(t, cx, false); break;
        case 20: switch_block(t, cx); break;
        case 21: platform(t, cx, true); break;
        case 22: platform(t, cx, false); break;
        case 23: push_block(t, cx); break;
        case 24: fall_trap(t, cx); break;
        case 25: coin(t, cx); break;
        }
        // Free-standing pictures get the dark outline; full blocks are already edged.
        if (k == 4 || k == 10 || k == 11 || k == 12 || k == 15 || k == 21 || k == 22 || k == 25)
            outline(t, Rect{0, 0, 32, 32}, cx.c("ink"));
        blit(t, Rect{0, 0, 32, 32}, sheet, 32 * (k % 10), 32 * (k / 10));
    }
    return sheet;
}

// Two glaring eyes (the falling trap's face).
void trap_eyes(Canvas& c, const Context& cx, int x, int y) {
    for (int e : {x, x + 8}) {
        fill_rect(c, e, y, 4, 4, cx.c("fire3"));
        fill_rect(c, e + 1, y + 1, 2, 2, cx.c("ink"));
    }
}

}  // namespace assetgen
