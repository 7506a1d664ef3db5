#pragma once
// read_wave_file on an open stream (a file, or bytes in memory through fmemopen). Same results
// and ownership as read_wave_file; the stream stays open.
#include "audio/sound.h"
#include "platform/sound_device.h"

#include <cstdio>

int read_wave_stream(std::FILE* file, uint32_t* data_size, WaveFormat** format, uint8_t** data);

// The sound device's description of a format block read from a wave file.
SoundBufferFormat wave_buffer_format(const WaveFormat& wave);
