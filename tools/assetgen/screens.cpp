// The three 320 x 320 screen pictures: title (with the menu words beside the cursor places),
// game over and the ending. The title's cursor stands at (70, 150 + 20 i) in the picture, its
// pointing hand about 21 pixels below that, so each word is centred on that line.
#include <cmath>

#include "context.h"
#include "lettering.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;

// Big hand-lettered words: each glyph pixel becomes a scale x scale block with a light top-left
// edge, the whole word outlined in ink with a drop shadow.
void big_word(Canvas& c, const Context& cx, const std::string& text, int x, int y, int scale,
              const std::vector<uint8_t>& ramp) {
    Canvas tmp(c.w, c.h);
    draw_text(tmp, cx.art, text, x, y, 1, scale);
    int top = y, bottom = y + 7 * scale;
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i) {
            if (!tmp.get(i, j)) continue;
            double t = double(j - top) / (bottom - top);
            size_t idx = size_t(std::clamp(int((1 - t) * ramp.size()), 0, int(ramp.size()) - 1));
            bool edge = !tmp.get(i - 1, j) || !tmp.get(i, j - 1);
            tmp.set(i, j, edge ? cx.c("shine") : ramp[idx]);
        }
    Canvas shadow(c.w, c.h);
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i)
            if (tmp.get(i, j)) shadow.set(i + 3, j + 3, cx.c("ink"));
    outline(tmp, Rect{0, 0, c.w, c.h}, cx.c("ink"));
    blit(shadow, Rect{0, 0, c.w, c.h}, c, 0, 0);
    blit(tmp, Rect{0, 0, c.w, c.h}, c, 0, 0);
}

void small_word(Canvas& c, const Context& cx, const std::string& text, int x, int y, int scale, uint8_t col) {
    Canvas tmp(c.w, c.h);
    draw_text(tmp, cx.art, text, x, y, col, scale);
    outline(tmp, Rect{0, 0, c.w, c.h}, cx.c("ink"));
    blit(tmp, Rect{0, 0, c.w, c.h}, c, 0, 0);
}

void hero_at(Canvas& c, const Context& cx, int x, int y, int which, bool mirror, HeroPose pose = {}) {
    Canvas cell(32, 64);
    draw_hero(cell, cx, 0, 0, pose, which);
    outline(cell, Rect{0, 0, 32, 64}, cx.c("ink"));
    blit(cell, Rect{0, 0, 32, 64}, c, x, y, mirror);
}

void sky(Canvas& c, const Context& cx, const std::string& ramp_name, int from, int to) {
    auto r = cx.ramp(ramp_name);
    for (int y = from; y < to; ++y) {
        double t = double(y - from) / (to - from);
        for (int x = 0; x < c.w; ++x) {
            // Ordered dithering between neighbouring shades for a smooth sky.
            double v = t * (r.size() - 1);
            int lo = int(v);
            double frac = v - lo;
            static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            int idx = lo + (frac * 16 > bayer[y % 4][x % 4] ? 1 : 0);
            c.set(x, y, r[size_t(std::min<int>(idx, int(r.size()) - 1))]);
        }
    }
}

void hills(Canvas& c, const Context& cx, const std::string& ramp_name, int base, double amp, double phase, int shade) {
    auto r = cx.ramp(ramp_name);
    for (int x = 0; x < c.w; ++x) {
        double h = base - amp * (0.6 * std::sin(x * 2 * kPi / 320 * 2 + phase) + 0.4 * std::sin(x * 2 * kPi / 320 * 5 + phase * 2));
        for (int y = int(h); y < c.h; ++y) c.set(x, y, r[size_t(std::clamp(shade - (y - int(h) < 2 ? -2 : 0), 0, 9))]);
    }
}

void ground_row(Canvas& c, const Context& cx, int y) {
    auto e = cx.ramp("brown");
    auto g = cx.ramp("green");
    fill_rect(c, 0, y, c.w, c.h - y, e[1]);
    fill_rect(c, 0, y, c.w, 5, g[2]);
    for (int x = 0; x < c.w; ++x) {
        c.set(x, y, g[3]);
        c.set(x, y + 5, g[1]);
        if (x % 32 == 0) line(c, x, y + 6, x, c.h, e[0]);
    }
}

}  // namespace

