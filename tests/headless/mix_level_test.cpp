// A minute of ordinary play through the game's real mixer, captured by the harness: the mix
// averages about -18 dBFS RMS, never peaks above -1 dBFS, and its limiter bends under 1 % of
// the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "harness_run.h"
#include "platform/soft_limiter.h"

namespace {

double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-9) / 32768.0); }

TEST(MixLevel, AMinuteOfPlayIsFullWithoutClippingAndTheLimiterRarelyWorks)
{
    const std::string script = harness::read_text(PIPOLA_TEST_SOURCE_DIR "/minute_of_play.txt") + "dump end.json\n";
    const auto r = harness::run(script, "--audio minute.wav");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.errors.find("SoundFont"), std::string::npos) << "the music needs a SoundFont: " << r.errors;
    const std::string end = harness::read_text(r.work / "end.json");
    EXPECT_NE(end.find("\"current_stage\":1,"), std::string::npos) << "the goal of stage 1 was reached";

    const std::string wav = harness::read_text(r.work / "minute.wav");
    ASSERT_GT(wav.size(), 44u);
    // A plain 44-byte header: 16-bit PCM, two channels at 48000 Hz, four bytes a frame.
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, wav.data() + at, 4);
        return v;
    };
    const auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, wav.data() + at, 2);
        return v;
    };
    ASSERT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u32(28), 48000u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), wav.size() - 44);
    const std::size_t count = (wav.size() - 44) / 2;
    ASSERT_GE(count, std::size_t{60} * 48000 * 2) << "a minute, in stereo at 48000 Hz";
    double energy = 0;
    int peak = 0;
    std::size_t bent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        int16_t s;
        std::memcpy(&s, wav.data() + 44 + 2 * i, 2);
        energy += double(s) * s;
        peak = std::max(peak, std::abs(int(s)));
        if (std::abs(int(s)) > SOFT_LIMIT_KNEE) ++bent;
    }
    const double rms = dbfs(std::sqrt(energy / double(count)));
    RecordProperty("rms_dbfs", std::to_string(rms));
    RecordProperty("peak_dbfs", std::to_string(dbfs(peak)));
    RecordProperty("limited_percent", std::to_string(100.0 * double(bent) / double(count)));
    EXPECT_NEAR(rms, -18.0, 1.0);
    EXPECT_LE(dbfs(peak), -1.0);
    EXPECT_LT(double(bent) / double(count), 0.01) << bent << " samples bent";
}

}  // namespace
