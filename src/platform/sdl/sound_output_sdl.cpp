// The real sound device: one SDL audio stream, 16-bit stereo, pulling our mix on SDL's audio
// thread.
#include "platform/midi_synth.h"
#include "platform/mixer.h"
#include "platform/sdl/frame_log.h"
#include "platform/sound_device.h"
#include "platform/sound_output.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/real_backend.h"

namespace {

SDL_AudioDeviceID device = 0;
Mixer* pulling = nullptr;

// A program ended by exit() without closing the sound (Xlib ends it that way when the display
// server goes) stops SDL's audio thread before the mixer it pulls from is destroyed. Handlers
// registered after start-up run before the destructors of what was built before them.
void stop_pulling_at_exit()
{
    if (device == 0) return;
    SDL_CloseAudioDevice(device);  // waits for a running callback to return
    device = 0;
    pulling = nullptr;
}

void stop_pulling_at_exit_once_open()
{
    static const bool registered = std::atexit(stop_pulling_at_exit) == 0;
    (void)registered;
}

// 240 frames are 5 ms at 48 kHz: with the device's own buffer behind ours, an effect starts
// sounding well within 20 ms of its play.
constexpr int OUTPUT_RATE = 48000;
constexpr int OUTPUT_FRAMES = 240;

// SDL's disk driver (a recording of the game) waits a fixed number of milliseconds before
// each buffer and then adds the time the mix takes, so its file falls behind the clock by the
// mix's share of the time (4 % with a song). Unless the user chose its delay, it is given one
// a little shorter than a buffer and the stream keeps its own time: each buffer is mixed when
// the clock reaches the moment it stands for, so every sound lies in the file at the moment
// of its event.
bool paced_by_clock = false;
Uint64 stream_rate = OUTPUT_RATE;
Uint64 stream_start = 0;
Uint64 frames_pulled = 0;

void wait_for_buffer_time()
{
    Uint64 ticks = SDL_GetPerformanceFrequency();
    Uint64 due = stream_start + frames_pulled / stream_rate * ticks + frames_pulled % stream_rate * ticks / stream_rate;
    Uint64 now = SDL_GetPerformanceCounter();
    if (due > now) SDL_Delay(Uint32((due - now) * 1000 / SDL_GetPerformanceFrequency()));
}

void SDLCALL pull(void*, Uint8* stream, int bytes)
{
    int frames = bytes / 4;
    if (paced_by_clock) {
        if (frames_pulled == 0) stream_start = SDL_GetPerformanceCounter();
        wait_for_buffer_time();
        frames_pulled += Uint64(frames);
    }
    if (!platform::sdl::frame_log_enabled()) {
        pulling->render(reinterpret_cast<int16_t*>(stream), frames);
        return;
    }
    const std::uint64_t start = platform::sdl::frame_log_now_us();
    pulling->render(reinterpret_cast<int16_t*>(stream), frames);
    platform::sdl::frame_log("callback", platform::sdl::frame_log_now_us() - start);
}

// On the pass clock of a recorded session the mix is made on the game's thread, up to the
// clock, exactly as the headless device makes it, and queued to the device: effects then end
// and songs notify at the same clock readings in the game and in the replay.
bool clocked = false;
uint32_t clocked_last_ms = 0;
uint64_t clocked_total_ms = 0;
uint64_t clocked_frames = 0;
bool clocked_rendering = false;
bool sound_disabled = false;

constexpr uint32_t CLOCKED_LEAD_MS = 60;  // silence queued first, so the device never waits
constexpr uint32_t CLOCKED_MAX_QUEUE_MS = 500;  // a device that stopped pulling is not fed for ever

void sync_with_pass_clock()
{
    if (!pulling || clocked_rendering) return;
    const uint32_t now = platform::time_get_time();
    const uint32_t elapsed = now - clocked_last_ms;
    clocked_last_ms = now;
    if (elapsed > 0x80000000u) return;
    clocked_total_ms += elapsed;
    const uint64_t target = clocked_total_ms * OUTPUT_RATE / 1000;
    static int16_t chunk[Mixer::CHUNK_FRAMES * 2];
    clocked_rendering = true;
    while (clocked_frames < target) {
        const uint64_t left = target - clocked_frames;
        const int n = int(left < Mixer::CHUNK_FRAMES ? left : Mixer::CHUNK_FRAMES);
        pulling->render(chunk, n);
        clocked_frames += uint64_t(n);
        if (SDL_GetQueuedAudioSize(device) < CLOCKED_MAX_QUEUE_MS * OUTPUT_RATE / 1000 * 4)
            SDL_QueueAudio(device, chunk, Uint32(n) * 4);
    }
    clocked_rendering = false;
}

bool open_clocked()
{
    SDL_AudioSpec want{};
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = OUTPUT_FRAMES;
    want.callback = nullptr;  // queued from the game's thread
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) return false;
    std::vector<int16_t> lead(size_t(CLOCKED_LEAD_MS) * OUTPUT_RATE / 1000 * 2, 0);
    SDL_QueueAudio(device, lead.data(), Uint32(lead.size() * sizeof(int16_t)));
    clocked_last_ms = platform::time_get_time();
    clocked_total_ms = 0;
    clocked_frames = 0;
    pulling = &sound_device_begin(OUTPUT_RATE, true, sync_with_pass_clock);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

}  // namespace

namespace platform::real {

void disable_sound() { sound_disabled = true; }

void use_clocked_sound() { clocked = true; }

}  // namespace platform::real

bool sound_device_open()
{
    if (device) return true;
    if (sound_disabled) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (clocked) {
        if (open_clocked()) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    static bool delay_is_ours = false;
    paced_by_clock = driver && SDL_strcmp(driver, "disk") == 0 && (delay_is_ours || !SDL_getenv("SDL_DISKAUDIODELAY"));
    if (paced_by_clock && !delay_is_ours) {
        SDL_setenv("SDL_DISKAUDIODELAY", "4", 0);
        delay_is_ours = true;
    }
    frames_pulled = 0;
    SDL_AudioSpec want{};
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = OUTPUT_FRAMES;
    want.callback = pull;
    SDL_AudioSpec have{};
    // SDL converts to whatever the hardware takes, so the mix is always 16-bit stereo here. A
    // device that runs at 44.1 kHz gets the mix at its own rate (the mixer resamples the effects
    // and the synthesizer renders at it); any other rate is left to SDL's converter.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device && have.freq != 44100 && have.freq != 48000) {
        SDL_CloseAudioDevice(device);
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    stream_rate = Uint64(have.freq);
    pulling = &sound_device_begin(have.freq, true, nullptr);
    stop_pulling_at_exit_once_open();
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sound_device_close()
{
    if (!device) return;
    SDL_CloseAudioDevice(device);  // waits for a running callback to return
    platform::sdl::frame_log("underruns", midi_render_underruns());
    device = 0;
    pulling = nullptr;
    sound_device_end();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
