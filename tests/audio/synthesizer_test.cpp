// The sequencer with the real synthesizer and the Debian General MIDI SoundFont, rendering into
// a mixer of its own (no output stream).
#include "audio_fixtures.h"
#include "platform/midi_sequencer.h"
#include "platform/midi_synth.h"
#include "platform/mixer.h"

#include <cmath>

namespace {

std::vector<int> notices;
void record_notice(int code) { notices.push_back(code); }

class Synthesizer : public AudioFolder {
protected:
    void SetUp() override
    {
        AudioFolder::SetUp();
        mixer_ = std::make_unique<Mixer>(44100);
        midi_attach(*mixer_, true);
        // The set-up installs a General MIDI SoundFont; without one the music is silent.
        ASSERT_FALSE(std::string(midi_soundfont_path()).empty()) << "no General MIDI SoundFont installed";
        midi_set_notify_handler(record_notice);
        notices.clear();
    }
    void TearDown() override
    {
        midi_close();
        midi_detach();
        midi_set_notify_handler(nullptr);
        AudioFolder::TearDown();
    }
    // Peak of the left and right samples over `frames` frames.
    int render_peak(int frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        mixer_->render(out.data(), frames);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    std::unique_ptr<Mixer> mixer_;
};

TEST_F(Synthesizer, RendersTheSongIntoTheMixAndEndsOnItsLastEvent)
{
    write("bgm/note.mid", song(96, 96));  // one note for exactly 100 ms
    ASSERT_TRUE(midi_open(path("bgm/note.mid").c_str()));
    EXPECT_EQ(midi_length_ms(), 100u);
    ASSERT_TRUE(midi_play(true));
    EXPECT_GT(render_peak(4409), 1000);  // the note sounds
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(midi_mode(), MidiMode::playing);
    render_peak(1);
    EXPECT_EQ(notices, (std::vector<int>{MIDI_NOTIFY_SUCCESSFUL}));
    EXPECT_EQ(midi_mode(), MidiMode::stopped);
}

TEST_F(Synthesizer, PausedSongIsSilentAndResumesWhereItStood)
{
    write("bgm/long.mid", song(960, 960));  // one note held for a second
    ASSERT_TRUE(midi_open(path("bgm/long.mid").c_str()));
    midi_play(true);
    EXPECT_GT(render_peak(4410), 1000);
    midi_pause();
    EXPECT_EQ(render_peak(44100 * 2), 0);
    EXPECT_TRUE(notices.empty());
    midi_resume();
    EXPECT_GT(render_peak(4410), 1000);  // the held note goes on
    render_peak(44100 - 2 * 4410);
    EXPECT_EQ(notices, (std::vector<int>{MIDI_NOTIFY_SUCCESSFUL}));
}

TEST_F(Synthesizer, BrokenSongDoesNotOpen)
{
    write("bgm/bad.mid", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6});
    EXPECT_FALSE(midi_open(path("bgm/bad.mid").c_str()));
    EXPECT_FALSE(midi_open(path("bgm/none.mid").c_str()));
    EXPECT_EQ(midi_mode(), MidiMode::closed);
    EXPECT_FALSE(midi_play(true));
}

}  // namespace

// A SoundFont named in the environment that cannot be used is said so, and the music comes
// from the usual one instead of going silent.
TEST(SynthesizerChoice, AnUnusableChosenSoundFontIsReportedAndTheUsualOneTaken)
{
    setenv("PIPOLA_SOUNDFONT", "/nonexistent/chosen.sf2", 1);
    Mixer mixer(44100);
    ::testing::internal::CaptureStderr();
    midi_attach(mixer, true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("PIPOLA_SOUNDFONT");
    EXPECT_NE(said.find("PIPOLA_SOUNDFONT: /nonexistent/chosen.sf2 is not a SoundFont"), std::string::npos) << said;
    EXPECT_NE(std::string(midi_soundfont_path()), "");
    midi_detach();
}
