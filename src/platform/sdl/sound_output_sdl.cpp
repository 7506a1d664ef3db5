// The real sound device: one SDL audio stream, 16-bit stereo, pulling our mix on SDL's audio
// thread.
#include "platform/mixer.h"
#include "platform/sound_device.h"
#include "platform/sound_output.h"

#include <SDL.h>

namespace {

SDL_AudioDeviceID device = 0;
Mixer* pulling = nullptr;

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
    pulling->render(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace

bool sound_device_open()
{
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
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
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void sound_device_close()
{
    if (!device) return;
    SDL_CloseAudioDevice(device);   // waits for a running callback to return
    device = 0;
    pulling = nullptr;
    sound_device_end();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
