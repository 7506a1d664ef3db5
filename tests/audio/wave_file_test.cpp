#include "audio/sound.h"
#include "audio_fixtures.h"

#include <cstdlib>
#include <cstring>

namespace {

struct WaveCase {
    const char* name;
    Bytes file;
    bool loads;
    uint16_t format_tag = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;
    uint16_t extra_size = 0;
    uint32_t data_size = 0;
};
void PrintTo(const WaveCase& row, std::ostream* os) { *os << row.name; }

Bytes data_of(size_t n, uint8_t first = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(first + i);
    return b;
}

Bytes adpcm_fmt()
{
    // A non-PCM format block: 16 bytes, the extra count 4, and the 4 extra bytes.
    Bytes f = fmt_body(2, 1, 22050, 4);
    put16(f, 4);
    f.insert(f.end(), {0xA1, 0xB2, 0xC3, 0xD4});
    return f;
}

std::vector<WaveCase> cases()
{
    Bytes fmt16 = fmt_body(1, 1, 22050, 16);
    Bytes short_fmt(fmt16.begin(), fmt16.begin() + 14);
    Bytes truncated = riff_wave({chunk("fmt ", fmt16), chunk("data", data_of(100))});
    truncated.resize(truncated.size() - 10);
    return {
        {"pcm8_mono", riff_wave({chunk("fmt ", fmt_body(1, 1, 11025, 8)), chunk("data", data_of(7))}), true, 1, 1, 8, 0, 7},
        {"pcm16_stereo", riff_wave({chunk("fmt ", fmt_body(1, 2, 44100, 16)), chunk("data", data_of(16))}), true, 1, 2, 16, 0, 16},
        {"data_before_fmt", riff_wave({chunk("data", data_of(8)), chunk("fmt ", fmt16)}), true, 1, 1, 16, 0, 8},
        {"odd_chunk_padded_before_data", riff_wave({chunk("fmt ", fmt16), chunk("LIST", data_of(3)), chunk("data", data_of(4))}), true, 1, 1, 16, 0, 4},
        {"non_pcm_extra_bytes", riff_wave({chunk("fmt ", adpcm_fmt()), chunk("data", data_of(6))}), true, 2, 1, 4, 4, 6},
        // A float file with a bare 16-byte format chunk holds no extra count: the bytes behind
        // the chunk belong to the next one.
        {"non_pcm_16_byte_fmt", riff_wave({chunk("fmt ", fmt_body(3, 1, 44100, 32)), chunk("data", data_of(8))}), true, 3, 1, 32, 0, 8},
        {"pcm_fmt_18_bytes", riff_wave({chunk("fmt ", [&] { Bytes f = fmt16; put16(f, 0); return f; }()), chunk("data", data_of(2))}), true, 1, 1, 16, 0, 2},
        {"short_fmt", riff_wave({chunk("fmt ", short_fmt), chunk("data", data_of(4))}), false},
        {"missing_data", riff_wave({chunk("fmt ", fmt16)}), false},
        {"missing_fmt", riff_wave({chunk("data", data_of(4))}), false},
        {"truncated_data", truncated, false},
        {"huge_claimed_size", riff_wave({chunk("fmt ", fmt16), chunk("data", data_of(4), 0xFFFFFFF0u)}), false},
        {"extra_count_beyond_chunk", riff_wave({chunk("fmt ", [&] { Bytes f = fmt_body(2, 1, 22050, 4); put16(f, 40); return f; }()), chunk("data", data_of(4))}), false},
        {"not_riff", [] { Bytes b = pcm16_wave({1, 2}); std::memcpy(b.data(), "RIFX", 4); return b; }(), false},
        {"not_wave", [] { Bytes b = pcm16_wave({1, 2}); std::memcpy(b.data() + 8, "AVI ", 4); return b; }(), false},
        {"empty_file", Bytes{}, false},
    };
}

class ReadWaveFile : public AudioFolder, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(ReadWaveFile, ReadsFormatAndDataOrFailsWithEverythingEmpty)
{
    const WaveCase& c = GetParam();
    write("wav/case.wav", c.file);
    uint32_t size = 12345;
    WaveFormat* format = reinterpret_cast<WaveFormat*>(1);
    uint8_t* data = reinterpret_cast<uint8_t*>(1);
    int result = read_wave_file(game_path("wav\\CASE.WAV"), &size, &format, &data);
    if (!c.loads) {
        EXPECT_NE(result, 0);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(format, nullptr);
        EXPECT_EQ(data, nullptr);
        return;
    }
    ASSERT_EQ(result, 0);
    ASSERT_NE(format, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(format->format_tag, c.format_tag);
    EXPECT_EQ(format->channels, c.channels);
    EXPECT_EQ(format->bits_per_sample, c.bits);
    EXPECT_EQ(format->extra_size, c.extra_size);
    EXPECT_EQ(size, c.data_size);
    EXPECT_EQ(Bytes(data, data + size), data_of(c.data_size));
    if (c.extra_size) {
        const uint8_t* extra = reinterpret_cast<const uint8_t*>(format) + 18;
        EXPECT_EQ(Bytes(extra, extra + 4), (Bytes{0xA1, 0xB2, 0xC3, 0xD4}));
    }
    std::free(format);
    std::free(data);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadWaveFile, ::testing::ValuesIn(cases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AudioFolder, ReadWaveFileFailsForMissingFile)
{
    uint32_t size = 1;
    WaveFormat* format = nullptr;
    uint8_t* data = nullptr;
    EXPECT_NE(read_wave_file(game_path("wav\\nothing.wav"), &size, &format, &data), 0);
    EXPECT_EQ(size, 0u);
}

}  // namespace
