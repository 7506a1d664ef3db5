#include "platform/mixer.h"
#include "platform/soft_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

SoundBufferFormat pcm(uint16_t channels, uint16_t bits, uint32_t rate = 44100, uint16_t tag = 1)
{
    return SoundBufferFormat{tag, channels, rate, uint16_t(channels * bits / 8), bits, 0};
}

template <typename T>
std::vector<uint8_t> bytes_of(const std::vector<T>& samples)
{
    std::vector<uint8_t> b(samples.size() * sizeof(T));
    std::memcpy(b.data(), samples.data(), b.size());
    return b;
}

std::vector<int16_t> render(Mixer& mixer, int frames)
{
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    mixer.render(out.data(), frames);
    return out;
}

TEST(Mixer, TwoOverlappingEffectsSumSampleBySampleThroughTheLimiter)
{
    Mixer mixer(44100);
    // A: mono ramp reaching far past what a sum can hold; B: stereo, its left loud and positive,
    // its right loud and negative, started 300 frames later.
    std::vector<int16_t> a(1000), b(2 * 1000);
    for (int i = 0; i < 1000; ++i) a[size_t(i)] = int16_t(i * 30 - 20000);
    for (int i = 0; i < 1000; ++i) {
        b[size_t(2 * i)] = int16_t(25000 + i);
        b[size_t(2 * i + 1)] = int16_t(-25000 - 3 * i);
    }
    auto a_bytes = bytes_of(a), b_bytes = bytes_of(b);
    int ia = mixer.create(pcm(1, 16), a_bytes.data(), uint32_t(a_bytes.size()));
    int ib = mixer.create(pcm(2, 16), b_bytes.data(), uint32_t(b_bytes.size()));
    ASSERT_GE(ia, 0);
    ASSERT_GE(ib, 0);

    mixer.play(ia);
    std::vector<int16_t> out = render(mixer, 300);
    mixer.play(ib);
    std::vector<int16_t> rest = render(mixer, 1100);
    out.insert(out.end(), rest.begin(), rest.end());

    bool saturated_high = false, saturated_low = false;
    for (int n = 0; n < 1400; ++n) {
        int left = n < 1000 ? a[size_t(n)] : 0;
        int right = left;
        int k = n - 300;
        if (k >= 0 && k < 1000) {
            left += b[size_t(2 * k)];
            right += b[size_t(2 * k + 1)];
        }
        ASSERT_EQ(out[size_t(2 * n)], soft_limit(left)) << "left at frame " << n;
        ASSERT_EQ(out[size_t(2 * n + 1)], soft_limit(right)) << "right at frame " << n;
        saturated_high |= left > 32767;
        saturated_low |= right < -32768;
    }
    EXPECT_TRUE(saturated_high);
    EXPECT_TRUE(saturated_low);
    EXPECT_FALSE(mixer.is_playing(ia));
    EXPECT_FALSE(mixer.is_playing(ib));
}

struct FormatCase {
    const char* name;
    SoundBufferFormat format;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;  // interleaved output
};
void PrintTo(const FormatCase& row, std::ostream* os) { *os << row.name; }

