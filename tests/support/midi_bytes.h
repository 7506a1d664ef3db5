// Standard MIDI files built byte by byte, for the audio tests and benchmarks.
#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

// A variable-length quantity: seven bits a byte, the high bit set on all but the last.
inline void put_var(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    std::uint8_t tmp[5];
    int n = 0;
    do {
        tmp[n++] = std::uint8_t(v & 0x7F);
        v >>= 7;
    } while (v);
    while (n--) b.push_back(std::uint8_t(tmp[n] | (n ? 0x80 : 0)));
}

inline void put32be(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}

// A format-0 file at 480 ticks a quarter whose one track holds `events` (end of track included).
inline std::vector<std::uint8_t> midi_format0(const std::vector<std::uint8_t>& events)
{
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    put32be(file, std::uint32_t(events.size()));
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

}  // namespace test_support
