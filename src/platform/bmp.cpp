#include "platform/bmp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include <sys/stat.h>

#include "platform/paths.h"

namespace platform {
namespace {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
// Pictures larger than this are refused rather than allocated.
constexpr std::int64_t MAX_SIDE = 16384;
constexpr std::int64_t MAX_PIXELS = std::int64_t{1} << 24;  // 4096 x 4096
// The largest information header (the fifth version's), and how far from the start of the
// file the pixels may begin: the headers, a colour table and room for what writers put between.
constexpr std::size_t MAX_INFO_HEADER = 124;
constexpr std::int64_t MAX_DATA_OFFSET = std::int64_t{1} << 20;

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool has(std::size_t offset, std::size_t n) const { return offset <= bytes_.size() && n <= bytes_.size() - offset; }
    std::uint32_t u16(std::size_t o) const { return bytes_[o] | (bytes_[o + 1] << 8); }
    std::uint32_t u32(std::size_t o) const
    {
        return std::uint32_t{bytes_[o]} | (std::uint32_t{bytes_[o + 1]} << 8) | (std::uint32_t{bytes_[o + 2]} << 16) |
               (std::uint32_t{bytes_[o + 3]} << 24);
    }
    std::int32_t i32(std::size_t o) const { return static_cast<std::int32_t>(u32(o)); }
    const std::uint8_t* at(std::size_t o) const { return bytes_.data() + o; }

private:
    std::span<const std::uint8_t> bytes_;
};

// One channel of a bit-field pixel, scaled to 0..255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    const std::uint32_t bits_mask = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    return bits_mask == 0 ? 0 : (value * 255u + bits_mask / 2) / bits_mask;
}