// A key cap: a small raised key with its label (or an arrow) in it; returns its width.
int key_cap(Canvas& c, const Context& cx, int x, int y, const std::string& label) {
    const bool arrow = label == "<" || label == ">";
    const int w = arrow ? 11 : text_width(cx.art, label) + 6;
    fill_rect(c, x, y, w, 12, cx.c("grey8"));
    frame_rect(c, x, y, w, 12, cx.c("grey28"));
    line(c, x + 1, y + 11, x + w - 2, y + 11, cx.c("grey4"));   // the key's lower lip
    if (arrow) {
        for (int k = 0; k < 4; ++k) {
            int cx0 = label == ">" ? x + 4 + k : x + 7 - k;
            line(c, cx0, y + 2 + k, cx0, y + 9 - k, cx.c("white"));
        }
    } else {
        draw_text(c, cx.art, label, x + 3, y + 2, cx.c("white"));
    }
    return w;
}

// A gamepad button: a round badge with its number; the stick is a badge with a dot.
int pad_button(Canvas& c, const Context& cx, int x, int y, int number) {
    fill_ellipse(c, x + 5.5, y + 5.5, 6, 6, cx.c("grey28"));
    fill_ellipse(c, x + 5.5, y + 5.5, 5, 5, cx.c("blue1"));
    if (number > 0) draw_digit(c, cx.art, number, x + 3, y + 1, cx.c("white"));
    else fill_ellipse(c, x + 5.5, y + 5.5, 2.5, 2.5, cx.c("white"));
    return 12;
}

// The controls, in a dark panel under the menu: keyboard keys on two lines, the gamepad's
// buttons on the third.
void controls_panel(Canvas& c, const Context& cx, int top) {
    fill_rect(c, 4, top, 312, 58, cx.c("night1"));
    frame_rect(c, 4, top, 312, 58, cx.c("night6"));
    for (int corner = 0; corner < 4; ++corner) c.set(corner % 2 ? 315 : 4, corner < 2 ? top : top + 57, 0);
    const uint8_t word = cx.c("grey26");
    int x = 12, y = top + 5;
    auto label = [&](const std::string& text, int gap = 10) {
        draw_text(c, cx.art, text, x, y + 3, word);
        x += text_width(cx.art, text) + gap;
    };
    x += key_cap(c, cx, x, y, "<") + 2;
    x += key_cap(c, cx, x, y, ">") + 4;
    label("WALK");
    x += key_cap(c, cx, x, y, "X") + 4;
    label("JUMP");
    x += key_cap(c, cx, x, y, "Z") + 4;
    label("SHOT/CHARGE");
    x += key_cap(c, cx, x, y, "C") + 4;
    label("DASH");
    x = 12, y = top + 23;
    x += key_cap(c, cx, x, y, "A") + 4;
    label("PAUSE");
    x += key_cap(c, cx, x, y, "SPACE") + 4;
    label("SWAP HERO");
    x += key_cap(c, cx, x, y, "ESC") + 4;
    label("TITLE");
    x += key_cap(c, cx, x, y, "F1") + 4;
    label("OPTIONS");
    x = 12, y = top + 41;
    label("PAD:", 5);
    x += pad_button(c, cx, x, y, 0) + 4;
    label("WALK", 8);
    const struct { int number; const char* what; } buttons[] = {{1, "JUMP"}, {2, "SHOT"}, {4, "DASH"}, {3, "PAUSE/SWAP"}};
    for (auto& b : buttons) {
        x += pad_button(c, cx, x, y, b.number) + 4;
        label(b.what, 8);
    }
}

