#include "platform/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace platform {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitch_(width_),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::uint64_t Surface::next_generation()
{
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Surface::set_colour_key(std::uint8_t low, std::uint8_t high)
{
    has_key_ = true;
    key_low_ = low;
    key_high_ = high;
    touch();
}

bool Surface::restore()
{
    if (lost_) {
        std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
        lost_ = false;
        touch();
    }
    return true;
}

void Surface::swap_pixels(Surface& other)
{
    std::swap(pixels_, other.pixels_);
    touch();
    other.touch();
}

namespace {

bool usable(const Surface& s) { return !s.is_lost() && !s.is_locked(); }

// Copies a row leaving out the bytes equal to key, sixteen bytes at a time (the compiler
// turns the vector type into the machine's vector instructions), then eight, then one: a
// byte's mask is all ones where the source differs from the key. The sixteen-byte step
// always merges, without a branch: sprites mix see-through and solid bytes too unevenly
// for a guess to pay.
void copy_row_keyed(std::uint8_t* d, const std::uint8_t* s, int w, std::uint8_t key)
{
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    int i = 0;
    const Bytes16 keys16 = Bytes16{} + key;
    for (; i + 16 <= w; i += 16) {
        Bytes16 src;
        Bytes16 dst;
        std::memcpy(&src, s + i, 16);
        std::memcpy(&dst, d + i, 16);
        const Bytes16 mask = reinterpret_cast<Bytes16>(src != keys16);
        dst = (dst & ~mask) | (src & mask);
        std::memcpy(d + i, &dst, 16);
    }
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t keys = ones * key;
    for (; i + 8 <= w; i += 8) {
        std::uint64_t src;
        std::uint64_t dst;
        std::memcpy(&src, s + i, 8);
        const std::uint64_t x = src ^ keys;
        if (x == 0) continue;  // all transparent
        // High bit of each byte set when that byte of x is not zero.
        const std::uint64_t nonzero = (((x & low7) + low7) | x) & ~low7;
        const std::uint64_t mask = (nonzero >> 7) * 0xFF;
        if (mask == ~std::uint64_t{0}) {
            std::memcpy(d + i, &src, 8);
            continue;
        }
        std::memcpy(&dst, d + i, 8);
        dst = (dst & ~mask) | (src & mask);
        std::memcpy(d + i, &dst, 8);
    }
    for (; i < w; ++i)
        if (s[i] != key) d[i] = s[i];
}

// A plain row copy; rows of a few bytes (the gauges' one-pixel lines) are copied here rather
// than through a library call.
inline void copy_row(std::uint8_t* d, const std::uint8_t* s, int w)
{
    if (w >= 32) {
        std::memcpy(d, s, static_cast<std::size_t>(w));
        return;
    }
    int i = 0;
    for (; i + 8 <= w; i += 8) std::memcpy(d + i, s + i, 8);
    for (; i < w; ++i) d[i] = s[i];
}

// Whether rect lies inside a w x h surface. An inverted rectangle never fits.
bool rect_inside(const Rect& r, int w, int h)
{
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= w && r.bottom <= h;
}

}  // namespace

bool blit_fast(Surface& dst, int x, int y, const Surface& src, const Rect& src_rect, bool use_src_key)
{
    if (!usable(dst) || !usable(src)) return false;
    if (!rect_inside(src_rect, src.width(), src.height())) return false;
    const int w = src_rect.right - src_rect.left;
    const int h = src_rect.bottom - src_rect.top;
    // Compare in 64 bits so that a position near the integer limits cannot wrap.
    if (x < 0 || y < 0 || static_cast<std::int64_t>(x) + w > dst.width() ||
        static_cast<std::int64_t>(y) + h > dst.height())
        return false;
    if (w == 0 || h == 0) return true;

    const bool keyed = use_src_key && src.has_colour_key();
    const std::uint8_t lo = src.colour_key_low();
    const std::uint8_t hi = src.colour_key_high();
    const std::uint8_t* s = src.pixels() + static_cast<std::size_t>(src_rect.top) * src.pitch() + src_rect.left;
    std::size_t s_pitch = static_cast<std::size_t>(src.pitch());
    std::uint8_t* d = dst.pixels() + static_cast<std::size_t>(y) * dst.pitch() + x;
    const std::size_t d_pitch = static_cast<std::size_t>(dst.pitch());
    std::vector<std::uint8_t> scratch;  // only for a copy within one surface
    if (&dst == &src) {
        // Overlapping copies within one surface: take the source rows first.
        scratch.resize(static_cast<std::size_t>(w) * h);
        for (int r = 0; r < h; ++r)
            std::memcpy(scratch.data() + static_cast<std::size_t>(r) * w, s + r * s_pitch, static_cast<std::size_t>(w));
        s = scratch.data();
        s_pitch = static_cast<std::size_t>(w);
    }
    if (!keyed) {
        for (int row = 0; row < h; ++row, s += s_pitch, d += d_pitch) copy_row(d, s, w);
    } else if (lo == hi) {
        for (int row = 0; row < h; ++row, s += s_pitch, d += d_pitch) copy_row_keyed(d, s, w, lo);
    } else {
        for (int row = 0; row < h; ++row, s += s_pitch, d += d_pitch)
            for (int i = 0; i < w; ++i)
                if (s[i] < lo || s[i] > hi) d[i] = s[i];
    }
    dst.touch();
    return true;
}

bool blit_stretch(Surface& dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect)
{
    if (!usable(dst) || !usable(src)) return false;
    if (!rect_inside(src_rect, src.width(), src.height())) return false;
    const std::int64_t dw = static_cast<std::int64_t>(dst_rect.right) - dst_rect.left;
    const std::int64_t dh = static_cast<std::int64_t>(dst_rect.bottom) - dst_rect.top;
    const std::int64_t sw = src_rect.right - src_rect.left;
    const std::int64_t sh = src_rect.bottom - src_rect.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return true;

    const std::int64_t x0 = std::max<std::int64_t>(dst_rect.left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(dst_rect.top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(dst_rect.right, dst.width());
    const std::int64_t y1 = std::min<std::int64_t>(dst_rect.bottom, dst.height());
    std::vector<std::uint8_t> copy;
    const std::uint8_t* sp = src.pixels();
    if (&dst == &src) {
        copy.assign(src.pixels(), src.pixels() + static_cast<std::size_t>(src.pitch()) * src.height());
        sp = copy.data();
    }
    for (std::int64_t y = y0; y < y1; ++y) {
        // The source pixel whose span covers this destination pixel's top-left corner.
        const std::int64_t sy = src_rect.top + (y - dst_rect.top) * sh / dh;
        const std::uint8_t* srow = sp + static_cast<std::size_t>(sy) * src.pitch();
        std::uint8_t* drow = dst.pixels() + static_cast<std::size_t>(y) * dst.pitch();
        for (std::int64_t x = x0; x < x1; ++x) drow[x] = srow[src_rect.left + (x - dst_rect.left) * sw / dw];
    }
    dst.touch();
    return true;
}

bool fill_rect(Surface& dst, const Rect* rect, std::uint8_t colour)
{
    if (!usable(dst)) return false;
    Rect r = rect ? *rect : Rect{0, 0, dst.width(), dst.height()};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, dst.width());
    r.bottom = std::min(r.bottom, dst.height());
    if (r.left < r.right && r.top < r.bottom) {
        for (int y = r.top; y < r.bottom; ++y)
            std::memset(dst.pixels() + static_cast<std::size_t>(y) * dst.pitch() + r.left, colour,
                        static_cast<std::size_t>(r.right - r.left));
        dst.touch();
    }
    return true;
}

bool surface_lock(Surface& surface, LockedPixels& out)
{
    if (!usable(surface)) return false;
    surface.set_locked(true);
    out = LockedPixels{surface.pixels(), surface.pitch(), surface.width(), surface.height()};
    return true;
}

void surface_unlock(Surface& surface)
{
    if (!surface.is_locked()) return;
    surface.set_locked(false);
    surface.touch();
}

std::uint8_t nearest_palette_index(const PaletteEntry* palette, std::uint8_t red, std::uint8_t green,
                                   std::uint8_t blue)
{
    int best = 0;
    int best_distance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = palette[i].red - red;
        const int dg = palette[i].green - green;
        const int db = palette[i].blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

namespace {

void palette_to_argb(const PaletteEntry* palette, std::uint32_t (&lut)[256])
{
    for (int i = 0; i < 256; ++i)
        lut[i] = 0xFF000000u | (std::uint32_t{palette[i].red} << 16) | (std::uint32_t{palette[i].green} << 8) |
                 palette[i].blue;
}

}  // namespace

void convert_indexed_to_argb8888(const std::uint8_t* src, int src_pitch, int width, int height,
                                 const PaletteEntry* palette, std::uint32_t* dst, int dst_pitch)
{
    std::uint32_t lut[256];
    palette_to_argb(palette, lut);
    auto* out_bytes = reinterpret_cast<std::uint8_t*>(dst);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = src + static_cast<std::size_t>(y) * src_pitch;
        auto* d = reinterpret_cast<std::uint32_t*>(out_bytes + static_cast<std::size_t>(y) * dst_pitch);
        for (int x = 0; x < width; ++x) d[x] = lut[s[x]];
    }
}

void convert_indexed_to_argb8888_scaled(const std::uint8_t* src, int src_pitch, int width, int height,
                                        const PaletteEntry* palette, int scale, std::uint32_t* dst, int dst_pitch)
{
    if (scale <= 1) {
        convert_indexed_to_argb8888(src, src_pitch, width, height, palette, dst, dst_pitch);
        return;
    }
    std::uint32_t lut[256];
    palette_to_argb(palette, lut);
    std::uint64_t pairs[256];  // each colour twice side by side, as the pixels lie in memory
    if (scale == 2)
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t two[2] = {lut[i], lut[i]};
            std::memcpy(&pairs[i], two, 8);
        }
    auto* out_bytes = reinterpret_cast<std::uint8_t*>(dst);
    const std::size_t row_bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale) * 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = src + static_cast<std::size_t>(y) * src_pitch;
        std::uint8_t* first = out_bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(scale) * dst_pitch;
        auto* d = reinterpret_cast<std::uint32_t*>(first);
        if (scale == 2) {
            // Both rows of each pair at once, two pixels a store, so that no row is read back.
            auto* second = first + dst_pitch;
            int x = 0;
#if defined(__SSE2__)
            // Straight to memory past the caches: the picture is larger than they are, and is
            // read next by the display server, not by this thread.
            if (((reinterpret_cast<std::uintptr_t>(first) | reinterpret_cast<std::uintptr_t>(second)) & 15) == 0) {
                for (; x + 2 <= width; x += 2) {
                    const __m128i four = _mm_set_epi64x(static_cast<long long>(pairs[s[x + 1]]), static_cast<long long>(pairs[s[x]]));
                    _mm_stream_si128(reinterpret_cast<__m128i*>(first + 8 * static_cast<std::size_t>(x)), four);
                    _mm_stream_si128(reinterpret_cast<__m128i*>(second + 8 * static_cast<std::size_t>(x)), four);
                }
            }
#endif
            for (; x < width; ++x) {
                const std::uint64_t pair = pairs[s[x]];
                std::memcpy(first + 8 * static_cast<std::size_t>(x), &pair, 8);
                std::memcpy(second + 8 * static_cast<std::size_t>(x), &pair, 8);
            }
            continue;
        } else {
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < scale; ++k) d[x * scale + k] = lut[s[x]];
        }
        // The other rows of the square are copies of the first.
        for (int k = 1; k < scale; ++k) std::memcpy(first + static_cast<std::size_t>(k) * dst_pitch, first, row_bytes);
    }
#if defined(__SSE2__)
    _mm_sfence();  // the stores past the caches are seen by whoever reads the picture next
#endif
}

}  // namespace platform
