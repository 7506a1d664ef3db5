// The sequencer: one song, its play state and its notification, with FluidSynth rendering it
// into our mixer. A song's end is taken from the file's own last event (the library reports its
// player done only seconds later), counted in rendered frames, so it is exact to the frame and
// works the same on the virtual device, which keeps time without a synthesizer.
#include "platform/midi_sequencer.h"

#include "platform/midi_file.h"
#include "platform/midi_synth.h"
#include "platform/mixer.h"
#include "platform/music_ahead.h"
#include "platform/paths.h"
#include "platform/sound_device.h"

#include <fluidsynth.h>

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Sequencer {
    std::mutex lock;
    Mixer* mixer = nullptr;
    bool with_synthesizer = false;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::string soundfont;
    // On a real output the SoundFont loads on a thread of its own, so that the game's start
    // does not wait for it; a song played meanwhile waits at its start.
    std::thread loader;
    bool loading = false;

    MidiMode mode = MidiMode::closed;
    std::vector<uint8_t> song;
    fluid_player_t* player = nullptr;
    uint64_t length_frames = 0;
    uint64_t position_frames = 0;
    uint32_t length_ms = 0;
    bool notify_pending = false;
    uint64_t quiet_frames = 0;  // rendered since the last voice ended, while nothing plays
    void (*notify)(int code) = nullptr;

    // A program that ends through exit() without closing the music (Xlib ends it that way
    // when the display server goes) must not end on a loader thread that was never joined.
    ~Sequencer()
    {
        if (loader.joinable()) loader.join();
    }
};

Sequencer seq;
MusicAhead ahead;  // the music rendered ahead of a real output

constexpr uint64_t REVERB_FADE_SECONDS = 3;

void silence_library_log()
{
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

// Why the music is silent or not the one asked for goes to standard error, once a run.
void say_once(bool& said, const std::string& what)
{
    if (said) return;
    said = true;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
}

std::string find_soundfont()
{
    // A user's own choice first, then the larger Debian set when it is installed, then the
    // small one that every installation of ours brings.
    if (const char* chosen = std::getenv("PIPOLA_SOUNDFONT"); chosen && *chosen) {
        if (fluid_is_soundfont(chosen)) return chosen;
        static bool said = false;
        say_once(said, std::string("PIPOLA_SOUNDFONT: ") + chosen + " is not a SoundFont; looking in the usual places");
    }
    static const char* const candidates[] = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2",
    };
    for (const char* path : candidates)
        if (fluid_is_soundfont(path)) return path;
    static bool said = false;
    say_once(said, "no General MIDI SoundFont found (install fluid-soundfont-gm, or set PIPOLA_SOUNDFONT); the music stays silent");
    return "";
}

struct Synthesizer {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::string soundfont;
};

// Reads the SoundFont, which takes a good part of a second for a large one.
Synthesizer make_synthesizer(int rate)
{
    Synthesizer made;
    silence_library_log();
    std::string path = find_soundfont();
    if (path.empty()) return made;
    made.settings = new_fluid_settings();
    fluid_settings_setnum(made.settings, "synth.sample-rate", double(rate));
    // The library's default gain is very quiet; at 0.5 a full arrangement peaks around
    // -6 dBFS, under the effects, which peak near -3 dBFS.
    fluid_settings_setnum(made.settings, "synth.gain", 0.5);
    fluid_settings_setint(made.settings, "synth.polyphony", 128);
    // A song that starts over keeps its last notes ringing into its first bar; a new song
    // resets the synthesizer itself when it opens.
    fluid_settings_setint(made.settings, "player.reset-synth", 0);
    made.synth = new_fluid_synth(made.settings);
    if (!made.synth || fluid_synth_sfload(made.synth, path.c_str(), 1) == FLUID_FAILED) {
        static bool said = false;
        say_once(said, "cannot load the SoundFont " + path + "; the music stays silent");
        if (made.synth) delete_fluid_synth(made.synth);
        delete_fluid_settings(made.settings);
        return Synthesizer{};
    }
    made.soundfont = path;
    return made;
}

void create_player();

