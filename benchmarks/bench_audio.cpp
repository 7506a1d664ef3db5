// The audio callback's cost: one second of output mixed in 5 ms callbacks, with the 23
// effects sounding at once, and with a dense song through the synthesizer on top. The counter
// percent_of_core is the share of one core that the mix takes while playing in real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/support/midi_bytes.h"
#include "../tests/support/scratch_folder.h"
#include "platform/midi_sequencer.h"
#include "platform/midi_synth.h"
#include "platform/mixer.h"

namespace {

constexpr int RATE = 48000;  // as the real output runs
constexpr int CALLBACK_FRAMES = 240;
constexpr int EFFECTS = 23;

// 23 one-second effects, all resampled to the output rate: half at 22050 Hz, half at 44100 Hz.
std::vector<int> load_effects(Mixer& mixer)
{
    std::vector<int> buffers;
    for (int e = 0; e < EFFECTS; ++e) {
        uint32_t rate = e % 2 ? 22050 : 44100;
        std::vector<int16_t> samples(rate);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(8000 * std::sin(double(i) * (0.01 + 0.002 * e)));
        SoundBufferFormat f{1, 1, rate, 2, 16, 0};
        buffers.push_back(mixer.create(f, reinterpret_cast<const uint8_t*>(samples.data()),
                                       uint32_t(samples.size() * 2)));
    }
    return buffers;
}

// A dense format-0 song: a four-note chord every eighth, a sixteenth-note melody, a bass line
// and a drum pattern, for 60 seconds at 120 beats a minute.
std::string write_dense_song()
{
    std::vector<uint8_t> t;
    auto event = [&](uint32_t delta, std::initializer_list<uint8_t> bytes) {
        test_support::put_var(t, delta);
        t.insert(t.end(), bytes);
    };
    event(0, {0xC0, 0});  // piano chords
    event(0, {0xC1, 48});  // strings melody
    event(0, {0xC2, 33});  // bass
    const uint32_t sixteenth = 120;  // 480 ticks a quarter
    uint32_t pending = 0;
    for (int step = 0; step < 60 * 8; ++step) {
        uint8_t root = uint8_t(48 + (step / 8) % 5 * 2);
        uint8_t melody = uint8_t(72 + (step * 7) % 12);
        if (step % 2 == 0) {
            for (uint8_t n : {root, uint8_t(root + 4), uint8_t(root + 7), uint8_t(root + 12)}) {
                event(pending, {0x90, n, 80});
                pending = 0;
            }
            event(0, {0x92, uint8_t(root - 12), 100});
        }
        event(pending, {0x91, melody, 90});
        event(0, {0x99, uint8_t(step % 4 == 0 ? 36 : 42), 100});
        event(sixteenth, {0x81, melody, 0});
        if (step % 2 == 1) {
            for (uint8_t n : {root, uint8_t(root + 4), uint8_t(root + 7), uint8_t(root + 12)}) event(0, {0x80, n, 0});
            event(0, {0x82, uint8_t(root - 12), 0});
        }
    }
    event(0, {0xFF, 0x2F, 0x00});
    const std::vector<uint8_t> file = test_support::midi_format0(t);
    // Removed with the song when the program ends.
    static const test_support::ScratchFolder folder("bench-audio");
    const std::string path = (folder / "dense.mid").string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    return path;
}

void mix_one_second(benchmark::State& state, bool with_song)
{
    Mixer mixer(RATE);
    std::vector<int> buffers = load_effects(mixer);
    if (with_song) {
        midi_attach(mixer, true);
        if (!midi_open(write_dense_song().c_str()) || !midi_play(false)) {
            state.SkipWithError("no SoundFont or song");
            midi_detach();
            return;
        }
    }
    std::vector<int16_t> out(CALLBACK_FRAMES * 2);
    double seconds = 0;
    for (auto _ : state) {
        for (int b : buffers) {
            mixer.set_position(b, 0);
            mixer.play(b);
        }
        auto start = std::chrono::steady_clock::now();
        for (int done = 0; done < RATE; done += CALLBACK_FRAMES) mixer.render(out.data(), CALLBACK_FRAMES);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["percent_of_core"] = 100.0 * seconds / double(state.iterations());
    if (with_song) {
        midi_close();
        midi_detach();
    }
}

void BM_MixEffects(benchmark::State& state) { mix_one_second(state, false); }
void BM_MixEffectsAndSong(benchmark::State& state) { mix_one_second(state, true); }

BENCHMARK(BM_MixEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixEffectsAndSong)->Unit(benchmark::kMillisecond);

}  // namespace
