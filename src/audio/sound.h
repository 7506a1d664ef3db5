#pragma once
// Sound effects: a fixed table of effect slots filled from wave files at start-up, played,
// stopped and queried through effect handles (slot numbers). Without a sound device every
// operation does nothing and the game runs silent.
#include <cstdint>

#include "platform/paths.h"

constexpr int MAX_EFFECT_SLOTS = 70;
constexpr int MAX_EFFECT_COPIES = 10;
constexpr int PROGRAM_FOLDER_SIZE = 256;

// The format block read from a wave file: the 18-byte header, then `extra_size` bytes of the
// format's own data directly behind it.
#pragma pack(push, 1)
struct WaveFormat {
    uint16_t format_tag;  // 1 = PCM
    uint16_t channels;
    uint32_t samples_per_sec;
    uint32_t avg_bytes_per_sec;
    uint16_t block_align;
    uint16_t bits_per_sample;
    uint16_t extra_size;  // bytes that follow this header
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

struct EffectSlot {
    int32_t in_use;  // 1 once a load has completed
    int32_t copy_count;  // 1..10
    int32_t next_copy;  // the copy the next play in turn uses
    int32_t copies[MAX_EFFECT_COPIES];  // sound device buffers, -1 when empty
};

extern EffectSlot effect_slots[MAX_EFFECT_SLOTS];
extern int32_t sound_available;  // 1 while the sound device is open

// The game's 23 effect handles, loaded by load_effects in this order:
// jump, st[0], st[1], st[2], st[4], coin, level_up, miss, pause, explode, kin, goal, pi, gon,
// bonus, jumper, left, kusai, hurt, yaa, boko, bye, over. snd_st[3] is never loaded.
extern int32_t snd_jump;
extern int32_t snd_st[5];
extern int32_t snd_coin;
extern int32_t snd_level_up;
extern int32_t snd_miss;
extern int32_t snd_pause;
extern int32_t snd_explode;
extern int32_t snd_kin;
extern int32_t snd_goal;
extern int32_t snd_pi;
extern int32_t snd_gon;
extern int32_t snd_bonus;
extern int32_t snd_jumper;
extern int32_t snd_left;
extern int32_t snd_kusai;
extern int32_t snd_hurt;
extern int32_t snd_yaa;
extern int32_t snd_boko;
extern int32_t snd_bye;
extern int32_t snd_over;

int sound_init();  // 1 when the device opened, else 0
void load_effects();
// file_name relative to program_folder; the slot number, -1 when the load failed, 0 always
// without a device.
int32_t sound_load(const char* file_name, int copies);
void sound_play(int32_t handle, int copy);  // copy < 0: the slot's next copy, in turn
int sound_is_playing(int32_t handle);  // 1 while the slot's next copy plays
void sound_stop(int32_t handle, int copy);  // copy < 0: every copy; stops and rewinds
void sound_shutdown();

// Reads a RIFF "WAVE" file (only a regular file). 0 on success, non-zero on failure. On success *format and *data are
// blocks allocated with std::malloc that the caller frees with std::free; on failure both are
// null and *data_size is 0.
int read_wave_file(const platform::DataPath& path, uint32_t* data_size, WaveFormat** format, uint8_t** data);

// The folder that holds the game (the working folder the program was started in), ending in a
// separator, in a static 256-byte buffer that each call rewrites. It is a native path, as the
// system names it: game paths such as "wav\jump.wav" are looked up inside it (platform::DataPath),
// never decoded together with it.
const char* program_folder();

// The file each slot was loaded from, as passed to sound_load ("" for a free slot); kept for
// the headless dump.
const char* effect_file_name(int32_t slot);

// Called for every sound_play and sound_stop with "play" or "stop" and the handle; null in the
// real game. The headless dump sets it to log the sounds of a run.
extern void (*sound_call_observer)(const char* what, int32_t handle);
