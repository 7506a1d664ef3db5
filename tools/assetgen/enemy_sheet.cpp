// bmp/enemy.bmp, 480 x 480: the seven enemy kinds a-g, four frames each, the upper row of a
// strip facing left and the row below facing right. The kinds that walk the floor stand 48 high,
// so that a shot from a standing hero's chest meets them; the two hoppers stay 32 and are met
// with a jump shot. The flyer shares the shelled kind's height, because a stomp turns one into
// the other where it stands. enemy.dat names the same places:
//   a walker  (0,0)   32x48     b heavy (0,96)   32x48     c hopper (0,384) 32x32
//   d shelled (0,192) 32x48     e spiky (160,96) 32x32     f shell  (0,288) 32x48
//   g flyer   (160,0) 32x48
// Every colour used here lies in the sprite band, so index + 50 is its bright flash.
#include <cmath>

#include "context.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;

void eyes(Canvas& c, const Context& cx, int x, int y, bool angry) {
    for (int e : {x, x + 5}) {
        fill_rect(c, e, y, 3, 4, cx.c("shine"));
        fill_rect(c, e + 1, y + 1, 2, 3, cx.c("eye"));
        if (angry) line(c, e - 1, y - 2 + (e == x ? 0 : 1), e + 3, y - 1 - (e == x ? 0 : 1) + 1, cx.c("ink"));
    }
}

void feet(Canvas& c, int x, int y, int f, uint8_t col, int spread = 5) {
    int step = (f % 2 == 0) ? 2 : -2;
    fill_ellipse(c, x - spread + step, y, 4, 2.5, col);
    fill_ellipse(c, x + spread - step, y, 4, 2.5, col);
}

// The shelled kind's shell: shared by d, its stomped form f and its winged form g.
void shell(Canvas& c, const Context& cx, double x, double y, double rx, double ry, int glint) {
    auto g = cx.ramp("gold");
    auto b = cx.ramp("brown");
    shaded_ellipse(c, x, y, rx, ry, {b[1], g[1], g[2], g[3]});
    // Plates.
    for (int k = -1; k <= 1; ++k) line(c, int(x) + k * 5, int(y - ry * 0.8), int(x) + k * 6, int(y + ry * 0.6), b[1]);
    line(c, int(x - rx * 0.9), int(y + ry * 0.3), int(x + rx * 0.9), int(y + ry * 0.3), b[1]);
    fill_rect(c, int(x - rx + 1), int(y + ry * 0.55), int(rx * 2 - 1), 2, cx.c("moss2"));  // rim
    if (glint >= 0) c.set(int(x - rx * 0.5) + glint, int(y - ry * 0.6), cx.c("shine"));
}

void walker(Canvas& c, const Context& cx, int f) {  // a: a round green blob on two sturdy legs, 32 x 48
    auto g = cx.ramp("green");
    int bob = f % 2;
    int step = (f % 2 == 0) ? 2 : -2;
    thick_line(c, 12, 32, 11 + step, 43, 4, g[0]);
    thick_line(c, 20, 32, 21 - step, 43, 4, g[1]);
    feet(c, 16, 45, f, g[0]);
    shaded_ellipse(c, 16, 21 - bob, 13, 15, g);
    fill_ellipse(c, 16, 28 - bob, 7, 4, g[3]);  // pale belly
    eyes(c, cx, 16, 13 - bob, true);
    line(c, 19, 20 - bob, 25, 20 - bob, cx.c("ink"));
}

void heavy(Canvas& c, const Context& cx, int f) {  // b: a tall armoured brute, 32 x 48
    auto st = cx.ramp("steel");
    auto br = cx.ramp("brown");
    int bob = f % 2;
    feet(c, 16, 44, f, br[0], 6);
    shaded_rect(c, 7, 18 - bob, 19, 24, {br[0], br[1], br[2], br[3]});
    shaded_ellipse(c, 16, 13 - bob, 10, 10, st);
    // Visor slit with two glowing eyes, and two horns.
    fill_rect(c, 12, 12 - bob, 13, 4, cx.c("ink"));
    c.set(18, 13 - bob, cx.c("fire3"));
    c.set(22, 13 - bob, cx.c("fire3"));
    line(c, 8, 6 - bob, 5, 1 - bob, st[3]);
    line(c, 24, 6 - bob, 27, 1 - bob, st[3]);
    // Arms swinging.
    int sw = (f % 2 == 0) ? 2 : -2;
    thick_line(c, 8, 22 - bob, 5 + sw, 34, 4, st[1]);
    thick_line(c, 25, 22 - bob, 28 - sw, 34, 4, st[2]);
    fill_rect(c, 10, 28 - bob, 13, 2, cx.c("gold2"));  // belt
}

void hopper(Canvas& c, const Context& cx, int f) {  // c: a long-eared pink hopper, crouching then stretching
    auto p = cx.ramp("pink");
    auto sk = cx.ramp("skin");
    double squash = (f == 0 || f == 2) ? 1.0 : (f == 1 ? 0.85 : 1.1);
    double cy = 20 + (1 - squash) * 8;
    fill_ellipse(c, 10, 29, 5, 2.5, p[0]);
    fill_ellipse(c, 22, 29, 5, 2.5, p[0]);
    shaded_ellipse(c, 16, cy, 11, 9 * squash, {p[0], p[0], p[1], sk[3]});
    // Ears lean back in the stretch.
    int lean = f == 3 ? -3 : 0;
    thick_line(c, 13, int(cy - 7), 10 + lean, int(cy - 17), 3, p[1]);
    thick_line(c, 19, int(cy - 7), 18 + lean, int(cy - 18), 3, p[1]);
    eyes(c, cx, 16, int(cy) - 4, false);
    fill_ellipse(c, 24, cy + 2, 2, 1.5, sk[1]);
}

