// Music rendered ahead of the output: the frames come out in the order they were rendered,
// silence stands in (and counts) where the renderer has not caught up, and with the real
// synthesizer a song played while the SoundFont still loads is heard from its start.
#include "audio_fixtures.h"
#include "platform/midi_sequencer.h"
#include "platform/midi_synth.h"
#include "platform/mixer.h"
#include "platform/music_ahead.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

std::atomic<int> rendered{0};
std::atomic<bool> has_music{true};

// Renders a ramp: frame n of the music holds n on the left and -n on the right.
bool ramp(float* left, float* right, int frames)
{
    if (!has_music) return false;
    const int first = rendered.fetch_add(frames);
    for (int i = 0; i < frames; ++i) {
        left[i] = float(first + i);
        right[i] = -float(first + i);
    }
    return true;
}

// Waits (without bound on a healthy machine, a minute at most) until `ready` holds.
template <typename Ready>
bool wait_for(Ready ready)
{
    for (int i = 0; i < 60000 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ready();
}

TEST(MusicAhead, HandsOutTheRenderedFramesInOrderAndCountsTheGaps)
{
    rendered = 0;
    has_music = true;
    MusicAhead ahead;
    EXPECT_FALSE(ahead.read(std::vector<float>(10).data(), std::vector<float>(10).data(), 10));
    EXPECT_EQ(ahead.underruns(), 1u) << "nothing was rendered before the start";
    ahead.start(ramp);
    ASSERT_TRUE(wait_for([&] { return ahead.ready_frames() >= MusicAhead::AHEAD_FRAMES; }));
    EXPECT_EQ(ahead.underruns(), 0u) << "a new start counts afresh";
    // Reads of odd sizes, more in all than the ring holds, so that it wraps around.
    std::vector<float> left(300);
    std::vector<float> right(300);
    int expected = 0;
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(wait_for([&] { return ahead.ready_frames() >= 300; }));
        ASSERT_TRUE(ahead.read(left.data(), right.data(), 299));
        for (int i = 0; i < 299; ++i, ++expected) {
            ASSERT_EQ(left[size_t(i)], float(expected));
            ASSERT_EQ(right[size_t(i)], -float(expected));
        }
    }
    EXPECT_EQ(ahead.underruns(), 0u);
    // A read larger than what is ready gets silence for the rest, and counts.
    ahead.stop();
    const int ready = ahead.ready_frames();
    std::vector<float> big(size_t(ready) + 50, 7.0f);
    std::vector<float> big_right(big.size(), 7.0f);
    EXPECT_EQ(ahead.read(big.data(), big_right.data(), int(big.size())), ready > 0);
    EXPECT_EQ(big[size_t(ready)], 0.0f);
    EXPECT_EQ(big.back(), 0.0f);
    EXPECT_EQ(ahead.underruns(), 1u);
}

TEST(MusicAhead, RendersSilenceWhenTheSourceHasNothing)
{
    has_music = false;
    MusicAhead ahead;
    ahead.start(ramp);
    ASSERT_TRUE(wait_for([&] { return ahead.ready_frames() >= 256; }));
    std::vector<float> left(256, 1.0f);
    std::vector<float> right(256, 1.0f);
    ahead.read(left.data(), right.data(), 256);
    for (float v : left) ASSERT_EQ(v, 0.0f);
    for (float v : right) ASSERT_EQ(v, 0.0f);
    ahead.stop();
    has_music = true;
}

class RealTimeSynthesizer : public AudioFolder {
protected:
    void TearDown() override
    {
        midi_close();
        midi_detach();
        AudioFolder::TearDown();
    }
};

TEST_F(RealTimeSynthesizer, SongPlayedWhileTheSoundFontLoadsIsHeardFromItsStart)
{
    Mixer mixer(48000);
    midi_attach(mixer, true, true);
    write("bgm/note.mid", song(960, 960));  // one note held for a second
    // Opened and played at once, as the title music is while the SoundFont still loads.
    ASSERT_TRUE(midi_open(path("bgm/note.mid").c_str()));
    ASSERT_TRUE(midi_play(false));
    midi_wait_until_ready();
    ASSERT_FALSE(std::string(midi_soundfont_path()).empty())
        << "no General MIDI SoundFont installed (scripts/setup.sh installs timgm6mb-soundfont; PIPOLA_SOUNDFONT names another)";
    // The note sounds through the whole second, however long the loading took: read in
    // 20 ms parts, each once the renderer has had ample time to get it ready.
    std::vector<int16_t> out(2 * 960);
    int sounding = 0;
    int first_loud = -1;
    constexpr int PARTS = 48;
    for (int part = 0; part < PARTS; ++part) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.render(out.data(), 960);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        if (first_loud < 0 && peak > 1000) first_loud = part;
        if (peak > 20) ++sounding;  // the note fades, but is not gone before its end
    }
    // What was rendered ahead while the SoundFont loaded is silence: a part or two at most.
    EXPECT_GE(first_loud, 0);
    EXPECT_LE(first_loud, 2) << "the song should start as soon as the SoundFont is ready";
    EXPECT_GE(sounding, PARTS - 4) << "the song should sound until its end";
    EXPECT_EQ(midi_mode(), MidiMode::playing);
}

}  // namespace
