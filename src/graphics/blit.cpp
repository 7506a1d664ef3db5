// Sprite copies into the back buffer, clipped against the whole screen.
#include "graphics/blit.h"

#include "graphics/display.h"

bool clip_to_screen(int& x, int& y, int& left, int& top, int& right, int& bottom)
{
    const int w = right - left;
    const int h = bottom - top;
    // The right and bottom cuts use the position before the left and top cuts move it, so a
    // picture that sticks out on both sides is cut on both.
    if (x + w > SCREEN_W) right = SCREEN_W - x + left;
    if (y + h > SCREEN_H) bottom = SCREEN_H - y + top;
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    return !(right < left || bottom < top);
}

static void draw_clipped(int x, int y, int slot, int left, int top, int right, int bottom, bool keyed)
{
    if (slot < 0 || slot >= SURFACE_SLOTS || surfaces[slot] == nullptr) return;
    platform::Surface* back = back_buffer();
    if (back == nullptr) return;
    if (!clip_to_screen(x, y, left, top, right, bottom)) return;
    platform::blit_fast(*back, x, y, *surfaces[slot], platform::Rect{left, top, right, bottom}, keyed);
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
    if (!platform::blit_stretch(*surfaces[SURF_WORK], platform::Rect{0, 0, width, height}, *surfaces[slot],
                                platform::Rect{left, top, right, bottom}))
        return;
    draw_sprite(x, y, SURF_WORK, 0, 0, width, height);
}
