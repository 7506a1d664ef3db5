#include "platform/mixer.h"

#include "platform/soft_limiter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

constexpr uint64_t ONE = uint64_t(1) << 32;

int32_t music_sample(float v)
{
    float scaled = v * 32767.0f;
    if (scaled > 65535.0f) scaled = 65535.0f;
    if (scaled < -65535.0f) scaled = -65535.0f;
    return int32_t(std::lrintf(scaled));
}

}  // namespace

Mixer::Mixer(int rate) : rate_(rate) {}

bool Mixer::can_mix(const SoundBufferFormat& f)
{
    uint16_t tag = f.format_tag == 0xFFFE ? f.sub_format_tag : f.format_tag;
    if (f.channels < 1 || f.samples_per_sec == 0 || f.samples_per_sec > 384000) return false;
    int bytes = f.bits_per_sample / 8;
    if (f.bits_per_sample % 8 != 0 || f.block_align != f.channels * bytes) return false;
    if (tag == 1) return bytes >= 1 && bytes <= 4;
    if (tag == 3) return bytes == 4;
    return false;
}

int Mixer::create(const SoundBufferFormat& f, const uint8_t* data, uint32_t size)
{
    // A few bytes past the last whole frame (an odd data chunk) are left out, as players do.
    if (!can_mix(f) || size < f.block_align) return -1;
    size -= size % f.block_align;
    auto buffer = std::make_unique<Buffer>();
    uint16_t tag = f.format_tag == 0xFFFE ? f.sub_format_tag : f.format_tag;
    buffer->bytes_per_sample = f.bits_per_sample / 8;
    switch (buffer->bytes_per_sample) {
    case 1: buffer->kind = SampleKind::u8; break;
    case 2: buffer->kind = SampleKind::s16; break;
    case 3: buffer->kind = SampleKind::s24; break;
    default: buffer->kind = tag == 3 ? SampleKind::f32 : SampleKind::s32; break;
    }
    buffer->channels = f.channels;
    buffer->frames = size / f.block_align;
    buffer->step = (uint64_t(f.samples_per_sec) << 32) / uint64_t(rate_);
    buffer->position = 0;
    buffer->playing = false;
    buffer->data.assign(data, data + size);

    std::lock_guard guard(lock_);
    for (size_t i = 0; i < buffers_.size(); ++i) {
        if (!buffers_[i]) {
            buffers_[i] = std::move(buffer);
            return int(i);
        }
    }
    buffers_.push_back(std::move(buffer));
    return int(buffers_.size() - 1);
}

Mixer::Buffer* Mixer::find(int buffer)
{
    if (buffer < 0 || size_t(buffer) >= buffers_.size()) return nullptr;
    return buffers_[size_t(buffer)].get();
}

void Mixer::release(int buffer)
{
    std::unique_ptr<Buffer> gone;
    {
        std::lock_guard guard(lock_);
        if (find(buffer)) gone = std::move(buffers_[size_t(buffer)]);
    }
}

void Mixer::play(int buffer)
{
    std::lock_guard guard(lock_);
    if (Buffer* b = find(buffer)) b->playing = (b->position >> 32) < b->frames;
}

void Mixer::stop(int buffer)
{
    std::lock_guard guard(lock_);
    if (Buffer* b = find(buffer)) b->playing = false;
}

void Mixer::set_position(int buffer, uint32_t byte_offset)
{
    std::lock_guard guard(lock_);
    if (Buffer* b = find(buffer)) {
        uint32_t frame = byte_offset / uint32_t(b->channels * b->bytes_per_sample);
        b->position = uint64_t(std::min(frame, b->frames)) << 32;
    }
}

bool Mixer::is_playing(int buffer)
{
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    return b && b->playing;
}

void Mixer::set_music(MusicRenderFunction music)
{
    std::lock_guard guard(lock_);
    music_ = music;
}

