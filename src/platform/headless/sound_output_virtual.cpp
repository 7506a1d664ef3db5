// The headless sound device: the same mixer and sequencer, pulled by the virtual clock instead
// of an audio thread, so that effects and songs last exactly as long as in real time.
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_state.h"
#include "platform/headless/sound_virtual.h"
#include "platform/mixer.h"
#include "platform/sound_device.h"
#include "platform/sound_output.h"

#include <vector>

namespace {

constexpr int VIRTUAL_RATE = 48000;  // the real output's rate, so effects take the same path

Mixer* pulling = nullptr;
bool rendering = false;
uint32_t last_ms = 0;
uint64_t total_ms = 0;  // since the device opened; the frame count follows it exactly
uint64_t frames_done = 0;
std::vector<int16_t>* capture = nullptr;
bool music_rendered = false;

void sync_with_virtual_clock()
{
    sound_virtual_advance_to(platform::headless::detail::state().time.load());
}

}  // namespace

bool sound_device_open()
{
    if (pulling) return true;
    if (!platform::headless::sound_available()) return false;
    last_ms = platform::headless::detail::state().time.load();
    total_ms = 0;
    frames_done = 0;
    pulling = &sound_device_begin(VIRTUAL_RATE, music_rendered, sync_with_virtual_clock);
    return true;
}

void sound_device_close()
{
    if (!pulling) return;
    pulling = nullptr;
    sound_device_end();
}

void platform::headless::capture_sound(std::vector<int16_t>* into)
{
    capture = into;
    music_rendered = into != nullptr;
}

void sound_virtual_advance_to(uint32_t now_ms)
{
    // A song's end posts its notification from inside the render; nothing there calls back
    // in, but guard anyway so a sync can never recurse.
    if (!pulling || rendering) return;
    uint32_t elapsed = now_ms - last_ms;
    last_ms = now_ms;
    if (elapsed > 0x80000000u) return;  // a clock set back (a test's reset) starts afresh
    total_ms += elapsed;
    uint64_t target = total_ms * VIRTUAL_RATE / 1000;
    static int16_t scratch[Mixer::CHUNK_FRAMES * 2];
    rendering = true;
    while (frames_done < target) {
        uint64_t left = target - frames_done;
        int n = int(left < Mixer::CHUNK_FRAMES ? left : Mixer::CHUNK_FRAMES);
        pulling->render(scratch, n);
        if (capture) capture->insert(capture->end(), scratch, scratch + 2 * n);
        frames_done += uint64_t(n);
    }
    rendering = false;
}
