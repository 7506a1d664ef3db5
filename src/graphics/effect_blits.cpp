// The blended and the shifted copy: checked and clipped here, drawn pixel by pixel with the
// rest of the picture.
#include "graphics/effect_blits.h"

#include <cstdint>

#include "graphics/blit.h"
#include "graphics/colour_tables.h"
#include "graphics/deferred_drawing.h"
#include "graphics/display.h"
#include "platform/surface.h"

namespace {

// The checks of a locked copy: both surfaces can be locked, and the source rectangle
// (left, top) w x h lies inside the slot's picture (a rectangle from a bad kind table must not
// read beyond it).
const platform::Surface* copy_source(int slot, int left, int top, int w, int h)
{
    const platform::Surface* surface = slot >= 0 && slot < SURFACE_SLOTS ? surfaces[slot] : nullptr;
    if (!drawing_possible(surface)) return nullptr;
    if (left < 0 || top < 0 || left + w > surface->width() || top + h > surface->height()) return nullptr;
    return surface;
}

}  // namespace

int draw_blended(int x, int y, int slot, int left, int top, int right, int bottom, int key)
{
    int w = right - left;
    int h = bottom - top;
    if (x + w > SCREEN_W) w = SCREEN_W - x;
    if (y + h > SCREEN_H) h = SCREEN_H - y;
    if (x < 0) {
        left -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        h += y;
        y = 0;
    }
    if (w < 0 || h < 0) return 0;

    const platform::Surface* source = copy_source(slot, left, top, w, h);
    if (source == nullptr) return 0;
    DrawCommand step = copy_step(DrawKind::blended, x, y, platform::Rect{left, top, left + w, top + h}, *source);
    step.key = key;
    step.tables = colour_tables_generation;
    drawing_add(step);
    return 1;
}

int draw_shifted(int x, int y, int slot, int left, int top, int right, int bottom, int key, int shift)
{
    if (shift > 255) shift %= 256;
    // The clipping of draw_sprite.
    if (!clip_to_screen(x, y, left, top, right, bottom)) return 0;

    const platform::Surface* source = copy_source(slot, left, top, right - left, bottom - top);
    if (source == nullptr) return 0;
    DrawCommand step = copy_step(DrawKind::shifted, x, y, platform::Rect{left, top, right, bottom}, *source);
    step.key = key;
    step.shift = shift;
    drawing_add(step);
    return 1;
}
