// bmp/chr.bmp, 640 x 384: both heroes' body animations, the charge aura and the status display.
//
//   rows   0-127  hero 0 (facing left at 0, facing right at 64); rows 128-255 hero 1
//   columns of 32: 0 stand (also walk frame 0), 1-4 walk, 5-8 run, 9-14 shoot; shoot frame 5
//          of hero 0 facing right, (448, 64)-(480, 96), is also the menu cursor
//   (0,256) (0,320) (128,256) (128,320): aura strips for charge 1, 2, 3, 4, four 32 x 64 frames
//   (256,256) score and time label 31 x 24     (288,256) small digits 7 x 11
//   (256,288) gauge frame 32 x 96              (288,288) energy line, (288,289) hit-point line
//   (288,320) (288,352) portraits 32 x 32      (320,320) large digits 7 x 32
#include <cmath>

#include "context.h"
#include "lettering.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;

HeroPose body_pose(int column) {
    HeroPose p;
    if (column >= 1 && column <= 4) {  // walk: frames 0..4 of a five-step cycle, frame 0 is the stand
        double ph = 2 * kPi * column / 5.0;
        p.stride = std::sin(ph);
        p.arm = -std::sin(ph) * 0.8;
        p.bob = (column % 2 == 0) ? 1 : 0;
    } else if (column >= 5 && column <= 8) {  // run: a forward lean and long strides
        double ph = 2 * kPi * (column - 5) / 4.0 + 0.6;
        p.stride = std::sin(ph) * 1.35;
        p.arm = -std::sin(ph) * 1.2;
        p.lean = 3;
        p.bob = (column % 2) ? 2 : 0;
    } else if (column >= 9) {  // shoot: the arm comes up and stays out for the last three frames
        static const double aim[6] = {-0.5, 0.1, 0.7, 1, 1, 1};
        p.aim = aim[column - 9];
        p.stride = 0.15;
    }
    return p;
}

void draw_aura(Canvas& c, const Context& cx, int x, int y, int level, int frame) {
    // A dashed ring of light that turns round the body, sparks on it, and from level 2 on
    // flames rising from the feet: brighter, denser and taller with each level.
    static const char* ramps[4][3] = {{"gold1", "gold2", "gold3"},
                                      {"teal1", "teal2", "blue3"},
                                      {"violet2", "violet3", "pink1"},
                                      {"fire1", "fire2", "fire3"}};
    uint8_t dim = cx.c(ramps[level - 1][0]), mid = cx.c(ramps[level - 1][1]), hot = cx.c(ramps[level - 1][2]);
    const int dashes = 3 + level;
    for (int i = 0; i < 360; ++i) {
        double a = i * kPi / 180;
        double on = std::sin(a * dashes - frame * kPi / 2);
        if (on < 0.1) continue;
        int px = x + 16 + int(std::lround(std::cos(a) * 14.5)), py = y + 33 + int(std::lround(std::sin(a) * 29.5));
        c.set(px, py, on > 0.7 ? hot : mid);
        if (level >= 3) c.set(px + (std::cos(a) > 0 ? -1 : 1), py, dim);
    }
    for (int k = 0; k < 2 + level; ++k) {  // sparks on the ring
        double a = 2 * kPi * k / (2 + level) + frame * 0.4;
        int px = x + 16 + int(std::lround(std::cos(a) * 14.5)), py = y + 33 + int(std::lround(std::sin(a) * 29.5));
        c.set(px, py, cx.c("shine"));
        c.set(px - 1, py, hot);
        c.set(px + 1, py, hot);
        c.set(px, py - 1, hot);
        c.set(px, py + 1, hot);
    }
    if (level >= 2) {
        for (int fx = 3; fx < 29; ++fx) {
            double flick = std::sin(fx * 1.7 + frame * 2.1) * 0.5 + std::sin(fx * 0.6 - frame * 1.3) * 0.5;
            int hgt = int(4 + level * 3 + flick * (2 + level));
            if ((fx + frame) % 2) hgt = hgt * 2 / 3;
            for (int j = 0; j < hgt; ++j) {
                uint8_t col = j < hgt / 3 ? hot : j < 2 * hgt / 3 ? mid : dim;
                c.set(x + fx, y + 63 - j, col);
            }
        }
    }
}

void draw_portrait(Canvas& c, const Context& cx, int x, int y, int which) {
    auto rim = which == 0 ? cx.ramp("gold") : cx.ramp("teal");
    auto back = which == 0 ? cx.ramp("dusk") : cx.ramp("sky");
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) c.set(x + i, y + j, back[size_t(3 + (j * 5) / 32)]);
    Canvas tmp(32, 64);
    HeroPose pose;
    draw_hero(tmp, cx, 0, 0, pose, which);
    outline(tmp, Rect{0, 0, 32, 64}, cx.c("ink"));
    blit(tmp, Rect{0, 1, 32, 30}, c, x, y + 2, false, true);
    frame_rect(c, x, y, 32, 32, cx.c("ink"));
    frame_rect(c, x + 1, y + 1, 30, 30, rim[rim.size() - 1]);
    for (int i = 2; i < 30; ++i) {
        c.set(x + i, y + 30, rim[0]);
        c.set(x + 30, y + i, rim[0]);
    }
}