namespace {

template <typename T>
T load(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

// One buffer's samples added into the 16-bit-scaled accumulator; mono goes to both sides.
template <Mixer::SampleKind kind>
void Mixer::mix_buffer(Buffer& b, int32_t* acc, int frames)
{
    const uint8_t* data = b.data.data();
    const int bytes = b.bytes_per_sample;
    const size_t frame_bytes = size_t(b.channels) * size_t(bytes);
    const int right_offset = b.channels > 1 ? bytes : 0;
    auto sample = [&](uint32_t frame, int offset) -> int32_t {
        const uint8_t* p = data + frame * frame_bytes + size_t(offset);
        if constexpr (kind == SampleKind::u8) return (int32_t(*p) - 128) << 8;
        if constexpr (kind == SampleKind::s16) return load<int16_t>(p);
        if constexpr (kind == SampleKind::s24) return int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 16;
        if constexpr (kind == SampleKind::s32) return load<int32_t>(p) >> 16;
        if constexpr (kind == SampleKind::f32) {
            float v = load<float>(p) * 32767.0f;
            if (!(v > -32768.0f)) return v != v ? 0 : -32768;  // NaN counts as silence
            return v > 32767.0f ? 32767 : int32_t(v);
        }
        return 0;
    };

    uint64_t position = b.position;
    const uint64_t step = b.step;
    int n = 0;
    if (step == ONE) {
        uint32_t frame = uint32_t(position >> 32);
        int count = int(std::min<uint64_t>(uint64_t(frames), b.frames - frame));
        for (; n < count; ++n, ++frame) {
            acc[2 * n] += sample(frame, 0);
            acc[2 * n + 1] += sample(frame, right_offset);
        }
        position = uint64_t(frame) << 32;
    } else {
        for (; n < frames; ++n) {
            uint32_t frame = uint32_t(position >> 32);
            if (frame >= b.frames) break;
            int64_t frac = int64_t(position & (ONE - 1));
            uint32_t next = frame + 1 < b.frames ? frame + 1 : frame;
            int32_t l0 = sample(frame, 0), l1 = sample(next, 0);
            int32_t r0 = sample(frame, right_offset), r1 = sample(next, right_offset);
            acc[2 * n] += l0 + int32_t((int64_t(l1 - l0) * frac) >> 32);
            acc[2 * n + 1] += r0 + int32_t((int64_t(r1 - r0) * frac) >> 32);
            position += step;
        }
    }
    b.position = position;
    if ((position >> 32) >= b.frames) b.playing = false;
}

void Mixer::mix_chunk(int32_t* acc, int frames)
{
    for (auto& slot : buffers_) {
        if (!slot || !slot->playing) continue;
        Buffer& b = *slot;
        switch (b.kind) {
        case SampleKind::u8: mix_buffer<SampleKind::u8>(b, acc, frames); break;
        case SampleKind::s16: mix_buffer<SampleKind::s16>(b, acc, frames); break;
        case SampleKind::s24: mix_buffer<SampleKind::s24>(b, acc, frames); break;
        case SampleKind::s32: mix_buffer<SampleKind::s32>(b, acc, frames); break;
        case SampleKind::f32: mix_buffer<SampleKind::f32>(b, acc, frames); break;
        }
    }
}

namespace {

// Gains in 16.16 fixed point; 65536 is the level as mixed.
std::atomic<int32_t> music_gain{65536};
std::atomic<int32_t> effects_gain{65536};

int32_t gain_of(int percent) { return std::clamp(percent, 0, 100) * 65536 / 100; }

}  // namespace

void sound_set_volumes(int music_percent, int effects_percent)
{
    music_gain = gain_of(music_percent);
    effects_gain = gain_of(effects_percent);
}

void Mixer::render(int16_t* out, int frames)
{
    while (frames > 0) {
        int n = std::min(frames, CHUNK_FRAMES);
        std::memset(acc_, 0, sizeof(int32_t) * size_t(2 * n));
        MusicRenderFunction music;
        {
            std::lock_guard guard(lock_);
            mix_chunk(acc_, n);
            music = music_;
        }
        if (const int64_t gain = effects_gain.load(std::memory_order_relaxed); gain != 65536)
            for (int i = 0; i < 2 * n; ++i) acc_[i] = int32_t(acc_[i] * gain / 65536);
        // The synthesizer keeps its own lock, so the game never waits on it to change a buffer.
        if (music && music(music_left_, music_right_, n)) {
            if (const int32_t gain = music_gain.load(std::memory_order_relaxed); gain != 65536) {
                const float g = float(gain) / 65536.0f;
                for (int i = 0; i < n; ++i) {
                    music_left_[i] *= g;
                    music_right_[i] *= g;
                }
            }
            for (int i = 0; i < n; ++i) {
                acc_[2 * i] += music_sample(music_left_[i]);
                acc_[2 * i + 1] += music_sample(music_right_[i]);
            }
        }
        if (output_gain_ != 65536)
            for (int i = 0; i < 2 * n; ++i) acc_[i] = int32_t(int64_t(acc_[i]) * output_gain_ / 65536);
        soft_limit(acc_, out, 2 * n);
        out += 2 * n;
        frames -= n;
    }
}
