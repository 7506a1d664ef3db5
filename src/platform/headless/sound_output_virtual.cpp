#include "platform/headless/sound_virtual.h"
#include "platform/mixer.h"
#include "platform/sound_output.h"

namespace {

constexpr int VIRTUAL_RATE = 44100;

bool present = true;
bool opened = false;
Mixer* pulling = nullptr;
bool have_time = false;
uint32_t last_ms = 0;
uint64_t frames_done = 0;
// Rendering keeps its remainder so that the frame count never drifts from the clock.
uint64_t total_ms = 0;

}  // namespace

void sound_virtual_set_present(bool p) { present = p; }

bool sound_output_open(SoundOutputInfo& info)
{
    if (!present || opened) return false;
    opened = true;
    info.rate = VIRTUAL_RATE;
    info.renders_music = false;
    return true;
}

void sound_output_start(Mixer& mixer)
{
    pulling = &mixer;
    have_time = false;
    frames_done = 0;
    total_ms = 0;
}

void sound_output_close()
{
    opened = false;
    pulling = nullptr;
}

void sound_virtual_advance_to(uint32_t now_ms)
{
    if (!pulling) return;
    if (!have_time) {
        have_time = true;
        last_ms = now_ms;
        return;
    }
    uint32_t elapsed = now_ms - last_ms;   // the clock only moves forward
    last_ms = now_ms;
    total_ms += elapsed;
    uint64_t target = total_ms * VIRTUAL_RATE / 1000;
    static int16_t scratch[Mixer::CHUNK_FRAMES * 2];
    while (frames_done < target) {
        int n = int(target - frames_done < Mixer::CHUNK_FRAMES ? target - frames_done : Mixer::CHUNK_FRAMES);
        pulling->render(scratch, n);
        frames_done += uint64_t(n);
    }
}

uint64_t sound_virtual_frames() { return frames_done; }
