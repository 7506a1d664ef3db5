#pragma once
// Small 8-bit BMP files for tests: a palette and a top-row-first picture, written bottom-up.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace test_bmp {

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline std::vector<std::uint8_t> encode(int width, int height, const platform::PaletteEntry* palette,
                                        const std::vector<std::uint8_t>& pixels)
{
    const int stride = (width + 3) & ~3;
    const std::uint32_t offset = 14 + 40 + 1024;
    const std::uint32_t size = offset + static_cast<std::uint32_t>(stride * height);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, size);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(stride * height));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    for (int i = 0; i < 256; ++i) {
        out.push_back(palette[i].blue);
        out.push_back(palette[i].green);
        out.push_back(palette[i].red);
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < stride; ++x)
            out.push_back(x < width ? pixels[static_cast<std::size_t>(y) * width + x] : 0);
    }
    return out;
}

inline bool write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A palette of distinct colours: 0 black, 1 white, 2 blue, 3 navy, the rest a spread.
inline void distinct_palette(platform::PaletteEntry* palette)
{
    for (int i = 0; i < 256; ++i) {
        palette[i] = platform::PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 7) & 0xFF),
                                            static_cast<std::uint8_t>(255 - i), 0};
    }
    palette[0] = {0, 0, 0, 0};
    palette[1] = {255, 255, 255, 0};
    palette[2] = {0, 0, 255, 0};
    palette[3] = {0, 0, 128, 0};
}

}  // namespace test_bmp
