#include "platform/music_ahead.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

static_assert((MusicAhead::RING_FRAMES & (MusicAhead::RING_FRAMES - 1)) == 0, "the ring's size is a power of two");
static_assert(MusicAhead::AHEAD_FRAMES + MusicAhead::CHUNK_FRAMES <= MusicAhead::RING_FRAMES, "a chunk fits behind the frames kept ready");

void MusicAhead::start(MusicRenderFunction source)
{
    stop();
    source_ = source;
    stopping_ = false;
    written_ = 0;
    read_ = 0;
    underruns_ = 0;
    thread_ = std::thread(&MusicAhead::run, this);
}

void MusicAhead::stop()
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    room_.notify_one();
    thread_.join();
}

void MusicAhead::run()
{
    pthread_setname_np(pthread_self(), "pipola-music");
    float left[CHUNK_FRAMES];
    float right[CHUNK_FRAMES];
    for (;;) {
        {
            std::unique_lock guard(lock_);
            // The callback tells of the room it made without taking the lock, so a wake-up can
            // be missed; the short timeout makes up for it.
            room_.wait_for(guard, std::chrono::milliseconds(2),
                           [&] { return stopping_.load() || ready_frames() < AHEAD_FRAMES; });
        }
        if (stopping_) return;
        while (!stopping_ && ready_frames() < AHEAD_FRAMES) {
            if (!source_ || !source_(left, right, CHUNK_FRAMES)) {
                std::fill(left, left + CHUNK_FRAMES, 0.0f);
                std::fill(right, right + CHUNK_FRAMES, 0.0f);
            }
            const std::uint64_t at = written_.load();
            for (int i = 0; i < CHUNK_FRAMES; ++i) {
                const std::size_t slot = std::size_t(at + std::uint64_t(i)) & (RING_FRAMES - 1);
                left_[slot] = left[i];
                right_[slot] = right[i];
            }
            written_.store(at + CHUNK_FRAMES);
        }
    }
}

bool MusicAhead::read(float* left, float* right, int frames)
{
    const std::uint64_t at = read_.load();
    const int ready = int(written_.load() - at);
    const int n = std::min(frames, ready);
    for (int i = 0; i < n; ++i) {
        const std::size_t slot = std::size_t(at + std::uint64_t(i)) & (RING_FRAMES - 1);
        left[i] = left_[slot];
        right[i] = right_[slot];
    }
    if (n < frames) {
        std::fill(left + n, left + frames, 0.0f);
        std::fill(right + n, right + frames, 0.0f);
        underruns_ += 1;
    }
    read_.store(at + std::uint64_t(n));
    room_.notify_one();
    return n > 0;
}
