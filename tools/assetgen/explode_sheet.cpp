// bmp/explode.bmp, 320 x 320: the explosion, nine 32 x 32 pictures in a column at the left edge,
// from the first flash to the last wisp of smoke.
#include <cmath>

#include "context.h"

namespace assetgen {

Canvas build_explode(const Context& cx) {
    Canvas sheet(320, 320);
    auto fire = cx.ramp("fire");
    auto gold = cx.ramp("gold");
    auto grey = cx.ramp("grey");
    for (int f = 0; f < 9; ++f) {
        Canvas cell(32, 32);
        if (f <= 1) {  // flash: a white star growing
            double r = 5 + f * 4;
            fill_ellipse(cell, 16, 16, r, r, [&](double dx, double dy) {
                double d = dx * dx + dy * dy;
                return d < 0.3 ? cx.c("shine") : d < 0.7 ? gold[3] : gold[2];
            });
            for (int k = 0; k < 8; ++k) {
                double a = k * 3.14159265 / 4;
                line(cell, 16, 16, 16 + int(std::cos(a) * (r + 4)), 16 + int(std::sin(a) * (r + 4)), gold[3]);
            }
        } else if (f <= 4) {  // fireball, hot core cooling outwards
            double r = 11 + (f - 2) * 1.5;
            for (int b = 0; b < 5; ++b) {
                double a = b * 1.2566 + f;
                double bx = 16 + std::cos(a) * 5, by = 16 + std::sin(a) * 5;
                fill_ellipse(cell, bx, by, r * 0.6, r * 0.6, [&](double dx, double dy) {
                    double d = std::sqrt(dx * dx + dy * dy) + (f - 2) * 0.15 - dy * 0.1;
                    return d < 0.45 ? gold[3] : d < 0.75 ? fire[3] : d < 0.95 ? fire[2] : fire[1];
                });
            }
            if (f == 4)
                for (int k = 0; k < 12; ++k) cell.set(4 + (k * 7) % 24, 4 + (k * 11) % 24, grey[10]);
        } else {  // smoke puffs drifting apart and thinning
            int t = f - 5;
            for (int b = 0; b < 4; ++b) {
                double a = b * 1.5708 + 0.7;
                double dist = 6 + t * 2.5;
                double r = 6.5 - t * 1.2;
                double bx = 16 + std::cos(a) * dist, by = 16 + std::sin(a) * dist - t;
                fill_ellipse(cell, bx, by, r, r, [&](double dx, double dy) {
                    int base = 24 - t * 2;
                    return grey[size_t(std::clamp(base + int((-dx - dy) * 3), 2, 28))];
                });
            }
            if (t == 0) fill_ellipse(cell, 16, 16, 3, 3, fire[2]);
        }
        outline(cell, Rect{0, 0, 32, 32}, f <= 4 ? fire[0] : grey[4]);
        blit(cell, Rect{0, 0, 32, 32}, sheet, 0, 32 * f);
    }
    return sheet;
}

}  // namespace assetgen
