// The headless sound device: pulled by the virtual clock.
#include "platform/headless/sound_virtual.h"
#include "platform/mixer.h"
#include "platform/sound_device.h"
#include "platform/sound_output.h"

namespace {

constexpr int VIRTUAL_RATE = 44100;

bool present = true;
Mixer* pulling = nullptr;
bool have_time = false;
uint32_t last_ms = 0;
uint64_t total_ms = 0;      // since the device opened; frames follow it without drifting
uint64_t frames_done = 0;

}  // namespace

void sound_virtual_set_present(bool p) { present = p; }

bool sound_device_open()
{
    if (pulling) return true;
    if (!present) return false;
    pulling = &sound_device_begin(VIRTUAL_RATE, false);
    have_time = false;
    total_ms = 0;
    frames_done = 0;
    return true;
}

void sound_device_close()
{
    if (!pulling) return;
    pulling = nullptr;
    sound_device_end();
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
        uint64_t left = target - frames_done;
        int n = int(left < Mixer::CHUNK_FRAMES ? left : Mixer::CHUNK_FRAMES);
        pulling->render(scratch, n);
        frames_done += uint64_t(n);
    }
}

uint64_t sound_virtual_frames() { return frames_done; }