// Expands run-length coded rows (bottom row first) into image.indices, which is zeroed;
// pixels a run would put outside the picture are dropped. Fails when the data ends inside
// a command; data that ends between commands ends the picture.
bool decode_run_length(std::span<const std::uint8_t> data, bool four_bit, Image& image)
{
    const std::int64_t w = image.width;
    const std::int64_t h = image.height;
    std::int64_t x = 0;
    std::int64_t y = h - 1;  // rows come bottom-up
    std::size_t i = 0;
    auto put = [&](std::uint8_t index) {
        if (x < w && y >= 0) image.indices[static_cast<std::size_t>(y * w + x)] = index;
        ++x;
    };
    while (i < data.size() && y >= 0) {
        if (i + 2 > data.size()) return false;
        const std::uint8_t count = data[i];
        const std::uint8_t value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (int n = 0; n < count; ++n) put(four_bit ? ((n & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0:  // end of row
            x = 0;
            --y;
            break;
        case 1:  // end of picture
            return true;
        case 2:  // move right and up
            if (i + 2 > data.size()) return false;
            x += data[i];
            y -= data[i + 1];
            i += 2;
            break;
        default: {  // that many pixels given one by one, padded to a 16-bit boundary
            const std::size_t length = four_bit ? (value + 1u) / 2u : value;
            const std::size_t padded = (length + 1u) & ~std::size_t{1};
            if (i + padded > data.size()) return false;
            for (int n = 0; n < value; ++n) {
                const std::uint8_t b = data[i + (four_bit ? static_cast<std::size_t>(n / 2) : static_cast<std::size_t>(n))];
                put(four_bit ? ((n & 1) ? b & 0x0F : b >> 4) : b);
            }
            i += padded;
            break;
        }
        }
    }
    return true;
}

}  // namespace

bool bmp_decode(std::span<const std::uint8_t> bytes, Image& out)
{
    const Reader r(bytes);
    if (!r.has(0, 18) || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const std::uint32_t data_offset = r.u32(10);
    const std::uint32_t header_size = r.u32(14);
    if (header_size < 12 || !r.has(14, header_size)) return false;

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t colours_used = 0;
    std::size_t table_entry = 4;
    if (header_size == 12) {  // the old core header
        width = r.u16(18);
        height = r.u16(20);
        if (r.u16(22) != 1) return false;
        bits = r.u16(24);
        table_entry = 3;
    } else {
        if (header_size < 40) return false;
        width = r.i32(18);
        height = r.i32(22);
        if (r.u16(26) != 1) return false;
        bits = r.u16(28);
        compression = r.u32(30);
        colours_used = r.u32(46);
    }
    const bool top_down = height < 0;
    if (top_down) height = -height;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS) return false;

    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!indexed && bits != 16 && bits != 24 && bits != 32) return false;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t table_offset = 14 + header_size;
    if (compression == BI_BITFIELDS && (bits == 16 || bits == 32)) {
        if (header_size >= 52) {
            for (int i = 0; i < 3; ++i) masks[i] = r.u32(54 + 4 * static_cast<std::size_t>(i));
        } else {
            if (!r.has(table_offset, 12)) return false;
            for (int i = 0; i < 3; ++i) masks[i] = r.u32(table_offset + 4 * static_cast<std::size_t>(i));
            table_offset += 12;
        }
    } else if (compression == BI_RLE8 || compression == BI_RLE4) {
        // Run-length pictures are bottom-up only, of the depth their coding is for.
        if (top_down || bits != (compression == BI_RLE8 ? 8u : 4u)) return false;
    } else if (compression != BI_RGB) {
        return false;
    } else if (bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }

    std::vector<PaletteEntry> table(256);
    if (indexed) {
        const std::uint32_t max_colours = 1u << bits;
        const std::uint32_t count = colours_used == 0 ? max_colours : colours_used;
        if (count > max_colours) return false;
        if (!r.has(table_offset, count * table_entry)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* e = r.at(table_offset + i * table_entry);
            table[i] = PaletteEntry{e[2], e[1], e[0], 0};
        }
        table_offset += count * table_entry;
    }
    if (data_offset < 14 + header_size) return false;

    const bool run_length = compression == BI_RLE8 || compression == BI_RLE4;
    const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    if (run_length ? !r.has(data_offset, 0) : !r.has(data_offset, stride * static_cast<std::size_t>(height))) return false;

    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.indexed = indexed;
    const std::size_t pixel_count = static_cast<std::size_t>(width * height);
    if (indexed) {
        image.table = std::move(table);
        image.indices.resize(pixel_count);
    } else {
        image.rgb.resize(pixel_count);
    }
    if (run_length) {
        if (!decode_run_length(bytes.subspan(data_offset), compression == BI_RLE4, image)) return false;
        out = std::move(image);
        return true;
    }
    for (std::int64_t row = 0; row < height; ++row) {
        const std::int64_t y = top_down ? row : height - 1 - row;
        const std::uint8_t* s = r.at(data_offset + static_cast<std::size_t>(row) * stride);
        const std::size_t base = static_cast<std::size_t>(y * width);
        for (std::int64_t x = 0; x < width; ++x) {
            switch (bits) {
            case 1: image.indices[base + x] = (s[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: image.indices[base + x] = (s[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F; break;
            case 8: image.indices[base + x] = s[x]; break;
            case 24: {
                const std::uint8_t* p = s + x * 3;
                image.rgb[base + x] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
                break;
            }
            default: {
                const std::uint32_t px = bits == 16 ? std::uint32_t{s[x * 2]} | (std::uint32_t{s[x * 2 + 1]} << 8)
                                                    : std::uint32_t{s[x * 4]} | (std::uint32_t{s[x * 4 + 1]} << 8) |
                                                          (std::uint32_t{s[x * 4 + 2]} << 16) | (std::uint32_t{s[x * 4 + 3]} << 24);
                image.rgb[base + x] = (channel(px, masks[0]) << 16) | (channel(px, masks[1]) << 8) | channel(px, masks[2]);
                break;
            }
            }
        }
    }
    out = std::move(image);
    return true;
}

std::size_t bmp_stored_size(std::span<const std::uint8_t> head)
{
    const Reader r(head);
    if (!r.has(0, 18) || head[0] != 'B' || head[1] != 'M') return 0;
    const std::int64_t data_offset = r.u32(10);
    const std::uint32_t header_size = r.u32(14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bits = 0;
    std::uint32_t compression = BI_RGB;
    if (header_size == 12 && r.has(14, 12)) {
        width = r.u16(18);
        height = r.u16(20);
        bits = r.u16(24);
    } else if (header_size >= 40 && r.has(14, 40)) {
        width = r.i32(18);
        height = std::abs(std::int64_t{r.i32(22)});
        bits = r.u16(28);
        compression = r.u32(30);
    } else {
        return 0;
    }
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS) return 0;
    if (bits <= 0 || bits > 32 || data_offset > MAX_DATA_OFFSET) return 0;
    std::int64_t pixel_bytes = (width * bits + 31) / 32 * 4 * height;
    // A run-length picture holds at most two bytes a pixel (runs of one), an end-of-line
    // command a row and the end-of-picture command.
    if (compression == BI_RLE8 || compression == BI_RLE4) pixel_bytes = 2 * (width + 1) * height + 2;
    return static_cast<std::size_t>(data_offset + pixel_bytes);
}

bool bmp_load_file(const std::string& path, Image& out)
{
    std::FILE* f = open_regular_file(path);
    if (!f) return false;
    // The headers first; then only as many bytes as they say the picture holds, whatever
    // follows in the file.
    std::vector<std::uint8_t> bytes(14 + MAX_INFO_HEADER);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    const std::size_t stored = bmp_stored_size(bytes);
    struct stat info;
    const std::size_t file_size = fstat(fileno(f), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (stored > bytes.size() && file_size > bytes.size()) {
        const std::size_t have = bytes.size();
        bytes.resize(std::min(stored, file_size));
        bytes.resize(have + std::fread(bytes.data() + have, 1, bytes.size() - have, f));
    }
    std::fclose(f);
    return stored != 0 && bmp_decode(bytes, out);
}

bool image_copy_to_surface(const Image& image, Surface& dst, int width, int height, const PaletteEntry* palette)
{
    if (dst.is_lost() || dst.is_locked()) return false;
    const int w = std::min({width, image.width, dst.width()});
    const int h = std::min({height, image.height, dst.height()});
    if (w <= 0 || h <= 0) return true;
    if (image.indexed) {
        std::uint8_t map[256];
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& c = image.table[static_cast<std::size_t>(i)];
            map[i] = c == palette[i] ? static_cast<std::uint8_t>(i) : nearest_palette_index(palette, c.red, c.green, c.blue);
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* s = image.indices.data() + static_cast<std::size_t>(y) * image.width;
            std::uint8_t* d = dst.pixels() + static_cast<std::size_t>(y) * dst.pitch();
            for (int x = 0; x < w; ++x) d[x] = map[s[x]];
        }
    } else {
        std::unordered_map<std::uint32_t, std::uint8_t> cache;
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* s = image.rgb.data() + static_cast<std::size_t>(y) * image.width;
            std::uint8_t* d = dst.pixels() + static_cast<std::size_t>(y) * dst.pitch();
            for (int x = 0; x < w; ++x) {
                auto [it, fresh] = cache.try_emplace(s[x], 0);
                if (fresh)
                    it->second = nearest_palette_index(palette, static_cast<std::uint8_t>(s[x] >> 16),
                                                       static_cast<std::uint8_t>(s[x] >> 8), static_cast<std::uint8_t>(s[x]));
                d[x] = it->second;
            }
        }
    }
    dst.touch();
    return true;
}

}  // namespace platform
