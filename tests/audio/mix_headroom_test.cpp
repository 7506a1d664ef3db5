// The shipped effects and songs through the game's own mixer at the sources' own level (before
// the game raises the whole mix): what the game starts together, with any song playing, sums to
// no more than -1 dBFS, so that the raised mix reaches its limiter only in rare pile-ups (the
// minute of play in tests/headless measures how rarely).
#include "../support/game_data.h"
#include "audio_fixtures.h"
#include "platform/midi_sequencer.h"
#include "platform/midi_synth.h"
#include "platform/mixer.h"
#include "platform/soft_limiter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

namespace fs = std::filesystem;

constexpr int RATE = 48000;  // the real output's rate

double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-9) / 32768.0); }

struct Effect {
    SoundBufferFormat format{};
    std::vector<uint8_t> data;
};

// A shipped wave file as the mixer takes it (the game's files are plain PCM with "fmt " first).
Effect load_effect(const std::string& name)
{
    std::ifstream in(fs::path(PIPOLA_GAME_DIR) / "wav" / (name + ".wav"), std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    Effect e;
    for (size_t at = 12; at + 8 <= b.size(); at += 8 + ((u32(at + 4) + 1) & ~1u)) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        if (id == "fmt ")
            e.format = SoundBufferFormat{u16(at + 8), u16(at + 10), u32(at + 12), u16(at + 20), u16(at + 22), 0};
        if (id == "data") e.data.assign(b.begin() + long(at) + 8, b.begin() + long(at + 8 + u32(at + 4)));
    }
    return e;
}

// Every song peaks below this level (checked below, song by song). The effects are mixed
// against music standing at this level, of either sign: a sum of effects that stays below the
// knee against it stays below it at any moment of any song.
constexpr double MUSIC_CEILING_DBFS = -9.5;
constexpr int32_t SOURCES_CEILING = 29204;  // -1 dBFS
const float music_level = float(std::pow(10.0, MUSIC_CEILING_DBFS / 20));
bool positive_music(float* left, float* right, int frames)
{
    std::fill(left, left + frames, music_level);
    std::fill(right, right + frames, music_level);
    return true;
}
bool negative_music(float* left, float* right, int frames)
{
    std::fill(left, left + frames, -music_level);
    std::fill(right, right + frames, -music_level);
    return true;
}

struct SongLevel {
    double peak = 0, rms = 0;
};

// Every shipped song rendered through the real synthesizer into a mixer of its own, once.
const std::map<std::string, SongLevel>& song_levels()
{
    static std::map<std::string, SongLevel> levels = [] {
        std::map<std::string, SongLevel> out;
        Mixer mixer(RATE);
        midi_attach(mixer, true);
        if (std::string(midi_soundfont_path()).empty()) {
            midi_detach();
            return out;
        }
        for (const fs::path& entry : test_support::game_data_entries("bgm")) {
            if (entry.extension() != ".mid" || !midi_open(entry.c_str())) continue;
            midi_play(false);
            const int frames = int(uint64_t(midi_length_ms()) * RATE / 1000);
            std::vector<int16_t> chunk(2 * 4800);
            double peak = 0, energy = 0;
            for (int done = 0; done < frames; done += 4800) {
                const int n = std::min(4800, frames - done);
                mixer.render(chunk.data(), n);
                for (int i = 0; i < 2 * n; ++i) {
                    peak = std::max(peak, std::fabs(double(chunk[size_t(i)])));
                    energy += double(chunk[size_t(i)]) * chunk[size_t(i)];
                }
            }
            out[entry.stem().string()] = {peak, std::sqrt(energy / (2.0 * std::max(frames, 1)))};
            midi_close();
        }
        midi_detach();
        return out;
    }();
    return levels;
}

// RMS of an effect over its sounding part (the samples above -40 dBFS), as a listener hears it.
double effect_rms(const Effect& e)
{
    double energy = 0;
    size_t count = 0;
    for (size_t at = 0; at + 1 < e.data.size(); at += 2) {
        const double s = int16_t(e.data[at] | e.data[at + 1] << 8);
        if (std::fabs(s) < 328) continue;
        energy += s * s;
        ++count;
    }
    return count ? std::sqrt(energy / double(count)) : 0;
}

TEST(MixHeadroom, EverySongSitsWellBelowFullScaleAndNearTheEffectsLoudness)
{
    const auto& songs = song_levels();
    ASSERT_FALSE(songs.empty()) << "no SoundFont";
    EXPECT_GE(songs.size(), 8u);
    double effects_energy = 0;
    int effects = 0;
    for (const char* name : {"jump", "coin", "st01", "st02", "st03", "st05", "gon", "kin", "explode", "hurt"}) {
        const double rms = effect_rms(load_effect(name));
        effects_energy += rms * rms;
        ++effects;
    }
    const double effects_rms = dbfs(std::sqrt(effects_energy / effects));
    for (const auto& [name, level] : songs) {
        SCOPED_TRACE(name);
        RecordProperty(name + "_peak_dbfs", std::to_string(dbfs(level.peak)));
        RecordProperty(name + "_rms_dbfs", std::to_string(dbfs(level.rms)));
        EXPECT_LT(dbfs(level.peak), MUSIC_CEILING_DBFS);
        EXPECT_NEAR(dbfs(level.rms), effects_rms, 6.0) << "effects' RMS " << effects_rms << " dBFS";
    }
}

