// One play-like pass of drawing: the eight opaque background copies that cover the screen,
// 300 colour-keyed 32 x 32 sprites, 60 opaque copies, one 20-pixel text box and one present,
// with the palette conversion to ARGB8888 that the real display does when it uploads the
// frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "platform/display.h"
#include "platform/headless/headless_control.h"

namespace {

void set_up_display()
{
    platform::headless::reset();
    for (platform::Surface*& slot : surfaces) slot = nullptr;
    init_display(1, SCREEN_W, SCREEN_H);
    for (int i = 0; i < 256; ++i)
        palette_entries[i] = platform::PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                                    static_cast<uint8_t>(i * 3), 0};
    platform::display_set_palette(0, 256, palette_entries);
    text_font_alloc();
    create_surface(SURF_CHR, 640, 384);
    create_surface(SURF_CHIP, 320, 320);
    create_surface(SURF_BG_UPPER, 320, 240);
    create_surface(SURF_BG_LOWER, 320, 240);
    for (platform::Surface* s : {surfaces[SURF_CHR], surfaces[SURF_CHIP], surfaces[SURF_BG_UPPER], surfaces[SURF_BG_LOWER]})
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x)
                s->pixels()[y * s->pitch() + x] = static_cast<uint8_t>((x ^ y) % 7 == 0 ? 0 : (x + y) & 0xFF);
}

void BM_PlayLikePass(benchmark::State& state)
{
    set_up_display();
    std::vector<uint32_t> upload(static_cast<std::size_t>(SCREEN_W) * SCREEN_H);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The background: each half of the screen from two copies of its picture, split where
        // the scrolling puts the seam (as the play screen draws it).
        const int b = 1 + frame % 319;
        for (const int slot : {SURF_BG_UPPER, SURF_BG_LOWER}) {
            const int y = slot == SURF_BG_UPPER ? 0 : 240;
            draw_opaque(320 - b, y, slot, 0, 0, b, 240);
            draw_opaque(0, y, slot, b, 0, 320, 240);
            draw_opaque(640 - b, y, slot, 0, 0, b, 240);
            draw_opaque(320, y, slot, b, 0, 320, 240);
        }
        for (int i = 0; i < 300; ++i) {
            const int x = (i * 37 + frame) % 680 - 20;
            const int y = (i * 53) % 500 - 10;
            draw_sprite(x, y, SURF_CHIP, (i % 10) * 32, (i / 10 % 10) * 32, (i % 10) * 32 + 32, (i / 10 % 10) * 32 + 32);
        }
        for (int i = 0; i < 60; ++i) draw_opaque(5 + i % 30, 5 + i, SURF_CHR, 288, 288, 298, 289);
        text_begin(20);
        text_colours(COLOUR_WHITE, COLOUR_BLACK, 1);
        text_box(0, 220, 640, 260, "STAGE 1", ALIGN_CENTRE);
        text_end();
        present(0, 0);
        const platform::Surface& shown = *platform::display_primary();
        platform::convert_indexed_to_argb8888(shown.pixels(), shown.pitch(), SCREEN_W, SCREEN_H,
                                              platform::display_palette(), upload.data(), SCREEN_W * 4);
        benchmark::DoNotOptimize(upload.data());
    }
    release_display();
}
BENCHMARK(BM_PlayLikePass)->Unit(benchmark::kMillisecond);

}  // namespace
