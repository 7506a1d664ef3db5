#pragma once
// Music rendered ahead of the audio output: a thread of its own keeps a small ring of frames
// filled from the synthesizer, so that the output's callback only copies them into its mix and
// never waits for the synthesizer (whose cost varies with the song from bar to bar).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/mixer.h"

class MusicAhead {
public:
    static constexpr int RING_FRAMES = 4096;  // a power of two
    static constexpr int CHUNK_FRAMES = 256;  // rendered at a time
    // Kept ready: about 21 ms at 48 kHz, so a change of the song is heard that much later.
    static constexpr int AHEAD_FRAMES = 1024;

    MusicAhead() = default;
    ~MusicAhead() { stop(); }
    MusicAhead(const MusicAhead&) = delete;
    MusicAhead& operator=(const MusicAhead&) = delete;

    // Starts the thread, rendering from `source` (silence when it has nothing to add).
    void start(MusicRenderFunction source);
    // Ends the thread; what is still in the ring is dropped.
    void stop();
    bool running() const { return thread_.joinable(); }

    // For the output's callback: the next `frames` frames (full scale +-1.0). Frames the
    // thread has not rendered yet are silence, and each such read counts as an underrun.
    bool read(float* left, float* right, int frames);

    std::uint64_t underruns() const { return underruns_.load(); }
    // Frames rendered and waiting to be read.
    int ready_frames() const { return int(written_.load() - read_.load()); }

private:
    void run();

    MusicRenderFunction source_ = nullptr;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable room_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> read_{0};
    std::atomic<std::uint64_t> underruns_{0};
    float left_[RING_FRAMES] = {};
    float right_[RING_FRAMES] = {};
};