Canvas build_title(const Context& cx) {
    Canvas c(320, 320);
    sky(c, cx, "sky", 0, 300);
    for (int k = 0; k < 5; ++k)  // clouds
        fill_ellipse(c, 30 + k * 70, 120 + (k % 2) * 14, 24, 7, cx.c(k % 2 ? "cloud8" : "cloud9"));
    hills(c, cx, "hill", 236, 14, 0.4, 5);
    ground_row(c, cx, 306);
    big_word(c, cx, "PIPOLA", (320 - text_width(cx.art, "PIPOLA", 7)) / 2, 28, 7, cx.ramp("gold"));
    small_word(c, cx, "SIDE VIEW ACTION", (320 - text_width(cx.art, "SIDE VIEW ACTION")) / 2, 90, 1, cx.c("white"));
    // Menu words, one per cursor place (cursor at y 150, 170, 190, 210; hand at about +21).
    static const char* words[4] = {"START", "CONTINUE", "STAGE SELECT", "QUIT"};
    for (int i = 0; i < 4; ++i) small_word(c, cx, words[i], 108, 150 + 20 * i + 14, 2, cx.c("white"));
    // The heroes wait left of the cursor's column, standing on the controls panel.
    hero_at(c, cx, 8, 180, 0, false);
    hero_at(c, cx, 36, 180, 1, false);
    controls_panel(c, cx, 246);
    return c;
}

Canvas build_over(const Context& cx) {
    Canvas c(320, 320);
    sky(c, cx, "night", 0, 320);
    for (int k = 0; k < 40; ++k) c.set((k * 97) % 320, (k * 53) % 200, cx.c(k % 3 ? "grey20" : "white"));
    hills(c, cx, "cave", 250, 12, 1.3, 3);
    big_word(c, cx, "GAME", 80, 80, 6, cx.ramp("red"));
    big_word(c, cx, "OVER", 80, 140, 6, cx.ramp("red"));
    // The fallen heroes lying on the ground.
    HeroPose rest;
    rest.blink = true;
    Canvas cell(32, 64), lying(64, 32);
    for (int which = 0; which < 2; ++which) {
        cell = Canvas(32, 64);
        draw_hero(cell, cx, 0, 0, rest, which);
        outline(cell, Rect{0, 0, 32, 64}, cx.c("ink"));
        lying = Canvas(64, 32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) lying.set(y, 31 - x, cell.get(x, y));
        blit(lying, Rect{0, 0, 64, 32}, c, 90 + which * 80, 250);
    }
    small_word(c, cx, "PRESS Z", 130, 296, 1, cx.c("grey24"));
    return c;
}

Canvas build_cong(const Context& cx) {
    Canvas c(320, 320);  // drawn keyed: index 0 shows the black screen behind
    sky(c, cx, "dusk", 190, 320);
    hills(c, cx, "forest", 270, 10, 2.0, 4);
    ground_row(c, cx, 296);
    // Fireworks in the dark upper part where the ending text stands.
    static const char* burst[3] = {"gold", "pink", "teal"};
    for (int b = 0; b < 6; ++b) {
        int bx = 34 + b * 50, by = 34 + (b % 3) * 44;
        auto r = cx.ramp(burst[b % 3]);
        for (int k = 0; k < 16; ++k) {
            double a = k * kPi / 8 + b;
            for (int s = 4; s < 22; s += 3) {
                int px = bx + int(std::lround(std::cos(a) * s)), py = by + int(std::lround(std::sin(a) * s));
                uint8_t col = s > 16 ? r[0] : s > 10 ? r[r.size() - 2] : r.back();
                fill_rect(c, px, py, s > 16 ? 1 : 2, s > 16 ? 1 : 2, col);
            }
        }
        fill_rect(c, bx - 1, by - 1, 3, 3, cx.c("shine"));
    }
    big_word(c, cx, "CONGRATULATIONS", (320 - text_width(cx.art, "CONGRATULATIONS", 2)) / 2, 196, 2, cx.ramp("gold"));
    HeroPose cheer;
    cheer.aim = 1;
    hero_at(c, cx, 120, 232, 0, false, cheer);
    hero_at(c, cx, 168, 232, 1, true, cheer);
    return c;
}

}  // namespace assetgen
