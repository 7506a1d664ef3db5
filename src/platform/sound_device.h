#pragma once
// The sound device: static buffers, each holding one whole sound in its own format, mixed by our
// own mixer into the one output stream of the backend (a real audio device, or a virtual one that
// plays in virtual time). Every call is safe from the game thread while the output runs.
#include <cstdint>

struct SoundBufferFormat {
    uint16_t format_tag;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
    uint16_t channels;
    uint32_t samples_per_sec;
    uint16_t block_align;
    uint16_t bits_per_sample;
    uint16_t sub_format_tag;  // for 0xFFFE: the tag of the sub-format (1 or 3); else 0
};

bool sound_device_open();  // false when no output can be opened
void sound_device_close();  // releases every buffer too
// Brings a virtual device up to its clock (effects that ran out stop, a song that reached its
// end notifies); nothing on a real one. Every buffer and sequencer call does this first.
void sound_device_sync();

// A buffer holding a copy of `data` (bytes in `format`); -1 when the device is closed, the format
// cannot be mixed or the data holds no whole frame (bytes behind the last whole frame are
// dropped).
int sound_buffer_create(const SoundBufferFormat& format, const uint8_t* data, uint32_t size);
void sound_buffer_release(int buffer);
void sound_buffer_play(int buffer);  // once, from the current position
void sound_buffer_stop(int buffer);  // keeps the position
void sound_buffer_set_position(int buffer, uint32_t byte_offset);
bool sound_buffer_is_playing(int buffer);

// The player's music and effects volumes, 0 to 100 (100, the default, leaves the mix as it is).
// Each scales its whole part of the mix, so the effects keep their levels against each other.
void sound_set_volumes(int music_percent, int effects_percent);

// The game's mix is raised by this much over its sources (+5.45 dB, 16.16 fixed point): a minute
// of ordinary play then averages about -18 dBFS RMS, the level players expect, and the limiter
// catches the rare pile-ups, at or below -1 dBFS.
inline constexpr int32_t GAME_MIX_GAIN = 122737;
