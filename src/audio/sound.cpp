// The effect slot table on top of the sound device.
#include "audio/sound.h"

#include "audio/wave_file.h"
#include "platform/sound_device.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

EffectSlot effect_slots[MAX_EFFECT_SLOTS];
int32_t sound_available = 0;
void (*sound_call_observer)(const char* what, int32_t handle) = nullptr;

namespace {

constexpr int EFFECT_FILE_NAME_SIZE = 256;
char effect_files[MAX_EFFECT_SLOTS][EFFECT_FILE_NAME_SIZE];

EffectSlot* slot_of(int32_t handle)
{
    if (handle < 0 || handle >= MAX_EFFECT_SLOTS) return nullptr;
    return &effect_slots[handle];
}

void empty_copies(EffectSlot& slot)
{
    for (int32_t& copy : slot.copies) copy = -1;
}

void restart_buffer(int buffer)
{
    sound_buffer_stop(buffer);
    sound_buffer_set_position(buffer, 0);
    sound_buffer_play(buffer);
}

void stop_buffer(int buffer)
{
    sound_buffer_stop(buffer);
    sound_buffer_set_position(buffer, 0);
}

}  // namespace

int sound_init()
{
    for (EffectSlot& slot : effect_slots) empty_copies(slot);
    if (!sound_device_open()) {
        sound_available = 0;
        return 0;
    }
    sound_available = 1;
    return 1;
}

// Without a device every handle is 0, as if slot 0 were asked for; nothing plays then anyway.
// With a device a failed load gives -1, a handle that names no slot, so that the effect stays
// silent instead of playing whatever slot 0 holds.
int32_t sound_load(const char* file_name, int copies)
{
    if (!sound_available) return 0;
    if (copies < 1 || copies > MAX_EFFECT_COPIES) return -1;
    int32_t handle = 0;
    while (handle < MAX_EFFECT_SLOTS && effect_slots[handle].in_use) ++handle;
    if (handle == MAX_EFFECT_SLOTS) return -1;

    // The folder is native text and the name the game's own: they stay apart until the file
    // is looked up, so that a folder name outside ASCII is never read as code page 932.
    const platform::DataPath path{program_folder(), file_name};
    uint32_t data_size = 0;
    WaveFormat* format = nullptr;
    uint8_t* data = nullptr;
    if (read_wave_file(path, &data_size, &format, &data) != 0) return -1;

    EffectSlot& slot = effect_slots[handle];
    SoundBufferFormat buffer_format = wave_buffer_format(*format);
    bool created = true;
    for (int copy = 0; copy < copies && created; ++copy) {
        slot.copies[copy] = sound_buffer_create(buffer_format, data, data_size);
        created = slot.copies[copy] >= 0;
    }
    std::free(format);
    std::free(data);
    if (!created) {
        for (int32_t& copy : slot.copies) {
            if (copy >= 0) sound_buffer_release(copy);
            copy = -1;
        }
        return -1;
    }
    slot.copy_count = copies;
    slot.next_copy = 0;
    slot.in_use = 1;
    std::snprintf(effect_files[handle], EFFECT_FILE_NAME_SIZE, "%s", file_name);
    return handle;
}

void sound_play(int32_t handle, int copy)
{
    if (sound_call_observer) sound_call_observer("play", handle);
    EffectSlot* slot = slot_of(handle);
    if (!sound_available || !slot) return;
    if (copy >= 0) {
        if (copy < MAX_EFFECT_COPIES && slot->copies[copy] >= 0) restart_buffer(slot->copies[copy]);
        return;
    }
    int buffer = slot->copies[slot->next_copy];
    if (buffer < 0) return;
    restart_buffer(buffer);
    slot->next_copy = (slot->next_copy + 1) % slot->copy_count;
}

int sound_is_playing(int32_t handle)
{
    EffectSlot* slot = slot_of(handle);
    if (!sound_available || !slot) return 0;
    int buffer = slot->copies[slot->next_copy];
    if (buffer < 0) return 0;
    return sound_buffer_is_playing(buffer) ? 1 : 0;
}

void sound_stop(int32_t handle, int copy)
{
    if (sound_call_observer) sound_call_observer("stop", handle);
    EffectSlot* slot = slot_of(handle);
    if (!sound_available || !slot) return;
    if (copy >= 0) {
        if (copy < MAX_EFFECT_COPIES && slot->copies[copy] >= 0) stop_buffer(slot->copies[copy]);
        return;
    }
    for (int i = 0; i < slot->copy_count && i < MAX_EFFECT_COPIES; ++i)
        if (slot->copies[i] >= 0) stop_buffer(slot->copies[i]);
}

void sound_shutdown()
{
    if (!sound_available) return;
    for (EffectSlot& slot : effect_slots) {
        if (!slot.in_use) continue;
        for (int32_t& copy : slot.copies) {
            if (copy < 0) continue;
            sound_buffer_stop(copy);
            sound_buffer_release(copy);
            copy = -1;
        }
    }
    sound_device_close();
    sound_available = 0;
}

const char* effect_file_name(int32_t slot)
{
    if (slot < 0 || slot >= MAX_EFFECT_SLOTS || !effect_slots[slot].in_use) return "";
    return effect_files[slot];
}
