// Sprite copies into the back buffer, clipped against the whole screen.
#include "graphics/blit.h"

#include "graphics/deferred_drawing.h"
#include "graphics/display.h"

bool clip_to_screen(int& x, int& y, int& left, int& top, int& right, int& bottom)
{
    // Worked out in 64 bits: a position far off the screen must not overflow on its way to
    // being cut away. What survives lies inside the rectangle given, so it fits again.
    int64_t px = x, py = y, l = left, t = top, r = right, b = bottom;
    const int64_t w = r - l;
    const int64_t h = b - t;
    // The right and bottom cuts use the position before the left and top cuts move it, so a
    // picture that sticks out on both sides is cut on both.
    if (px + w > SCREEN_W) r = SCREEN_W - px + l;
    if (py + h > SCREEN_H) b = SCREEN_H - py + t;
    if (px < 0) {
        l -= px;
        px = 0;
    }
    if (py < 0) {
        t -= py;
        py = 0;
    }
    if (r < l || b < t) return false;
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    left = static_cast<int>(l);
    top = static_cast<int>(t);
    right = static_cast<int>(r);
    bottom = static_cast<int>(b);
    return true;
}

static void draw_clipped(int x, int y, int slot, int left, int top, int right, int bottom, bool keyed)
{
    if (slot < 0 || slot >= SURFACE_SLOTS || !drawing_possible(surfaces[slot])) return;
    if (!clip_to_screen(x, y, left, top, right, bottom)) return;
    drawing_add(copy_step(keyed ? DrawKind::keyed : DrawKind::opaque, x, y, platform::Rect{left, top, right, bottom},
                          *surfaces[slot]));
}

void draw_sprite(int x, int y, int slot, int left, int top, int right, int bottom)
{
    draw_clipped(x, y, slot, left, top, right, bottom, true);
}

void draw_opaque(int x, int y, int slot, int left, int top, int right, int bottom)
{
    draw_clipped(x, y, slot, left, top, right, bottom, false);
}

void draw_stretched(int x, int y, int slot, int left, int top, int right, int bottom, int width, int height)
{
    if (slot < 0 || slot >= SURFACE_SLOTS || surfaces[slot] == nullptr || surfaces[SURF_WORK] == nullptr) return;
    // The scratch surface is not cleared: the stretch overwrites exactly the corner that the
    // keyed copy below reads. A stretch that copies nothing (an empty source, or one the slot
    // cannot give) draws nothing, rather than whatever an earlier stretch left there.
    if (right <= left || bottom <= top) return;
    if (!drawing_possible(surfaces[slot]) || !drawing_possible(surfaces[SURF_WORK])) return;
    int clip_left = 0, clip_top = 0, clip_right = width, clip_bottom = height;
    if (!clip_to_screen(x, y, clip_left, clip_top, clip_right, clip_bottom)) return;
    // rect is the part of the scaled picture that lands on the screen; from is what is scaled.
    DrawCommand step =
        copy_step(DrawKind::stretched, x, y, platform::Rect{clip_left, clip_top, clip_right, clip_bottom}, *surfaces[slot]);
    step.from = platform::Rect{left, top, right, bottom};
    step.width = width;
    step.height = height;
    drawing_add(step);
}
