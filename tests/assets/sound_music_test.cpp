// The 23 effects and the songs: formats the game's loaders accept, levels that neither clip
// nor vanish, and songs that loop without a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../support/game_data.h"
#include "asset_readers.h"

using namespace asset_check;

namespace {

struct Effect {
    const char* name;
    double min_seconds, max_seconds;
    double level_db;  // the peak it is normalised to
};

const Effect kEffects[] = {
    {"jump", 0.05, 1, -14},
    {"st01", 0.03, 1, -14},
    {"st02", 0.05, 1, -13},
    {"st03", 0.05, 1.5, -12},
    {"st05", 0.1, 2, -11},
    {"coin", 0.1, 1, -14},
    {"levelup", 0.2, 2, -13},
    {"miss", 1.2, 4, -12},
    {"pause", 0.1, 1, -16},
    {"explode", 0.2, 2, -9},
    {"kin", 0.1, 1.5, -14},
    {"goal", 1.5, 4, -11},
    {"pi", 0.02, 0.3, -25},
    {"gon", 0.05, 1, -14},
    {"bonus", 0.2, 2, -15},
    {"jumper", 0.1, 1.5, -13},
    {"left", 0.2, 2, -13},
    {"kusai", 0.2, 2, -14},
    {"hurt", 0.1, 1, -13},
    {"yaa", 0.1, 1, -16},
    {"boko", 0.02, 0.5, -23},
    {"bye", 0.3, 3, -11},
    {"over", 1.5, 6, -11},
};

void PrintTo(const Effect& e, std::ostream* os) { *os << e.name; }

class EffectTest : public ::testing::TestWithParam<Effect> {};

TEST_P(EffectTest, IsShortMonoPcmPeakingAtItsLevelWithoutClicksOrDc)
{
    const Effect& e = GetParam();
    Wave w = read_wave(game_dir() / "wav" / (std::string(e.name) + ".wav"));
    ASSERT_TRUE(w.ok) << e.name;
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
    EXPECT_GE(w.seconds(), e.min_seconds);
    EXPECT_LE(w.seconds(), e.max_seconds);
    int peak = 0;
    double energy = 0, sum = 0;
    for (int16_t s : w.samples) {
        peak = std::max(peak, std::abs(int(s)));
        energy += double(s) * s;
        sum += s;
    }
    double peak_db = 20 * std::log10(peak / 32768.0);
    EXPECT_GT(peak_db, e.level_db - 1.5) << e.name;
    EXPECT_LT(peak_db, e.level_db + 1.0) << e.name << " is louder than its level";
    // A DC offset (pulse waves of uneven duty) thumps at the fades and eats headroom.
    EXPECT_LT(std::fabs(sum / double(w.samples.size()) / 32768.0), 0.01) << e.name << " carries DC";
    // The quiet signals sit near -25 dBFS; below about -41 dBFS RMS an effect is lost.
    EXPECT_GT(std::sqrt(energy / double(w.samples.size())), 300) << e.name << " is nearly silent";
    // Fades at both ends: the first and last samples are close to zero.
    EXPECT_LT(std::abs(int(w.samples.front())), 400);
    EXPECT_LT(std::abs(int(w.samples.back())), 400);
}

TEST(EffectLevels, TheExplosionIsLoudestAndTheBeepAndCursorQuietest)
{
    auto peak_of = [](const char* name) {
        Wave w = read_wave(game_dir() / "wav" / (std::string(name) + ".wav"));
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    };
    const int explosion = peak_of("explode"), beep = peak_of("pi"), cursor = peak_of("boko");
    for (const Effect& e : kEffects) {
        if (std::string(e.name) == "explode") continue;
        EXPECT_LT(peak_of(e.name), explosion) << e.name;
        if (std::string(e.name) != "pi" && std::string(e.name) != "boko") {
            EXPECT_GT(peak_of(e.name), 2 * beep) << e.name;
            EXPECT_GT(peak_of(e.name), 2 * cursor) << e.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TheGamesEffects, EffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto& row) { return std::string(row.param.name); });

// Effects the game starts on the same frame; the mixer sums them with saturation, so their
// sample-by-sample sum from the common start must stay below full scale.
struct Together {
    const char* first;
    const char* second;
};

const Together kTogether[] = {
    {"st01", "yaa"}, {"st02", "yaa"}, {"st03", "yaa"}, {"st05", "yaa"},  // a shot and its shout
    {"gon", "bonus"},  // a bonus block
    {"kin", "explode"},  // an armoured hit
};

void PrintTo(const Together& t, std::ostream* os) { *os << t.first << "+" << t.second; }

class TogetherTest : public ::testing::TestWithParam<Together> {};

TEST_P(TogetherTest, SumFromACommonStartDoesNotClip)
{
    const Together& t = GetParam();
    Wave a = read_wave(game_dir() / "wav" / (std::string(t.first) + ".wav"));
    Wave b = read_wave(game_dir() / "wav" / (std::string(t.second) + ".wav"));
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_EQ(a.rate, b.rate);
    int peak = 0;
    for (size_t i = 0; i < std::max(a.samples.size(), b.samples.size()); ++i) {
        int s = (i < a.samples.size() ? a.samples[i] : 0) + (i < b.samples.size() ? b.samples[i] : 0);
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_LT(peak, 32767) << t.first << " + " << t.second << " peaks at "
                           << 20 * std::log10(peak / 32768.0) << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(StartedTogether, TogetherTest, ::testing::ValuesIn(kTogether), [](const auto& row) {
    return std::string(row.param.first) + "_" + row.param.second;
});

// Just enough of a MIDI reader to know what a song holds.
struct SongFacts {
    bool ok = false;
    int format = -1;
    std::set<int> channels_with_notes;
    std::set<int> drum_keys;
    long end_tick = 0, last_note_off = 0;
    double seconds = 0;
};

SongFacts read_song(const fs::path& p)
{
    SongFacts s;
    auto b = read_bytes(p);
    auto be32 = [&](size_t at) { return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]; };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return s;
    s.format = b[8] << 8 | b[9];
    int tracks = b[10] << 8 | b[11], ppq = b[12] << 8 | b[13];
    double us_per_quarter = 500000;
    size_t at = 14;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + long(at), b.begin() + long(at) + 4) != "MTrk") return s;
        size_t end = at + 8 + be32(at + 4);
        if (end > b.size()) return s;
        at += 8;
        long tick = 0;
        int status = 0;
        while (at < end) {
            long delta = 0;
            while (b[at] & 0x80) delta = (delta << 7) | (b[at++] & 0x7F);
            delta = (delta << 7) | b[at++];
            tick += delta;
            if (b[at] & 0x80) status = b[at++];
            if (status == 0xFF) {
                int type = b[at++];
                long len = 0;
                while (b[at] & 0x80) len = (len << 7) | (b[at++] & 0x7F);
                len = (len << 7) | b[at++];
                if (type == 0x51) us_per_quarter = double(b[at] << 16 | b[at + 1] << 8 | b[at + 2]);
                if (type == 0x2F) s.end_tick = std::max(s.end_tick, tick);
                at += size_t(len);
            } else {
                int kind = status & 0xF0, ch = status & 0x0F;
                int a = b[at], v = (kind == 0xC0 || kind == 0xD0) ? 0 : b[at + 1];
                at += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (kind == 0x90 && v > 0) {
                    s.channels_with_notes.insert(ch);
                    if (ch == 9) s.drum_keys.insert(a);
                }
                if (kind == 0x80 || (kind == 0x90 && v == 0)) s.last_note_off = std::max(s.last_note_off, tick);
            }
        }
        at = end;
    }
    s.seconds = double(s.end_tick) / ppq * us_per_quarter / 1e6;
    s.ok = true;
    return s;
}

class SongTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SongTest, HasMelodyChordsBassAndDrumsAndLoopsCleanly)
{
    SongFacts s = read_song(game_dir() / "bgm" / GetParam());
    ASSERT_TRUE(s.ok) << GetParam();
    EXPECT_TRUE(s.format == 0 || s.format == 1);
    EXPECT_GE(s.channels_with_notes.size(), 4u) << "melody, chords, bass and drums";
    EXPECT_TRUE(s.channels_with_notes.count(9)) << "drums on channel 10";
    EXPECT_TRUE(s.drum_keys.count(36) && (s.drum_keys.count(38) || s.drum_keys.count(37)));
    EXPECT_GE(s.seconds, 30.0);
    EXPECT_LE(s.seconds, 90.0);
    // The file ends right where its last note ends, so the restart leaves no gap.
    EXPECT_GE(s.last_note_off, s.end_tick - 480 / 4) << "a silent tail before the loop";
    EXPECT_LE(s.last_note_off, s.end_tick);
}

std::vector<std::string> song_files()
{
    std::vector<std::string> names;
    for (const fs::path& e : test_support::game_data_entries("bgm"))
        if (e.extension() == ".mid") names.push_back(e.filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SongTest, ::testing::ValuesIn(song_files()), [](const auto& row) {
    return fs::path(row.param).stem().string();
});

TEST(Songs, TheTitleAndTheEditorsDefaultSongExistAmongAtLeastEight)
{
    auto names = song_files();
    EXPECT_GE(names.size(), 8u);
    EXPECT_TRUE(std::count(names.begin(), names.end(), "pp01.mid"));
    EXPECT_TRUE(std::count(names.begin(), names.end(), "pp02.mid"));
}

}  // namespace
