// The pool of explosion fragments.
#include "play/fragments.h"

#include "core/random.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "play/play_types.h"
#include "stage/stage_types.h"

Fragment fragments[MAX_FRAGMENTS];

namespace {

constexpr int32_t SCATTER = 56;  // offsets of -28 .. 27 pixels
constexpr int32_t START_PICTURES = 5;  // a fragment starts on one of pictures 0..4
constexpr int32_t LAST_PICTURE = 8;
constexpr int32_t TICKS_PER_PICTURE = 2;
constexpr int32_t PICTURE_SIZE = 32;

}  // namespace

void spawn_fragments(int32_t x, int32_t y, int32_t count)
{
    for (Fragment& f : fragments) {
        if (count <= 0) return;
        if (f.active != 0) continue;
        f.active = 1;
        int32_t dx = 0;
        int32_t dy = 0;
        // The last fragment of a burst lies exactly on the point.
        if (count != 1) {
            dx = random_next() % SCATTER - SCATTER / 2;
            dy = random_next() % SCATTER - SCATTER / 2;
        }
        f.x = x + dx;
        f.y = y + dy;
        f.tick = random_next() % START_PICTURES;
        f.frame = f.tick;
        count -= 1;
    }
}

void animate_fragments()
{
    for (Fragment& f : fragments) {
        if (f.active != 1) continue;
        f.tick += 1;
        if (f.tick >= TICKS_PER_PICTURE) {
            f.frame += 1;
            if (f.frame > LAST_PICTURE) f.active = 0;
            f.tick = 0;
        }
    }
}

void draw_fragments()
{
    for (const Fragment& f : fragments) {
        if (f.active != 1) continue;
        const int32_t top = PICTURE_SIZE * f.frame;
        draw_sprite(f.x + scroll_x, f.y - scroll_y, SURF_EXPLODE, 0, top, PICTURE_SIZE,
                    top + PICTURE_SIZE);
    }
}

void clear_fragments()
{
    for (Fragment& f : fragments) {
        f.x = 0;
        f.y = 0;
        f.frame = 0;
        f.tick = 0;
        f.active = 0;
    }
}