// Under the lock. A song opened while the SoundFont loaded starts now, from its beginning.
void install_synthesizer(Synthesizer made)
{
    seq.settings = made.settings;
    seq.synth = made.synth;
    seq.soundfont = made.soundfont;
    seq.loading = false;
    if (!seq.synth || seq.mode == MidiMode::closed) return;
    fluid_synth_system_reset(seq.synth);
    create_player();
    // A paused song's player runs on too; the render holds it.
    if ((seq.mode == MidiMode::playing || seq.mode == MidiMode::paused) && seq.player) fluid_player_play(seq.player);
}

void load_in_background(int rate)
{
    Synthesizer made = make_synthesizer(rate);
    std::lock_guard guard(seq.lock);
    install_synthesizer(made);
}

void destroy_player()
{
    if (seq.player) {
        fluid_player_stop(seq.player);
        delete_fluid_player(seq.player);
        seq.player = nullptr;
    }
}

// A fresh player at the song's start: the library's own seek keeps the old tempo and
// controllers, a new player starts clean.
void create_player()
{
    destroy_player();
    if (!seq.synth || seq.song.empty()) return;
    seq.player = new_fluid_player(seq.synth);
    if (seq.player && fluid_player_add_mem(seq.player, seq.song.data(), seq.song.size()) != FLUID_OK) {
        delete_fluid_player(seq.player);
        seq.player = nullptr;
    }
}

void end_notification(int code)
{
    if (!seq.notify_pending) return;
    seq.notify_pending = false;
    if (seq.notify) seq.notify(code);
}

void render_synth(float* left, float* right, int frames)
{
    fluid_synth_write_float(seq.synth, frames, left, 0, 1, right, 0, 1);
}

bool render_music(float* left, float* right, int frames)
{
    std::lock_guard guard(seq.lock);
    if (!seq.mixer) return false;
    if (seq.loading) return false;  // a song played meanwhile holds at its start
    int done = 0;
    if (seq.mode == MidiMode::playing) {
        uint64_t left_frames = seq.length_frames - seq.position_frames;
        int n = int(std::min<uint64_t>(uint64_t(frames), left_frames));
        if (seq.synth && n > 0) render_synth(left, right, n);
        seq.position_frames += uint64_t(n);
        done = n;
        if (seq.position_frames >= seq.length_frames) {
            // The last event has sounded: notes still held are released and ring out.
            seq.mode = MidiMode::stopped;
            if (seq.player) fluid_player_stop(seq.player);
            end_notification(MIDI_NOTIFY_SUCCESSFUL);
        }
    }
    if (!seq.synth) return false;
    if (seq.mode == MidiMode::paused) {
        // A paused song is held where it stands, its notes with it: render nothing.
        for (int i = done; i < frames; ++i) left[i] = right[i] = 0.0f;
        return done > 0;
    }
    if (done < frames) {
        // Once a stopped song's last voice has gone and its reverb has had time to fade, the
        // synthesizer is left alone until something plays again.
        if (seq.mode != MidiMode::playing && fluid_synth_get_active_voice_count(seq.synth) == 0) {
            seq.quiet_frames += uint64_t(frames - done);
        } else {
            seq.quiet_frames = 0;
        }
        if (seq.quiet_frames > uint64_t(seq.mixer->rate()) * REVERB_FADE_SECONDS) {
            for (int i = done; i < frames; ++i) left[i] = right[i] = 0.0f;
            return done > 0;
        }
        render_synth(left + done, right + done, frames - done);
    }
    return true;
}

bool is_open() { return seq.mode != MidiMode::closed; }

void close_song()
{
    end_notification(MIDI_NOTIFY_ABORTED);
    destroy_player();
    seq.song.clear();
    seq.mode = MidiMode::closed;
    seq.length_frames = seq.position_frames = 0;
    seq.length_ms = 0;
}

bool read_file(const char* path, std::vector<uint8_t>& bytes)
{
    // Only a regular file: a FIFO or a device would block the open or never end.
    std::FILE* file = platform::open_regular_file(path);
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    ok = ok && size > 0 && size < (64L << 20) && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

}  // namespace

bool render_ahead(float* left, float* right, int frames) { return ahead.read(left, right, frames); }

