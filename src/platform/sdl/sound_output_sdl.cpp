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
// sounding well within 20 ms of its play. A whole number of milliseconds also keeps SDL's disk
// driver, which waits a whole number of milliseconds per buffer, in step with the clock, so
// that a recording of the game shows each sound at the moment of its event (256 frames at
// 44.1 kHz, 5.8 ms, ran about 10 % fast).
constexpr int OUTPUT_RATE = 48000;
constexpr int OUTPUT_FRAMES = 240;

void SDLCALL pull(void*, Uint8* stream, int bytes)
{
    pulling->render(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

}  // namespace

bool sound_device_open()
{
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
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
