// An 8-bit picture in palette indices with the few drawing operations the sheet builders need.
// Index 0 is transparent everywhere in the game, so "clear" means 0.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;

    Canvas() = default;
    Canvas(int width, int height, uint8_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : 0; }
    void set(int x, int y, uint8_t c) {
        if (inside(x, y)) px[size_t(y) * w + x] = c;
    }
    // Only paints where nothing is yet (used for outlines and shadows behind shapes).
    void set_under(int x, int y, uint8_t c) {
        if (inside(x, y) && get(x, y) == 0) set(x, y, c);
    }
};

struct Rect {
    int x, y, w, h;
};

void fill_rect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
void frame_rect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
void line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
void thick_line(Canvas& c, int x0, int y0, int x1, int y1, int width, uint8_t colour);
// Fills an ellipse; shade(dx, dy) with dx, dy in -1..1 relative to the centre picks the colour,
// which lets a shape be lit from the upper left.
void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry,
                  const std::function<uint8_t(double, double)>& shade);
void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry, uint8_t colour);
// Lit from the upper left with a ramp of dark..light indices.
void shaded_ellipse(Canvas& c, double cx, double cy, double rx, double ry, const std::vector<uint8_t>& ramp);
void shaded_rect(Canvas& c, int x, int y, int w, int h, const std::vector<uint8_t>& ramp);

// Puts a one-pixel outline of `colour` round every opaque pixel inside the cell, without
// leaving the cell.
void outline(Canvas& c, Rect cell, uint8_t colour);
// Copies a cell, optionally mirrored left-right, skipping transparent pixels when keyed.
void blit(const Canvas& src, Rect from, Canvas& dst, int dx, int dy, bool mirror = false, bool keyed = true);
void recolour(Canvas& c, Rect cell, const std::vector<std::pair<uint8_t, uint8_t>>& map);

}  // namespace assetgen
