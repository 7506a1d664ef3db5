#pragma once
// A display set up on the headless backend, with a distinct palette, for drawing tests.

#include <gtest/gtest.h>

#include "graphics/display.h"
#include "platform/display.h"
#include "platform/headless/headless_control.h"
#include "test_bmp.h"

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::reset();
        for (platform::Surface*& slot : surfaces) slot = nullptr;
        page_flip_mode = 0;
        ASSERT_EQ(init_display(1, SCREEN_W, SCREEN_H), 1);
        test_bmp::distinct_palette(palette_entries);
        platform::display_set_palette(0, 256, palette_entries);
    }

    void TearDown() override
    {
        release_display();
        page_flip_mode = 0;
    }

    platform::Surface& back() { return *back_buffer(); }

    // Fills the back buffer with one index.
    void fill_back(uint8_t colour) { platform::fill_rect(back(), nullptr, colour); }

    // A slot surface whose pixel (x, y) is pattern(x, y): never 0 unless zero_at says so.
    static uint8_t pattern(int x, int y) { return static_cast<uint8_t>(1 + (x * 3 + y * 5) % 250); }
    platform::Surface& make_pattern_slot(int slot, int width, int height)
    {
        create_surface(slot, width, height);
        platform::Surface& s = *surfaces[slot];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) s.pixels()[y * s.pitch() + x] = pattern(x, y);
        return s;
    }
};