void shelled(Canvas& c, const Context& cx, int f) {  // d: an upright turtle carrying the shell, 32 x 48
    auto m = cx.ramp("moss");
    int step = (f % 2 == 0) ? 2 : -2;
    thick_line(c, 12, 36, 10 + step, 44, 4, m[1]);
    thick_line(c, 19, 36, 21 - step, 44, 4, m[0]);
    fill_ellipse(c, 10 + step, 45, 4, 2.5, m[0]);
    fill_ellipse(c, 21 - step, 45, 4, 2.5, m[0]);
    thick_line(c, 22, 20, 24, 14, 5, m[1]);    // neck
    fill_ellipse(c, 24, 11, 6, 6, m[2]);       // head above the shell
    fill_rect(c, 26, 9, 2, 3, cx.c("eye"));
    c.set(26, 9, cx.c("shine"));
    line(c, 25, 14, 29, 14, cx.c("ink"));
    shell(c, cx, 14, 27, 11, 12, f);
    thick_line(c, 22, 26, 27 + step / 2, 31, 3, m[2]);  // arm swinging ahead
}

void spiky(Canvas& c, const Context& cx, int f) {  // e: a red ball covered in steel spikes
    auto r = cx.ramp("red");
    auto st = cx.ramp("steel");
    int bob = (f % 2) ? 1 : 0;
    for (int k = 0; k < 10; ++k) {
        double a = k * 2 * kPi / 10 + f * 0.16;
        int sx = 16 + int(std::lround(std::cos(a) * 14)), sy = 17 - bob + int(std::lround(std::sin(a) * 13));
        line(c, 16 + int(std::cos(a) * 8), 17 - bob + int(std::sin(a) * 8), sx, sy, st[2]);
        c.set(sx, sy, st[3]);
    }
    shaded_ellipse(c, 16, 17 - bob, 10, 10, r);
    eyes(c, cx, 15, 13 - bob, true);
    for (int i = 0; i < 5; ++i) c.set(17 + i, 22 - bob + (i % 2), cx.c("shine"));  // teeth
}

void shell_only(Canvas& c, const Context& cx, int f) {  // f: the shell of d, pulled in and upright, spinning glint
    shell(c, cx, 16, 28, 12, 18, -1);
    int gx = 8 + f * 5;
    for (int k = 0; k < 3; ++k) c.set(gx, 16 + k, cx.c("shine"));
    c.set(gx + 1, 17, cx.c("shine"));
    c.set(gx, 19, cx.c("gold3"));
    // The opening the body pulled into.
    fill_ellipse(c, 16, 44, 7, 1.5, cx.c("brown0"));
}

void flyer(Canvas& c, const Context& cx, int f) {  // g: d with wings, flapping, 32 x 48
    auto m = cx.ramp("moss");
    double flap = std::sin(f * kPi / 2);
    for (int side : {0, 1}) {
        int wx = side ? 17 : 8;
        int tip = int(12 - flap * 9);
        for (int k = 0; k < 3; ++k)
            thick_line(c, wx, 22, wx - 6 + k * 3 + side * 7, tip + k * 2, 2, k == 1 ? cx.c("shine") : cx.c("steel3"));
    }
    thick_line(c, 22, 24, 24, 18, 5, m[1]);
    fill_ellipse(c, 24, 15, 6, 6, m[2]);
    fill_rect(c, 26, 13, 2, 3, cx.c("eye"));
    c.set(26, 13, cx.c("shine"));
    shell(c, cx, 14, 30, 11, 11, f);
    fill_ellipse(c, 10, 43, 3, 2, m[0]);  // legs tucked up
    fill_ellipse(c, 19, 43, 3, 2, m[0]);
}

}  // namespace

Canvas build_enemy(const Context& cx) {
    Canvas sheet(480, 480);
    struct Kind {
        int x, y, h;
        void (*draw)(Canvas&, const Context&, int);
    };
    const Kind kinds[] = {{0, 0, 48, walker},      {0, 96, 48, heavy},  {0, 384, 32, hopper}, {0, 192, 48, shelled},
                          {160, 96, 32, spiky},    {0, 288, 48, shell_only}, {160, 0, 48, flyer}};
    for (const Kind& k : kinds)
        for (int f = 0; f < 4; ++f) {
            Canvas cell(32, k.h);
            k.draw(cell, cx, f);
            outline(cell, Rect{0, 0, 32, k.h}, cx.c("ink"));
            blit(cell, Rect{0, 0, 32, k.h}, sheet, k.x + 32 * f, k.y, true);         // facing left
            blit(cell, Rect{0, 0, 32, k.h}, sheet, k.x + 32 * f, k.y + k.h, false);  // facing right
        }
    return sheet;
}

}  // namespace assetgen