void midi_attach(Mixer& mixer, bool with_synthesizer, bool real_time)
{
    std::lock_guard guard(seq.lock);
    seq.mixer = &mixer;
    seq.with_synthesizer = with_synthesizer;
    if (with_synthesizer && real_time) {
        seq.loading = true;
        seq.loader = std::thread(load_in_background, mixer.rate());
        ahead.start(render_music);
        mixer.set_music(render_ahead);
        return;
    }
    if (with_synthesizer) install_synthesizer(make_synthesizer(mixer.rate()));
    mixer.set_music(render_music);
}

void midi_detach()
{
    {
        std::lock_guard guard(seq.lock);
        if (seq.mixer) seq.mixer->set_music(nullptr);
    }
    // Both threads take the sequencer's lock, so they are ended outside it.
    ahead.stop();
    if (seq.loader.joinable()) seq.loader.join();
    std::lock_guard guard(seq.lock);
    // The song stays open (its commands still answer) but nothing renders it any more.
    destroy_player();
    if (seq.synth) delete_fluid_synth(seq.synth);
    if (seq.settings) delete_fluid_settings(seq.settings);
    seq.synth = nullptr;
    seq.settings = nullptr;
    seq.soundfont.clear();
    seq.mixer = nullptr;
    seq.with_synthesizer = false;
    seq.loading = false;
}

void midi_wait_until_ready()
{
    if (seq.loader.joinable()) seq.loader.join();
}

std::uint64_t midi_render_underruns() { return ahead.underruns(); }

void midi_set_notify_handler(void (*handler)(int code))
{
    std::lock_guard guard(seq.lock);
    seq.notify = handler;
}

bool midi_open(const char* path)
{
    sound_device_sync();
    std::vector<uint8_t> bytes;
    uint64_t length_us = 0;
    bool readable = read_file(path, bytes) && midi_file_length_us(bytes.data(), bytes.size(), length_us);

    std::lock_guard guard(seq.lock);
    if (is_open()) close_song();
    if (!readable || !seq.mixer || (seq.with_synthesizer && !seq.synth && !seq.loading)) return false;
    seq.song = std::move(bytes);
    seq.length_frames = length_us * uint64_t(seq.mixer->rate()) / 1000000;
    seq.length_ms = uint32_t(std::min<uint64_t>(length_us / 1000, 0xFFFFFFFFu));
    seq.position_frames = 0;
    seq.mode = MidiMode::stopped;
    if (seq.synth) fluid_synth_system_reset(seq.synth);
    create_player();
    if (seq.synth && !seq.player) {
        close_song();
        return false;
    }
    return true;
}

void midi_close()
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    if (is_open()) close_song();
}

bool midi_seek_start()
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    if (!is_open()) return false;
    end_notification(MIDI_NOTIFY_ABORTED);
    seq.mode = MidiMode::stopped;
    seq.position_frames = 0;
    create_player();
    return true;
}

bool midi_play(bool notify)
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    if (!is_open()) return false;
    end_notification(MIDI_NOTIFY_SUPERSEDED);
    seq.notify_pending = notify;
    // A play with nothing left to play still ends in the next render, never here: a notice
    // posted from inside the command would reach the window procedure in the same message pump
    // that sent it, and an empty song would then restart itself forever without a pass between.
    if (seq.mode != MidiMode::playing && seq.player) fluid_player_play(seq.player);
    seq.mode = MidiMode::playing;
    return true;
}

bool midi_pause()
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    if (!is_open()) return false;
    if (seq.mode == MidiMode::playing) seq.mode = MidiMode::paused;
    return true;
}

bool midi_resume()
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    if (!is_open()) return false;
    if (seq.mode == MidiMode::paused) seq.mode = MidiMode::playing;
    return true;
}

bool midi_stop()
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    if (!is_open()) return false;
    if (seq.mode == MidiMode::playing || seq.mode == MidiMode::paused) {
        end_notification(MIDI_NOTIFY_ABORTED);
        seq.mode = MidiMode::stopped;
        if (seq.player) fluid_player_stop(seq.player);
    }
    return true;
}

MidiMode midi_mode()
{
    sound_device_sync();
    std::lock_guard guard(seq.lock);
    return seq.mode;
}

uint32_t midi_length_ms()
{
    std::lock_guard guard(seq.lock);
    return seq.length_ms;
}

const char* midi_soundfont_path()
{
    std::lock_guard guard(seq.lock);
    static std::string copy;
    copy = seq.soundfont;
    return copy.c_str();
}
