// Small wave and MIDI files built byte by byte, and a throw-away game folder that the sound
// and music calls read them from.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/midi_bytes.h"
#include "../support/scratch_folder.h"
#include "platform/headless/headless_control.h"
#include "platform/paths.h"

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void put_id(Bytes& b, const char* id)
{
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

// A chunk with its id and size; an odd size gets its pad byte, as RIFF writes it.
inline Bytes chunk(const char* id, const Bytes& body, uint32_t claimed_size = UINT32_MAX)
{
    Bytes b;
    put_id(b, id);
    put32(b, claimed_size == UINT32_MAX ? uint32_t(body.size()) : claimed_size);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}

inline Bytes fmt_body(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    Bytes b;
    uint16_t align = uint16_t(channels * bits / 8);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

inline Bytes riff_wave(const std::vector<Bytes>& chunks)
{
    Bytes body;
    put_id(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

// 16-bit PCM samples (interleaved when stereo) as a complete wave file.
inline Bytes pcm16_wave(const std::vector<int16_t>& samples, uint16_t channels = 1, uint32_t rate = 44100)
{
    Bytes data;
    for (int16_t s : samples) put16(data, uint16_t(s));
    return riff_wave({chunk("fmt ", fmt_body(1, channels, rate, 16)), chunk("data", data)});
}

// A mono 16-bit wave of `frames` frames of a constant value.
inline Bytes constant_wave(int frames, int16_t value = 1000, uint32_t rate = 44100)
{
    return pcm16_wave(std::vector<int16_t>(size_t(frames), value), 1, rate);
}

using test_support::midi_format0;
using test_support::put32be;
using test_support::put_var;

// A format-0 song, 480 ticks a quarter at `us_per_quarter`: one note held from tick 0 to
// `note_off_tick`, the track ending at `end_tick`.
inline Bytes song(uint32_t note_off_tick, uint32_t end_tick, uint32_t us_per_quarter = 500000)
{
    Bytes track;
    put_var(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03, uint8_t(us_per_quarter >> 16), uint8_t(us_per_quarter >> 8), uint8_t(us_per_quarter)});
    put_var(track, 0);
    track.insert(track.end(), {0xC0, 0x00});
    put_var(track, 0);
    track.insert(track.end(), {0x90, 60, 100});
    put_var(track, note_off_tick);
    track.insert(track.end(), {0x80, 60, 0});
    put_var(track, end_tick - note_off_tick);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    return midi_format0(track);
}

// A game folder of its own, the program folder for the sound and music calls, on a fresh
// headless backend (clock at its start, sound available).
class AudioFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::reset();
        root_ = scratch_.path();
        std::filesystem::create_directory(root_ / "wav");
        std::filesystem::create_directory(root_ / "bgm");
        platform::set_program_folder(root_.string());
    }
    void TearDown() override
    {
        platform::set_program_folder("");
    }
    void write(const std::string& relative, const Bytes& bytes)
    {
        std::ofstream out(root_ / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }
    // A game file inside the folder, as the game names it.
    platform::DataPath game_path(const std::string& name) const { return {root_.string() + "/", name}; }

    test_support::ScratchFolder scratch_{"audio"};
    std::filesystem::path root_;
};
