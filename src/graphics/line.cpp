// The Bresenham line of the pause overlay, written straight into the locked back buffer.
#include <cstdlib>

#include "graphics/back_buffer_lock.h"
#include "graphics/display.h"

static void plot(int x, int y, uint8_t colour)
{
    if (x < 0 || x >= SCREEN_W || y < 0 || y >= SCREEN_H) return;
    back_pixels[y * back_pitch + x] = colour;
}

int draw_line(int x0, int y0, int x1, int y1, int colour)
{
    if (x0 < 0 || x0 > SCREEN_W || x1 < 0 || x1 > SCREEN_W) return 0;
    if (y0 < 0 || y0 > SCREEN_H || y1 < 0 || y1 > SCREEN_H) return 0;
    if (back_pixels == nullptr) return 0;
    const uint8_t c = static_cast<uint8_t>(colour);
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    if (dx > dy) {
        // Mostly horizontal, run left to right; the end pixel is plotted (dx + 1 pixels).
        int x = x0, y = y0, end_x = x1, end_y = y1;
        if (x0 > x1) {
            x = x1, y = y1, end_x = x0, end_y = y0;
        }
        const int step_y = end_y > y ? 1 : -1;
        plot(x, y, c);
        int error = dx >> 1;
        for (;;) {
            ++x;
            if (x > end_x) break;
            error -= dy;
            if (error < 0) {
                error += dx;
                y += step_y;
            }
            plot(x, y, c);
        }
    } else {
        // Mostly vertical, run top to bottom; the end row is left out (dy pixels, one when
        // dy is 0).
        int x = x0, y = y0, end_x = x1, end_y = y1;
        if (y0 > y1) {
            x = x1, y = y1, end_x = x0, end_y = y0;
        }
        const int step_x = end_x > x ? 1 : -1;
        plot(x, y, c);
        int error = dy >> 1;
        for (;;) {
            ++y;
            if (y >= end_y) break;
            error -= dx;
            if (error < 0) {
                error += dy;
                x += step_x;
            }
            plot(x, y, c);
        }
    }
    return 1;
}
