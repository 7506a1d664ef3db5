// Readers for the shipped data, kept small and strict so that a test failure points at the
// file that is wrong: 8-bit BMPs, PCM waves, MIDI headers, the kind tables and stage files.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace asset_check {

namespace fs = std::filesystem;

inline fs::path game_dir() { return fs::path(PIPOLA_GAME_DIR); }

inline std::vector<uint8_t> read_bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24 : 0;
}
inline uint16_t le16(const std::vector<uint8_t>& b, size_t at)
{
    return at + 2 <= b.size() ? uint16_t(b[at] | b[at + 1] << 8) : 0;
}

struct Bitmap {
    bool ok = false;
    int w = 0, h = 0, bits = 0;
    std::array<uint32_t, 256> colours{};  // 0xRRGGBB
    std::vector<uint8_t> px;  // top row first
    uint8_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    // True when some pixel of the rectangle is not the transparent index 0.
    bool has_picture(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y) != 0) return true;
        return false;
    }
};

inline Bitmap read_bitmap(const fs::path& p)
{
    Bitmap bm;
    auto b = read_bytes(p);
    if (b.size() < 54 + 1024 || b[0] != 'B' || b[1] != 'M') return bm;
    uint32_t offset = le32(b, 10), header = le32(b, 14);
    bm.w = int32_t(le32(b, 18));
    int32_t h = int32_t(le32(b, 22));
    bm.bits = le16(b, 28);
    if (bm.bits != 8 || le32(b, 30) != 0 || bm.w <= 0 || h == 0) return bm;
    bm.h = h < 0 ? -h : h;
    for (int i = 0; i < 256; ++i) {
        size_t at = 14 + header + size_t(i) * 4;
        bm.colours[size_t(i)] = uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 1]) << 8 | b[at];
    }
    size_t stride = size_t((bm.w + 3) & ~3);
    if (offset + stride * size_t(bm.h) > b.size()) return bm;
    bm.px.resize(size_t(bm.w) * size_t(bm.h));
    for (int y = 0; y < bm.h; ++y) {
        size_t row = offset + stride * size_t(h > 0 ? bm.h - 1 - y : y);
        for (int x = 0; x < bm.w; ++x) bm.px[size_t(y) * size_t(bm.w) + size_t(x)] = b[row + size_t(x)];
    }
    bm.ok = true;
    return bm;
}

struct Wave {
    bool ok = false;
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

inline Wave read_wave(const fs::path& p)
{
    Wave w;
    auto b = read_bytes(p);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    bool fmt = false, data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size()) return w;
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.rate = int(le32(b, at + 12));
            w.bits = le16(b, at + 22);
            fmt = true;
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(le16(b, at + 8 + i)));
            data = true;
        }
        at += 8 + size + (size & 1);
    }
    w.ok = fmt && data;
    return w;
}

// A stage file as the game reads it, with the facts a level designer checks.
struct StageInfo {
    std::string title, music, bg_upper, bg_lower;
    int gravity = 0;
    std::vector<std::string> rows;  // rows[r] is map row r (row 0 = rest of the gravity line)
    bool map_closed = false;  // an "@" line ended the map within the rows the game reads
};
struct StageFile {
    bool magic = false, has_end = false;
    int lives = 0;
    std::string ending;
    std::vector<StageInfo> stages;
    std::string raw;  // the file's bytes
};
StageFile read_stage_file(const fs::path& p);

}  // namespace asset_check
