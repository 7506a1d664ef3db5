// Feeds arbitrary bytes to the wave-file reader and, when they read, to the mixer that would
// play them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "audio/wave_file.h"
#include "platform/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file) return 0;
    uint32_t data_size = 0;
    WaveFormat* format = nullptr;
    uint8_t* bytes = nullptr;
    if (read_wave_stream(file, &data_size, &format, &bytes) == 0) {
        static Mixer mixer(48000);
        int buffer = mixer.create(wave_buffer_format(*format), bytes, data_size);
        if (buffer >= 0) {
            static int16_t out[2 * 300];
            mixer.play(buffer);
            mixer.render(out, 300);
            mixer.release(buffer);
        }
        std::free(format);
        std::free(bytes);
    }
    std::fclose(file);
    return 0;
}
