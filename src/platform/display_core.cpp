#include "platform/display_core.h"

#include <algorithm>

namespace platform::detail {

DisplayCore& display_core()
{
    static DisplayCore core;
    return core;
}

bool display_core_set_mode(int width, int height, int bits_per_pixel)
{
    DisplayCore& core = display_core();
    if (!core.created || bits_per_pixel != 8 || width <= 0 || height <= 0) return false;
    core.width = width;
    core.height = height;
    return true;
}

bool display_core_flip()
{
    DisplayCore& core = display_core();
    if (!core.primary || !core.back || core.primary->is_lost() || core.back->is_lost()) return false;
    core.primary->swap_pixels(*core.back);
    return true;
}

void display_mark_all_lost()
{
    DisplayCore& core = display_core();
    if (core.primary) core.primary->mark_lost();
    if (core.back) core.back->mark_lost();
    for (auto& s : core.surfaces) s->mark_lost();
}

void display_core_reset()
{
    DisplayCore& core = display_core();
    core.surfaces.clear();
    core.primary.reset();
    core.back.reset();
    core.palette_exists = false;
    std::fill(std::begin(core.palette), std::end(core.palette), PaletteEntry{});
    ++core.palette_generation;
    core.created = false;
    core.width = 0;
    core.height = 0;
}

}  // namespace platform::detail

namespace platform {

using detail::display_core;

bool display_create_primary()
{
    auto& core = display_core();
    if (!core.created || core.width <= 0 || core.height <= 0) return false;
    core.primary = std::make_unique<Surface>(core.width, core.height);
    core.back = std::make_unique<Surface>(core.width, core.height);
    return true;
}

Surface* display_primary() { return display_core().primary.get(); }
Surface* display_back_buffer() { return display_core().back.get(); }

bool display_create_palette(const PaletteEntry* entries)
{
    auto& core = display_core();
    if (!core.created) return false;
    core.palette_exists = true;
    std::copy(entries, entries + 256, core.palette);
    ++core.palette_generation;
    return true;
}

bool display_set_palette(int first, int count, const PaletteEntry* entries)
{
    auto& core = display_core();
    if (!core.palette_exists || first < 0 || count < 0 || first + count > 256) return false;
    std::copy(entries, entries + count, core.palette + first);
    ++core.palette_generation;
    return true;
}

const PaletteEntry* display_palette() { return display_core().palette; }

void display_release_palette()
{
    auto& core = display_core();
    core.palette_exists = false;
}

std::uint8_t display_nearest_index(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Text asks for the same few colours several times a pass: the answers are kept for as
    // long as the palette stays the same.
    struct Answer {
        std::uint32_t colour = 0;
        std::uint64_t palette_generation = 0;
        std::uint8_t index = 0;
        bool known = false;
    };
    static Answer answers[16];
    auto& core = display_core();
    const std::uint32_t colour = std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    Answer& a = answers[(colour ^ colour >> 7 ^ colour >> 15) % 16];
    if (!a.known || a.colour != colour || a.palette_generation != core.palette_generation) {
        a.colour = colour;
        a.palette_generation = core.palette_generation;
        a.index = nearest_palette_index(core.palette, red, green, blue);
        a.known = true;
    }
    return a.index;
}

Surface* display_create_surface(int width, int height)
{
    auto& core = display_core();
    if (!core.created || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    core.surfaces.push_back(std::make_unique<Surface>(width, height));
    return core.surfaces.back().get();
}

void display_release_surface(Surface* surface)
{
    auto& list = display_core().surfaces;
    std::erase_if(list, [surface](const std::unique_ptr<Surface>& s) { return s.get() == surface; });
}

bool display_primary_is_lost()
{
    auto& core = display_core();
    return core.primary && core.primary->is_lost();
}

bool display_restore_primary()
{
    auto& core = display_core();
    if (!core.primary) return false;
    core.primary->restore();
    if (core.back) core.back->restore();
    return true;
}

void display_release_primary()
{
    auto& core = display_core();
    if (core.primary && core.before_primary_release) core.before_primary_release();
    core.primary.reset();
    core.back.reset();
}

Rect display_fit_rect(int out_width, int out_height, int width, int height)
{
    if (width <= 0 || height <= 0 || out_width <= 0 || out_height <= 0) return Rect{0, 0, 0, 0};
    int w = width;
    int h = height;
    const int scale = std::min(out_width / width, out_height / height);
    if (scale >= 1) {
        w = width * scale;
        h = height * scale;
    } else if (static_cast<std::int64_t>(out_width) * height <= static_cast<std::int64_t>(out_height) * width) {
        w = out_width;
        h = static_cast<int>(static_cast<std::int64_t>(height) * out_width / width);
    } else {
        h = out_height;
        w = static_cast<int>(static_cast<std::int64_t>(width) * out_height / height);
    }
    const int left = (out_width - w) / 2;
    const int top = (out_height - h) / 2;
    return Rect{left, top, left + w, top + h};
}

bool display_exists() { return display_core().created; }

VideoMemory display_video_memory()
{
    auto& core = display_core();
    std::uint64_t used = 0;
    auto count = [&used](const Surface* s) {
        if (s) used += static_cast<std::uint64_t>(s->pitch()) * static_cast<std::uint64_t>(s->height());
    };
    count(core.primary.get());
    count(core.back.get());
    for (auto& s : core.surfaces) count(s.get());
    const std::uint64_t total = detail::VIDEO_MEMORY_TOTAL;
    return VideoMemory{total, used >= total ? 0 : total - used};
}

}  // namespace platform
