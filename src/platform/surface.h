#pragma once
// Off-screen 8-bit surfaces and the copies between them.
//
// A surface is width x height bytes, each a palette index, rows pitch bytes apart. Every
// operation checks its rectangles against both surfaces and fails (drawing nothing) when
// they do not fit, when a surface is lost or when a surface is locked: nothing ever reads
// or writes outside a surface.

#include <cstdint>
#include <vector>

namespace platform {

// (left, top)-(right, bottom), right and bottom exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect&) const = default;
};

// Red, green, blue, flags: one entry of the 256-colour display palette.
struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

inline bool operator==(const PaletteEntry& a, const PaletteEntry& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class Surface {
public:
    Surface(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }

    // Raw pixels, for the platform's own code and for tests; the game goes through lock.
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * pitch_ + x]; }

    // Source colour key: a keyed copy leaves out source pixels whose index lies in [low, high].
    void set_colour_key(std::uint8_t low, std::uint8_t high);
    bool has_colour_key() const { return has_key_; }
    std::uint8_t colour_key_low() const { return key_low_; }
    std::uint8_t colour_key_high() const { return key_high_; }

    // A lost surface (the game was switched away from in full screen) refuses every
    // operation until restored; a restored surface's pixels are cleared to index 0.
    bool is_lost() const { return lost_; }
    void mark_lost() { lost_ = true; }
    bool restore();

    bool is_locked() const { return locked_; }
    void set_locked(bool locked) { locked_ = locked; }

    // Changes with every change to the pixels (and to the colour key), so that a backend can
    // tell whether the screen needs redoing. No two surfaces ever share a generation, so a
    // generation also tells which surface it was taken from.
    std::uint64_t generation() const { return generation_; }
    void touch() { generation_ = next_generation(); }

    // Exchanges the pixels with another surface of the same size (a page flip).
    void swap_pixels(Surface& other);

private:
    int width_;
    int height_;
    int pitch_;
    std::vector<std::uint8_t> pixels_;
    bool has_key_ = false;
    std::uint8_t key_low_ = 0;
    std::uint8_t key_high_ = 0;
    bool lost_ = false;
    bool locked_ = false;
    std::uint64_t generation_ = next_generation();

    static std::uint64_t next_generation();
};

// Copies src_rect of src to (x, y) of dst, one to one. With use_src_key, pixels matching
// the source's colour key are left out. Fails when the source rectangle does not lie inside
// src or the destination rectangle inside dst. An empty rectangle copies nothing and
// succeeds.
bool blit_fast(Surface& dst, int x, int y, const Surface& src, const Rect& src_rect, bool use_src_key);

// Scales src_rect of src onto dst_rect of dst (nearest pixel, no colour key). Destination
// pixels outside dst are skipped; the source rectangle must lie inside src.
bool blit_stretch(Surface& dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect);

// Fills rect of dst (the whole surface when rect is null) with the palette index colour.
// The rectangle is cut to the surface.
bool fill_rect(Surface& dst, const Rect* rect, std::uint8_t colour);

// Direct access to the pixels. Fails on a lost or already locked surface.
struct LockedPixels {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};
bool surface_lock(Surface& surface, LockedPixels& out);
void surface_unlock(Surface& surface);

// The palette index nearest to a colour (squared distance, lowest index on a tie).
std::uint8_t nearest_palette_index(const PaletteEntry* palette, std::uint8_t red, std::uint8_t green,
                                   std::uint8_t blue);

// Converts width x height palette indices to 0xAARRGGBB pixels through the palette, the
// format the real display uploads. dst_pitch is in bytes.
void convert_indexed_to_argb8888(const std::uint8_t* src, int src_pitch, int width, int height,
                                 const PaletteEntry* palette, std::uint32_t* dst, int dst_pitch);

// The same, each pixel made a scale x scale square (scale >= 1): dst receives width * scale x
// height * scale pixels. One pass instead of a conversion and then a generic stretch.
void convert_indexed_to_argb8888_scaled(const std::uint8_t* src, int src_pitch, int width, int height,
                                        const PaletteEntry* palette, int scale, std::uint32_t* dst, int dst_pitch);

}  // namespace platform
