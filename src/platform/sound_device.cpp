// The buffer calls of the sound device, on the mixer that the backend's open created.
#include "platform/sound_device.h"

#include "platform/midi_synth.h"
#include "platform/mixer.h"
#include "platform/sound_output.h"

#include <memory>

namespace {
std::unique_ptr<Mixer> mixer;
void (*sync_with_clock)() = nullptr;
}  // namespace

Mixer& sound_device_begin(int rate, bool renders_music, void (*sync)())
{
    mixer = std::make_unique<Mixer>(rate);
    mixer->set_output_gain(GAME_MIX_GAIN);
    sync_with_clock = sync;
    // An output that pulls on its own time renders the music ahead of it on a thread of its own;
    // one kept in step with a clock (sync) renders it exactly up to the clock, on the game's.
    midi_attach(*mixer, renders_music, renders_music && sync == nullptr);
    return *mixer;
}

void sound_device_end()
{
    midi_detach();
    mixer.reset();
    sync_with_clock = nullptr;
}

void sound_device_sync()
{
    if (sync_with_clock) sync_with_clock();
}

int sound_buffer_create(const SoundBufferFormat& format, const uint8_t* data, uint32_t size)
{
    return mixer ? mixer->create(format, data, size) : -1;
}

void sound_buffer_release(int buffer)
{
    if (mixer) mixer->release(buffer);
}

void sound_buffer_play(int buffer)
{
    sound_device_sync();
    if (mixer) mixer->play(buffer);
}

void sound_buffer_stop(int buffer)
{
    sound_device_sync();
    if (mixer) mixer->stop(buffer);
}

void sound_buffer_set_position(int buffer, uint32_t byte_offset)
{
    sound_device_sync();
    if (mixer) mixer->set_position(buffer, byte_offset);
}

bool sound_buffer_is_playing(int buffer)
{
    sound_device_sync();
    return mixer && mixer->is_playing(buffer);
}
