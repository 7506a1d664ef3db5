// The blended and the shifted copy: per-pixel work on the locked back buffer and slot.
#include "play/effect_blits.h"

#include <cstdint>

#include "graphics/back_buffer_lock.h"
#include "graphics/blit.h"
#include "graphics/colour_tables.h"
#include "graphics/display.h"
#include "platform/surface.h"

namespace {

// Locks the back buffer, then the slot's surface, and checks that the source rectangle
// (left, top) w x h lies inside that surface. On any failure nothing stays locked.
bool lock_for_copy(int slot, int left, int top, int w, int h, platform::LockedPixels& source)
{
    if (!lock_back_buffer()) return false;
    platform::Surface* surface = slot >= 0 && slot < SURFACE_SLOTS ? surfaces[slot] : nullptr;
    if (surface == nullptr || !platform::surface_lock(*surface, source)) {
        unlock_back_buffer();
        return false;
    }
    // A rectangle from a bad kind table must not read beyond the picture.
    if (left < 0 || top < 0 || left + w > source.width || top + h > source.height) {
        unlock_back_buffer();
        platform::surface_unlock(*surface);
        return false;
    }
    return true;
}

void unlock_after_copy(int slot)
{
    unlock_back_buffer();
    platform::surface_unlock(*surfaces[slot]);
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

    platform::LockedPixels source;
    if (!lock_for_copy(slot, left, top, w, h, source)) return 0;
    for (int r = 0; r < h; ++r) {
        const uint8_t* s = source.pixels + (top + r) * source.pitch + left;
        uint8_t* d = back_pixels + (y + r) * back_pitch + x;
        for (int c = 0; c < w; ++c) {
            if (key >= 0 && s[c] == key) continue;
            d[c] = blend_table[d[c]][s[c]];
        }
    }
    unlock_after_copy(slot);
    return 1;
}

int draw_shifted(int x, int y, int slot, int left, int top, int right, int bottom, int key, int shift)
{
    if (shift > 255) shift %= 256;
    // The clipping of draw_sprite.
    if (!clip_to_screen(x, y, left, top, right, bottom)) return 0;

    platform::LockedPixels source;
    if (!lock_for_copy(slot, left, top, right - left, bottom - top, source)) return 0;
    for (int r = top; r < bottom; ++r) {
        const uint8_t* s = source.pixels + r * source.pitch;
        uint8_t* d = back_pixels + (y + r - top) * back_pitch + x;
        for (int c = left; c < right; ++c) {
            if (key >= 0 && s[c] == key) continue;
            d[c - left] = static_cast<uint8_t>(s[c] + shift);
        }
    }
    unlock_after_copy(slot);
    return 1;
}
