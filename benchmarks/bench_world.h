#pragma once
// The display and picture slots the play benchmarks draw with: every slot at its game size,
// filled with one colour, on the headless backend.
#include <cstdint>
#include <cstring>

#include "graphics/display.h"
#include "platform/headless/headless_control.h"

inline void fill_bench_slot(int slot, int width, int height, uint8_t colour)
{
    create_surface(slot, width, height);
    if (surfaces[slot] != nullptr)
        std::memset(surfaces[slot]->pixels(), colour, size_t(surfaces[slot]->pitch()) * height);
}

inline void open_bench_display()
{
    platform::headless::reset();
    init_display(0, SCREEN_W, SCREEN_H);
    fill_bench_slot(SURF_CHR, 640, 384, 3);
    fill_bench_slot(SURF_BEAM, 385, 195, 4);
    fill_bench_slot(SURF_CHIP, 320, 320, 5);
    fill_bench_slot(SURF_BG_UPPER, 320, 240, 6);
    fill_bench_slot(SURF_BG_LOWER, 320, 240, 7);
    fill_bench_slot(SURF_EXPLODE, 320, 320, 8);
    fill_bench_slot(SURF_ENEMY, 480, 480, 9);
}