void draw_gauge_frame(Canvas& c, const Context& cx, int x, int y) {
    auto steel = cx.ramp("steel");
    fill_rect(c, x, y, 32, 96, steel[1]);
    frame_rect(c, x, y, 32, 96, cx.c("ink"));
    for (int i = 1; i < 31; ++i) c.set(x + i, y + 1, steel[3]);
    for (int j = 1; j < 95; ++j) c.set(x + 1, y + j, steel[3]);
    for (int i = 1; i < 31; ++i) c.set(x + i, y + 94, steel[0]);
    for (int j = 1; j < 95; ++j) c.set(x + 30, y + j, steel[0]);
    // Two troughs where the gauge lines stack: x 3..12 and 19..28, rows 3..85.
    for (int tx : {3, 19}) {
        fill_rect(c, x + tx - 1, y + 2, 12, 85, cx.c("ink"));
        for (int j = 3; j <= 85; ++j)
            for (int i = 0; i < 10; ++i) c.set(x + tx + i, y + j, (j % 10 == 5) ? cx.c("grey6") : cx.c("grey3"));
    }
    draw_text(c, cx.art, "H", x + 5, y + 88, cx.c("red3"));
    draw_text(c, cx.art, "E", x + 21, y + 88, cx.c("blue3"));
}

}  // namespace

Canvas build_chr(const Context& cx) {
    Canvas sheet(640, 384);
    for (int which = 0; which < 2; ++which)
        for (int col = 0; col < 15; ++col) {
            Canvas cell(32, 64);
            draw_hero(cell, cx, 0, 0, body_pose(col), which);
            outline(cell, Rect{0, 0, 32, 64}, cx.c("ink"));
            int base = 128 * which;
            blit(cell, Rect{0, 0, 32, 64}, sheet, 32 * col, base + 64, false);  // facing right
            blit(cell, Rect{0, 0, 32, 64}, sheet, 32 * col, base, true);        // facing left
        }
    static const int aura_x[4] = {0, 0, 128, 128}, aura_y[4] = {256, 320, 256, 320};
    for (int level = 1; level <= 4; ++level)
        for (int f = 0; f < 4; ++f) draw_aura(sheet, cx, aura_x[level - 1] + 32 * f, aura_y[level - 1], level, f);

    // Score and time label, lettered to sit left of the digit rows at screen y 5 and 18.
    Canvas label(31, 24);
    draw_text(label, cx.art, "SCORE", 1, 2, cx.c("gold3"));
    draw_text(label, cx.art, "TIME", 4, 15, cx.c("gold3"));
    outline(label, Rect{0, 0, 31, 24}, cx.c("ink"));
    blit(label, Rect{0, 0, 31, 24}, sheet, 256, 256);

    // Digits 0-9: small ones 7 x 11 from (288, 256), large ones 7 x 32 from (320, 320).
    for (int d = 0; d < 10; ++d) {
        Canvas small(7, 11);
        draw_digit(small, cx.art, d, 1, 1, cx.c("white"));
        outline(small, Rect{0, 0, 7, 11}, cx.c("ink"));
        blit(small, Rect{0, 0, 7, 11}, sheet, 288 + 7 * d, 256);
        Canvas large(7, 32);
        draw_digit(large, cx.art, d, 1, 7, cx.c("gold2"), 2);
        for (int y = 7; y < 16; ++y)
            for (int x = 1; x < 6; ++x)
                if (large.get(x, y)) large.set(x, y, cx.c("gold3"));
        outline(large, Rect{0, 0, 7, 32}, cx.c("ink"));
        blit(large, Rect{0, 0, 7, 32}, sheet, 320 + 7 * d, 320);
    }

    draw_gauge_frame(sheet, cx, 256, 288);
    // The two 10 x 1 gauge lines: energy (blue) above, hit points (red) below.
    static const char* energy[10] = {"blue3", "blue3", "blue2", "blue2", "blue2", "blue2", "blue2", "blue1", "blue1", "blue0"};
    static const char* hp[10] = {"red3", "red3", "red2", "red2", "red2", "red2", "red2", "red1", "red1", "red0"};
    for (int i = 0; i < 10; ++i) {
        sheet.set(288 + i, 288, cx.c(energy[i]));
        sheet.set(288 + i, 289, cx.c(hp[i]));
    }
    draw_portrait(sheet, cx, 288, 320, 0);
    draw_portrait(sheet, cx, 288, 352, 1);
    return sheet;
}

}  // namespace assetgen
