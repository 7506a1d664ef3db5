#pragma once
// Our mixer: static buffers in their own formats, converted to 16-bit stereo at the output rate
// (linear interpolation when the rates differ) and summed, plus one music source that renders
// straight into the same mix; the sum leaves through a soft limiter. Thread-safe: the game
// changes buffers while the audio thread renders.
#include "platform/sound_device.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Renders `frames` frames of music into left and right (full scale ±1.0), or returns false when
// it has nothing to add.
using MusicRenderFunction = bool (*)(float* left, float* right, int frames);

class Mixer {
public:
    static constexpr int CHUNK_FRAMES = 512;

    explicit Mixer(int rate);

    int rate() const { return rate_; }

    // -1 when the format cannot be mixed or the data holds no whole frame; bytes behind the
    // last whole frame are dropped.
    int create(const SoundBufferFormat& format, const uint8_t* data, uint32_t size);
    void release(int buffer);
    void play(int buffer);
    void stop(int buffer);
    void set_position(int buffer, uint32_t byte_offset);
    bool is_playing(int buffer);

    void set_music(MusicRenderFunction music);

    // The gain of the whole mix (effects and music alike, so their balance stays) before the
    // limiter, in 16.16 fixed point; 65536, the level as the sources are, by default.
    void set_output_gain(int32_t gain) { output_gain_ = gain; }

    // Interleaved stereo, called by the output.
    void render(int16_t* out, int frames);

    static bool can_mix(const SoundBufferFormat& format);

private:
    enum class SampleKind { u8,
                            s16,
                            s24,
                            s32,
                            f32 };

    struct Buffer {
        SampleKind kind;
        int channels;
        int bytes_per_sample;
        uint32_t frames;
        uint64_t step;  // source frames per output frame, 32.32 fixed point
        uint64_t position;  // in source frames, 32.32 fixed point
        bool playing;
        std::vector<uint8_t> data;
    };

    Buffer* find(int buffer);
    void mix_chunk(int32_t* acc, int frames);
    template <SampleKind kind>
    static void mix_buffer(Buffer& buffer, int32_t* acc, int frames);

    int rate_;
    std::mutex lock_;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    MusicRenderFunction music_ = nullptr;
    int32_t output_gain_ = 65536;
    int32_t acc_[CHUNK_FRAMES * 2];
    float music_left_[CHUNK_FRAMES];
    float music_right_[CHUNK_FRAMES];
};