std::vector<FormatCase> format_cases()
{
    float f[] = {0.5f, -1.0f, 2.0f};
    std::vector<uint8_t> floats(sizeof f);
    std::memcpy(floats.data(), f, sizeof f);
    return {
        {"u8_mono", pcm(1, 8), {128, 255, 0}, {0, 0, soft_limit(127 << 8), soft_limit(127 << 8), soft_limit(-32768), soft_limit(-32768)}},
        {"s16_stereo", pcm(2, 16), bytes_of(std::vector<int16_t>{100, -200}), {100, -200}},
        // A data chunk a few bytes longer than its whole frames plays those frames.
        {"s16_stereo_trailing_bytes", pcm(2, 16), {100, 0, 56, 255, 7, 0}, {100, -200}},
        {"s24_mono", pcm(1, 24), {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}, {0x1234, 0x1234, -1, -1}},
        {"s32_mono", pcm(1, 32), bytes_of(std::vector<int32_t>{0x12345678}), {0x1234, 0x1234}},
        {"f32_mono_clipped", pcm(1, 32, 44100, 3), floats, {16383, 16383, soft_limit(-32767), soft_limit(-32767), soft_limit(32767), soft_limit(32767)}},
        {"extensible_pcm", SoundBufferFormat{0xFFFE, 1, 44100, 2, 16, 1}, bytes_of(std::vector<int16_t>{7}), {7, 7}},
        // Half the output rate: every other output frame lies halfway between two samples.
        {"s16_resampled_22050", pcm(1, 16, 22050), bytes_of(std::vector<int16_t>{0, 1000}), {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
    };
}

class MixerFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MixerFormats, ConvertsToSixteenBitStereo)
{
    const FormatCase& c = GetParam();
    Mixer mixer(44100);
    int buffer = mixer.create(c.format, c.data.data(), uint32_t(c.data.size()));
    ASSERT_GE(buffer, 0);
    mixer.play(buffer);
    int frames = int(c.expected.size() / 2);
    EXPECT_EQ(render(mixer, frames), c.expected);
    EXPECT_FALSE(mixer.is_playing(buffer));
    EXPECT_EQ(render(mixer, 1), (std::vector<int16_t>{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Formats, MixerFormats, ::testing::ValuesIn(format_cases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Mixer, RefusesFormatsItCannotMix)
{
    Mixer mixer(44100);
    uint8_t data[8] = {};
    EXPECT_LT(mixer.create(pcm(1, 4, 22050, 2), data, 8), 0);  // ADPCM
    EXPECT_LT(mixer.create(pcm(1, 12), data, 8), 0);  // not whole bytes
    EXPECT_LT(mixer.create(pcm(2, 16), data, 3), 0);  // less than a frame
    EXPECT_LT(mixer.create(pcm(1, 16), data, 0), 0);  // empty
    EXPECT_LT(mixer.create(SoundBufferFormat{1, 2, 44100, 2, 16, 0}, data, 8), 0);  // wrong alignment
}

TEST(Mixer, StopKeepsPositionAndRewindStartsOver)
{
    Mixer mixer(44100);
    auto data = bytes_of(std::vector<int16_t>{1, 2, 3, 4});
    int buffer = mixer.create(pcm(1, 16), data.data(), uint32_t(data.size()));
    mixer.play(buffer);
    EXPECT_EQ(render(mixer, 2), (std::vector<int16_t>{1, 1, 2, 2}));
    mixer.stop(buffer);
    EXPECT_EQ(render(mixer, 1), (std::vector<int16_t>{0, 0}));
    mixer.play(buffer);
    EXPECT_EQ(render(mixer, 1), (std::vector<int16_t>{3, 3}));
    mixer.set_position(buffer, 0);
    EXPECT_EQ(render(mixer, 2), (std::vector<int16_t>{1, 1, 2, 2}));
}

bool loud_music(float* left, float* right, int frames)
{
    std::fill(left, left + frames, 0.5f);
    std::fill(right, right + frames, -0.9f);
    return true;
}

TEST(Mixer, MusicJoinsTheSameMix)
{
    Mixer mixer(44100);
    auto data = bytes_of(std::vector<int16_t>{20000, -20000});
    int buffer = mixer.create(pcm(1, 16), data.data(), uint32_t(data.size()));
    mixer.set_music(loud_music);
    mixer.play(buffer);
    // 0.5 is 16384 and -0.9 is -29490 at full scale; the sums beyond -1 dBFS are limited.
    EXPECT_EQ(render(mixer, 3), (std::vector<int16_t>{soft_limit(36384), -9490, -3616, soft_limit(-49490), 16384,
                                                      soft_limit(-29490)}));
}

TEST(Mixer, VolumesScaleEffectsAndMusicEachOnTheirOwn)
{
    Mixer mixer(44100);
    auto data = bytes_of(std::vector<int16_t>{20000, -10000, 8000});
    int buffer = mixer.create(pcm(1, 16), data.data(), uint32_t(data.size()));
    mixer.play(buffer);
    // Effects at half and the music untouched: the effects' own levels keep their ratio.
    sound_set_volumes(100, 50);
    EXPECT_EQ(render(mixer, 3), (std::vector<int16_t>{10000, 10000, -5000, -5000, 4000, 4000}));

    mixer.set_position(buffer, 0);
    mixer.play(buffer);
    mixer.set_music(loud_music);
    sound_set_volumes(0, 100);
    EXPECT_EQ(render(mixer, 3), (std::vector<int16_t>{20000, 20000, -10000, -10000, 8000, 8000}));
    sound_set_volumes(100, 100);
}

// The game's gain raises effects and music alike, so the balance between them stays; it works
// on the sum, before the limiter.
TEST(Mixer, TheOutputGainRaisesEffectsAndMusicAlikeBeforeTheLimiter)
{
    Mixer mixer(44100);
    auto data = bytes_of(std::vector<int16_t>{4000, -6000, 1000});
    int buffer = mixer.create(pcm(1, 16), data.data(), uint32_t(data.size()));
    mixer.set_output_gain(3 * 65536 / 2);
    mixer.play(buffer);
    EXPECT_EQ(render(mixer, 3), (std::vector<int16_t>{6000, 6000, -9000, -9000, 1500, 1500}));
    mixer.set_position(buffer, 0);
    mixer.play(buffer);
    mixer.set_music(loud_music);  // 16384 left, -29490 right
    EXPECT_EQ(render(mixer, 2), (std::vector<int16_t>{soft_limit(30576), soft_limit(-38235), soft_limit(15576),
                                                      soft_limit(-53235)}));
}

}  // namespace
