#pragma once
// Builds small BMP files in memory for the decoder's tests.

#include <cstdint>
#include <vector>

namespace bmp_fixture {

struct Spec {
    int width = 2;
    int height = 2;
    int bits = 8;
    bool top_down = false;
    std::vector<std::uint32_t> table;  // 0xRRGGBB, for indexed pictures; the masks for bit fields
    std::vector<std::uint32_t> pixels;  // top row first: indices, or 0xRRGGBB
    std::uint32_t compression = 0;
    std::int32_t header_planes = 1;
    std::vector<std::uint8_t> coded;  // when set, written as the pixel data as it is (run-length)
};

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline std::vector<std::uint8_t> make_bmp(const Spec& s)
{
    const std::size_t stride = static_cast<std::size_t>((s.width * s.bits + 31) / 32 * 4);
    std::vector<std::uint8_t> data = s.coded;
    for (int row = 0; s.coded.empty() && row < s.height; ++row) {
        const int y = s.top_down ? row : s.height - 1 - row;
        std::vector<std::uint8_t> line(stride, 0);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t p = s.pixels[static_cast<std::size_t>(y) * s.width + x];
            switch (s.bits) {
            case 1: line[x / 8] |= static_cast<std::uint8_t>((p & 1) << (7 - x % 8)); break;
            case 4: line[x / 2] |= static_cast<std::uint8_t>((p & 15) << (x % 2 ? 0 : 4)); break;
            case 8: line[x] = static_cast<std::uint8_t>(p); break;
            case 16:  // the pixel's 16-bit word as it is
                line[x * 2] = static_cast<std::uint8_t>(p);
                line[x * 2 + 1] = static_cast<std::uint8_t>(p >> 8);
                break;
            case 24:
                line[x * 3] = static_cast<std::uint8_t>(p);
                line[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
                line[x * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
                break;
            case 32:
                line[x * 4] = static_cast<std::uint8_t>(p);
                line[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
                line[x * 4 + 2] = static_cast<std::uint8_t>(p >> 16);
                break;
            default: break;
            }
        }
        data.insert(data.end(), line.begin(), line.end());
    }
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(s.table.size()) * 4;
    std::vector<std::uint8_t> b{'B', 'M'};
    put32(b, offset + static_cast<std::uint32_t>(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(s.width));
    put32(b, static_cast<std::uint32_t>(s.top_down ? -s.height : s.height));
    put16(b, static_cast<std::uint32_t>(s.header_planes));
    put16(b, static_cast<std::uint32_t>(s.bits));
    put32(b, s.compression);
    put32(b, static_cast<std::uint32_t>(data.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, static_cast<std::uint32_t>(s.table.size()));
    put32(b, 0);
    for (std::uint32_t c : s.table) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
        b.push_back(static_cast<std::uint8_t>(c >> 16));
        b.push_back(0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

}  // namespace bmp_fixture
