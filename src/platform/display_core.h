#pragma once
// The display's bookkeeping shared by both backends: the primary chain, the palette, the
// off-screen surfaces and the memory they take. Backends add opening the screen, showing
// the primary and releasing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"

namespace platform::detail {

struct DisplayCore {
    bool created = false;
    int width = 0;
    int height = 0;
    std::unique_ptr<Surface> primary;
    std::unique_ptr<Surface> back;
    bool palette_exists = false;
    PaletteEntry palette[256] = {};
    std::uint64_t palette_generation = 0;
    std::vector<std::unique_ptr<Surface>> surfaces;
    // Called before the primary surface goes, so a backend can keep the last picture.
    void (*before_primary_release)() = nullptr;
};

DisplayCore& display_core();

// The mode's bookkeeping: only 8 bits per pixel, on a created display.
bool display_core_set_mode(int width, int height, int bits_per_pixel);

// Exchanges the primary's and the back buffer's pixels; fails when either is missing or lost.
bool display_core_flip();

// Marks every surface lost (the screen was taken away from the game).
void display_mark_all_lost();

// Drops everything the core holds.
void display_core_reset();

// What the display reports as its video memory.
inline constexpr std::uint64_t VIDEO_MEMORY_TOTAL = 16u * 1024u * 1024u;

}  // namespace platform::detail
