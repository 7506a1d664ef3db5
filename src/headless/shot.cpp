#include "headless/shot.h"

namespace headless {
namespace {

void put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encode_bmp8(int width, int height, const std::uint8_t* pixels, int pitch,
                                      const platform::PaletteEntry* palette)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) & ~3u;
    const std::uint32_t data_offset = 14 + 40 + 256 * 4;
    const std::uint32_t data_size = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> b;
    b.reserve(data_offset + data_size);
    b.push_back('B');
    b.push_back('M');
    put32(b, data_offset + data_size);
    put32(b, 0);
    put32(b, data_offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));  // positive: bottom row first
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);  // uncompressed
    put32(b, data_size);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 256);
    put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        b.push_back(palette[i].blue);
        b.push_back(palette[i].green);
        b.push_back(palette[i].red);
        b.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = pixels ? pixels + static_cast<std::size_t>(y) * pitch : nullptr;
        for (int x = 0; x < width; ++x) b.push_back(row ? row[x] : 0);
        for (std::uint32_t pad = static_cast<std::uint32_t>(width); pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

}  // namespace headless
