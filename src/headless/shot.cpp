#include "headless/shot.h"

#include <cstring>

namespace headless {
namespace {

std::uint8_t* put16(std::uint8_t* b, std::uint32_t v)
{
    b[0] = static_cast<std::uint8_t>(v);
    b[1] = static_cast<std::uint8_t>(v >> 8);
    return b + 2;
}
std::uint8_t* put32(std::uint8_t* b, std::uint32_t v) { return put16(put16(b, v & 0xFFFF), v >> 16); }

}  // namespace

void encode_bmp8(std::vector<std::uint8_t>& out, int width, int height, const std::uint8_t* pixels, int pitch,
                 const platform::PaletteEntry* palette)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) & ~3u;
    const std::uint32_t data_offset = 14 + 40 + 256 * 4;
    const std::uint32_t data_size = stride * static_cast<std::uint32_t>(height);
    out.resize(data_offset + data_size);
    std::uint8_t* b = out.data();
    *b++ = 'B';
    *b++ = 'M';
    b = put32(b, data_offset + data_size);
    b = put32(b, 0);
    b = put32(b, data_offset);
    b = put32(b, 40);
    b = put32(b, static_cast<std::uint32_t>(width));
    b = put32(b, static_cast<std::uint32_t>(height));  // positive: bottom row first
    b = put16(b, 1);
    b = put16(b, 8);
    b = put32(b, 0);  // uncompressed
    b = put32(b, data_size);
    b = put32(b, 2835);  // 72 dpi
    b = put32(b, 2835);
    b = put32(b, 256);
    b = put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        *b++ = palette[i].blue;
        *b++ = palette[i].green;
        *b++ = palette[i].red;
        *b++ = 0;
    }
    const auto row_bytes = static_cast<std::size_t>(width);
    for (int y = height - 1; y >= 0; --y) {
        if (pixels)
            std::memcpy(b, pixels + static_cast<std::ptrdiff_t>(y) * pitch, row_bytes);
        else
            std::memset(b, 0, row_bytes);
        std::memset(b + row_bytes, 0, stride - row_bytes);
        b += stride;
    }
}

std::vector<std::uint8_t> encode_bmp8(int width, int height, const std::uint8_t* pixels, int pitch,
                                      const platform::PaletteEntry* palette)
{
    std::vector<std::uint8_t> out;
    encode_bmp8(out, width, height, pixels, pitch, palette);
    return out;
}

}  // namespace headless
