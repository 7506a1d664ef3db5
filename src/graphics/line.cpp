// The Bresenham line of the pause overlay: into the locked back buffer, or as a step of the
// picture.
#include <cstdlib>

#include "graphics/back_buffer_lock.h"
#include "graphics/deferred_drawing.h"
#include "graphics/display.h"

namespace {

struct Pixels {
    uint8_t* pixels;
    int32_t pitch;
};

void plot(Pixels p, int x, int y, uint8_t colour)
{
    if (x < 0 || x >= SCREEN_W || y < 0 || y >= SCREEN_H) return;
    p.pixels[y * p.pitch + x] = colour;
}

bool ends_inside(int x0, int y0, int x1, int y1)
{
    return x0 >= 0 && x0 <= SCREEN_W && x1 >= 0 && x1 <= SCREEN_W && y0 >= 0 && y0 <= SCREEN_H && y1 >= 0 &&
           y1 <= SCREEN_H;
}

}  // namespace

int draw_line(int x0, int y0, int x1, int y1, int colour)
{
    if (!ends_inside(x0, y0, x1, y1)) return 0;
    if (back_pixels == nullptr) return 0;
    draw_line_into(back_pixels, back_pitch, x0, y0, x1, y1, static_cast<uint8_t>(colour));
    return 1;
}

int draw_screen_line(int x0, int y0, int x1, int y1, int colour)
{
    if (!ends_inside(x0, y0, x1, y1)) return 0;
    if (!drawing_possible()) return 0;
    DrawCommand step;
    step.kind = DrawKind::line;
    step.x = x0;
    step.y = y0;
    step.width = x1;
    step.height = y1;
    step.colour = static_cast<uint8_t>(colour);
    drawing_add(step);
    return 1;
}

void draw_line_into(uint8_t* pixels, int32_t pitch, int x0, int y0, int x1, int y1, uint8_t c)
{
    const Pixels p{pixels, pitch};
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    if (dx > dy) {
        // Mostly horizontal, run left to right; the end pixel is plotted (dx + 1 pixels).
        int x = x0, y = y0, end_x = x1, end_y = y1;
        if (x0 > x1) {
            x = x1, y = y1, end_x = x0, end_y = y0;
        }
        const int step_y = end_y > y ? 1 : -1;
        plot(p, x, y, c);
        int error = dx >> 1;
        for (;;) {
            ++x;
            if (x > end_x) break;
            error -= dy;
            if (error < 0) {
                error += dx;
                y += step_y;
            }
            plot(p, x, y, c);
        }
    } else {
        // Mostly vertical, run top to bottom; the end row is left out (dy pixels, one when
        // dy is 0).
        int x = x0, y = y0, end_x = x1, end_y = y1;
        if (y0 > y1) {
            x = x1, y = y1, end_x = x0, end_y = y0;
        }
        const int step_x = end_x > x ? 1 : -1;
        plot(p, x, y, c);
        int error = dy >> 1;
        for (;;) {
            ++y;
            if (y >= end_y) break;
            error -= dx;
            if (error < 0) {
                error += dy;
                x += step_x;
            }
            plot(p, x, y, c);
        }
    }
}
