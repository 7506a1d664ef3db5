#include "platform/sdl/frame_log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace platform::sdl {
namespace {

struct Log {
    std::mutex lock;
    std::FILE* file = nullptr;
    Log()
    {
        if (const char* path = std::getenv("PIPOLA_FRAME_LOG"); path && *path) file = std::fopen(path, "w");
    }
    ~Log()
    {
        if (file) std::fclose(file);
    }
};

Log& log()
{
    static Log l;
    return l;
}

}  // namespace

bool frame_log_enabled() { return log().file != nullptr; }

std::uint64_t frame_log_now_us()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

void frame_log(const char* kind, std::uint64_t value)
{
    Log& l = log();
    if (!l.file) return;
    const std::uint64_t now = frame_log_now_us();
    std::lock_guard guard(l.lock);
    std::fprintf(l.file, "%s %llu %llu\n", kind, static_cast<unsigned long long>(now), static_cast<unsigned long long>(value));
}

std::uint64_t frame_log_hash(const std::uint8_t* pixels, int pitch, int width, int height)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < height; y += 3) {  // every third row tells pictures apart well enough
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

}  // namespace platform::sdl