struct Together {
    std::string name;
    std::vector<const char*> effects;
    // Each effect after the first starts this many ms after the one before it; with a sweep the
    // last effect starts at every step from 0 to the first effect's length.
    int sweep_ms = 0;
};

void PrintTo(const Together& t, std::ostream* os) { *os << t.name; }

std::vector<Together> together_cases()
{
    std::vector<Together> cases = {
        {"goal_tune_with_every_count_down_beep", {"goal", "pi"}, 10},
        {"coin_with_jump", {"coin", "jump"}},
        {"level0_shot_with_shout", {"st01", "yaa"}},
        {"level1_shot_with_shout", {"st02", "yaa"}},
        {"level2_shot_with_shout", {"st03", "yaa"}},
        {"level4_shot_with_shout", {"st05", "yaa"}},
        {"bonus_block_knock_with_bonus", {"gon", "bonus"}},
        {"stomp_with_explosion", {"gon", "explode"}},
        {"shell_stomp_with_explosion", {"kin", "explode"}},
        {"coin_block_knock_with_coin", {"gon", "coin"}},
        {"hurt_with_explosion", {"hurt", "explode"}},
        {"extra_life_with_coin", {"left", "coin"}},
        {"spring_with_jump", {"jumper", "jump"}},
        {"level_up_with_coin", {"levelup", "coin"}},
        {"miss_with_explosion", {"miss", "explode"}},
        // The worst three: a full shot fired point-blank kills on the next frame.
        {"level4_shot_shout_and_explosion", {"st05", "yaa", "explode"}},
    };
    for (const char* other : {"jump", "st01", "st02", "st03", "st05", "coin", "levelup", "miss", "explode", "kin",
                              "goal", "pi", "gon", "bonus", "jumper", "left", "kusai", "hurt", "yaa", "boko"})
        cases.push_back({std::string("pause_over_") + other, {other, "pause"}, 10});
    return cases;
}

class StartedTogether : public ::testing::TestWithParam<Together> {};

TEST_P(StartedTogether, StaysBelowMinusOneDbfsOverTheMusic)
{
    const Together& t = GetParam();

    std::vector<Effect> effects;
    for (const char* name : t.effects) effects.push_back(load_effect(name));
    const Effect& first = effects.front();
    const int first_ms = int(first.data.size() / first.format.block_align * 1000 / first.format.samples_per_sec);
    const int last_offset = t.sweep_ms ? first_ms : 0;
    double worst = 0;
    int worst_at = 0;
    for (MusicRenderFunction music : {positive_music, negative_music})
        for (int offset = 0; offset <= last_offset; offset += std::max(t.sweep_ms, 1)) {
            Mixer mixer(RATE);
            mixer.set_music(music);
            std::vector<int> buffers;
            for (const Effect& e : effects) buffers.push_back(mixer.create(e.format, e.data.data(), uint32_t(e.data.size())));
            std::vector<int16_t> out;
            auto run = [&](int ms) {
                std::vector<int16_t> chunk(size_t(ms) * RATE / 1000 * 2);
                mixer.render(chunk.data(), int(chunk.size() / 2));
                out.insert(out.end(), chunk.begin(), chunk.end());
            };
            // The first effect; the later ones follow it (all at once without a sweep).
            mixer.play(buffers[0]);
            if (t.sweep_ms) run(offset);
            for (size_t i = 1; i < buffers.size(); ++i) mixer.play(buffers[i]);
            run(4000);
            for (int16_t s : out)
                if (std::abs(int(s)) > worst) worst = std::abs(int(s)), worst_at = offset;
        }
    // The limiter bends what lies above its knee, always the same way: an output at or below
    // what -1 dBFS becomes is a sum that was at or below -1 dBFS.
    EXPECT_LE(worst, soft_limit(SOURCES_CEILING)) << "peaks at " << dbfs(worst) << " dBFS (offset " << worst_at
                                                  << " ms) with the music at " << MUSIC_CEILING_DBFS << " dBFS";
    RecordProperty("peak_dbfs", std::to_string(dbfs(worst)));
}

INSTANTIATE_TEST_SUITE_P(TheGamesEffects, StartedTogether, ::testing::ValuesIn(together_cases()),
                         [](const auto& row) { return row.param.name; });

}  // namespace
