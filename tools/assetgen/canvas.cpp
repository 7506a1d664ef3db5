#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

void fill_rect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) c.set(i, j, colour);
}

void frame_rect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
    for (int i = x; i < x + w; ++i) {
        c.set(i, y, colour);
        c.set(i, y + h - 1, colour);
    }
    for (int j = y; j < y + h; ++j) {
        c.set(x, j, colour);
        c.set(x + w - 1, j, colour);
    }
}

void line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void thick_line(Canvas& c, int x0, int y0, int x1, int y1, int width, uint8_t colour) {
    int lo = -(width - 1) / 2, hi = width / 2;
    for (int a = lo; a <= hi; ++a)
        for (int b = lo; b <= hi; ++b) line(c, x0 + a, y0 + b, x1 + a, y1 + b, colour);
}

void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry,
                  const std::function<uint8_t(double, double)>& shade) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, shade(dx, dy));
        }
}

void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry, uint8_t colour) {
    fill_ellipse(c, cx, cy, rx, ry, [colour](double, double) { return colour; });
}

static uint8_t ramp_pick(const std::vector<uint8_t>& ramp, double light) {
    // light 0 = darkest, 1 = lightest
    int n = int(ramp.size());
    int i = std::clamp(int(light * n), 0, n - 1);
    return ramp[size_t(i)];
}

void shaded_ellipse(Canvas& c, double cx, double cy, double rx, double ry, const std::vector<uint8_t>& ramp) {
    fill_ellipse(c, cx, cy, rx, ry, [&ramp](double dx, double dy) {
        // Lambert-like term for a light at the upper left, plus a bright spot.
        double nz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
        double l = (-dx * 0.5 - dy * 0.6 + nz * 0.62);
        double light = std::clamp(0.5 + 0.55 * l - 0.15, 0.0, 0.999);
        return ramp_pick(ramp, light);
    });
}

void shaded_rect(Canvas& c, int x, int y, int w, int h, const std::vector<uint8_t>& ramp) {
    // Top and left edges light, bottom and right dark, the face in the middle shade.
    int n = int(ramp.size());
    uint8_t face = ramp[size_t(std::max(0, n / 2))];
    fill_rect(c, x, y, w, h, face);
    for (int i = x; i < x + w; ++i) c.set(i, y + h - 1, ramp[0]);
    for (int j = y; j < y + h; ++j) c.set(x + w - 1, j, ramp[0]);
    for (int i = x; i < x + w - 1; ++i) c.set(i, y, ramp[size_t(n - 1)]);
    for (int j = y; j < y + h - 1; ++j) c.set(x, j, ramp[size_t(n - 1)]);
}

void outline(Canvas& c, Rect cell, uint8_t colour) {
    std::vector<uint8_t> mark(size_t(cell.w) * cell.h, 0);
    auto opaque = [&](int x, int y) {
        if (x < cell.x || y < cell.y || x >= cell.x + cell.w || y >= cell.y + cell.h) return false;
        return c.get(x, y) != 0;
    };
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x)
            if (!opaque(x, y) && (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                mark[size_t(y - cell.y) * cell.w + (x - cell.x)] = 1;
    for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x)
            if (mark[size_t(y) * cell.w + x]) c.set(cell.x + x, cell.y + y, colour);
}

void blit(const Canvas& src, Rect from, Canvas& dst, int dx, int dy, bool mirror, bool keyed) {
    for (int y = 0; y < from.h; ++y)
        for (int x = 0; x < from.w; ++x) {
            int sx = mirror ? from.x + from.w - 1 - x : from.x + x;
            uint8_t v = src.get(sx, from.y + y);
            if (keyed && v == 0) continue;
            dst.set(dx + x, dy + y, v);
        }
}

void recolour(Canvas& c, Rect cell, const std::vector<std::pair<uint8_t, uint8_t>>& map) {
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            uint8_t v = c.get(x, y);
            for (auto [from, to] : map)
                if (v == from) {
                    c.set(x, y, to);
                    break;
                }
        }
}

}  // namespace assetgen
