#include "image_files.h"

#include <algorithm>
#include <array>

#include "util.h"

namespace assetgen {

std::vector<uint8_t> encode_bmp8(const Canvas& c, const std::array<Rgb, 256>& colours) {
    const uint32_t row = uint32_t((c.w + 3) & ~3);
    const uint32_t pixels = row * uint32_t(c.h);
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> out;
    out.reserve(offset + pixels);
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + pixels);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, uint32_t(c.w));
    put32(out, uint32_t(c.h));  // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // BI_RGB
    put32(out, pixels);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);
    put32(out, 256);
    for (const Rgb& e : colours) {
        out.push_back(e.b);
        out.push_back(e.g);
        out.push_back(e.r);
        out.push_back(0);
    }
    for (int y = c.h - 1; y >= 0; --y) {
        for (int x = 0; x < c.w; ++x) out.push_back(c.get(x, y));
        for (uint32_t pad = uint32_t(c.w); pad < row; ++pad) out.push_back(0);
    }
    return out;
}

static uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size()) throw SourceError("BMP too short");
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

Canvas decode_bmp8(const std::vector<uint8_t>& b, std::array<Rgb, 256>& colours) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw SourceError("not a BMP file");
    uint32_t offset = get32(b, 10);
    int32_t w = int32_t(get32(b, 18)), h = int32_t(get32(b, 22));
    uint32_t bits = get32(b, 28) & 0xFFFF, compression = get32(b, 30);
    if (bits != 8 || compression != 0 || w <= 0 || h == 0 || w > 8192 || h > 8192 || h < -8192)
        throw SourceError("not an uncompressed 8-bit BMP");
    uint32_t header = get32(b, 14);
    for (int i = 0; i < 256; ++i) {
        size_t at = 14 + header + size_t(i) * 4;
        if (at + 4 > b.size()) throw SourceError("BMP colour table cut short");
        colours[size_t(i)] = Rgb{b[at + 2], b[at + 1], b[at]};
    }
    bool bottom_up = h > 0;
    int rows = bottom_up ? h : -h;
    size_t stride = size_t((w + 3) & ~3);
    if (offset + stride * size_t(rows) > b.size()) throw SourceError("BMP pixels cut short");
    Canvas c(w, rows);
    for (int y = 0; y < rows; ++y) {
        size_t src = offset + stride * size_t(bottom_up ? rows - 1 - y : y);
        for (int x = 0; x < w; ++x) c.set(x, y, b[src + size_t(x)]);
    }
    return c;
}

static uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

static void png_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32be(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(body.data(), body.size()));
}

std::vector<uint8_t> encode_png_rgba(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + ptrdiff_t(size_t(y) * w * 4), rgba.begin() + ptrdiff_t(size_t(y + 1) * w * 4));
    }
    // zlib stream of stored blocks (no compression), then the Adler-32 of the raw bytes.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        put16(z, uint32_t(n));
        put16(z, uint32_t(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + ptrdiff_t(pos), raw.begin() + ptrdiff_t(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, b << 16 | a);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    put32be(ihdr, uint32_t(w));
    put32be(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    png_chunk(out, "IHDR", ihdr);
    png_chunk(out, "IDAT", z);
    png_chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> canvas_to_rgba(const Canvas& c, const std::array<Rgb, 256>& colours, bool key_transparent) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(c.w) * c.h * 4);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint8_t v = c.get(x, y);
            const Rgb& e = colours[v];
            rgba.insert(rgba.end(), {e.r, e.g, e.b, uint8_t(key_transparent && v == 0 ? 0 : 255)});
        }
    return rgba;
}

}  // namespace assetgen
