// Reading RIFF wave files into a format block and a data block.
#include "audio/wave_file.h"

#include "audio/sound.h"
#include "platform/paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct RiffChunk {
    char id[4];
    uint32_t size;
    long data_start;  // file offset of the chunk's first data byte
};

uint32_t read_le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t read_le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool read_exact(std::FILE* file, void* out, size_t count)
{
    return count == 0 || std::fread(out, 1, count, file) == count;
}

// Walks the chunks between `from` and `end` (word-aligned, as RIFF pads odd sizes) and stops at
// the first one named `id`.
bool find_chunk(std::FILE* file, long from, long end, const char* id, RiffChunk& chunk)
{
    long at = from;
    while (at + 8 <= end) {
        uint8_t header[8];
        if (std::fseek(file, at, SEEK_SET) != 0 || !read_exact(file, header, 8)) return false;
        std::memcpy(chunk.id, header, 4);
        chunk.size = read_le32(header + 4);
        chunk.data_start = at + 8;
        if (std::memcmp(chunk.id, id, 4) == 0) return true;
        long long next = (long long)chunk.data_start + chunk.size + (chunk.size & 1);
        if (next > end) return false;
        at = long(next);
    }
    return false;
}

long file_length(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(file);
    std::rewind(file);
    return length;
}

int read_opened_wave(std::FILE* file, uint32_t* data_size, WaveFormat** format, uint8_t** data);

}  // namespace

int read_wave_stream(std::FILE* file, uint32_t* data_size, WaveFormat** format, uint8_t** data)
{
    *data_size = 0;
    *format = nullptr;
    *data = nullptr;
    int result = read_opened_wave(file, data_size, format, data);
    if (result != 0) {
        std::free(*format);
        std::free(*data);
        *format = nullptr;
        *data = nullptr;
        *data_size = 0;
    }
    return result;
}

namespace {

int read_opened_wave(std::FILE* file, uint32_t* data_size, WaveFormat** format, uint8_t** data)
{
    long length = file_length(file);
    if (length < 12) return 1;

    uint8_t riff[12];
    if (!read_exact(file, riff, 12)) return 1;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 2;
    // Sub-chunks are searched inside the RIFF chunk, and never past the end of the file.
    long long riff_end = 8 + (long long)read_le32(riff + 4);
    long end = riff_end < length ? long(riff_end) : length;

    RiffChunk fmt;
    if (!find_chunk(file, 12, end, "fmt ", fmt) || fmt.size < 16) return 3;
    uint8_t pcm[16];
    if (!read_exact(file, pcm, 16)) return 3;
    uint16_t format_tag = read_le16(pcm);
    uint16_t extra_size = 0;
    if (format_tag != 1 && fmt.size >= 18) {
        // Only a chunk that holds the count has one; a 16-byte chunk of another format has none.
        uint8_t count[2];
        if (!read_exact(file, count, 2)) return 3;
        extra_size = read_le16(count);
        if (extra_size > fmt.size - 18) return 3;
    }
    auto* block = static_cast<WaveFormat*>(std::malloc(sizeof(WaveFormat) + extra_size));
    if (!block) return 4;
    std::memcpy(block, pcm, 16);
    block->extra_size = extra_size;
    if (!read_exact(file, reinterpret_cast<uint8_t*>(block) + sizeof(WaveFormat), extra_size)) {
        std::free(block);
        return 3;
    }
    *format = block;

    // The data chunk may stand before or after the format chunk.
    RiffChunk chunk;
    if (!find_chunk(file, 12, end, "data", chunk)) return 5;
    // A chunk that claims more than the file holds fails before anything that large is allocated.
    if ((long long)chunk.data_start + chunk.size > length) return 6;
    auto* bytes = static_cast<uint8_t*>(std::malloc(chunk.size ? chunk.size : 1));
    if (!bytes) return 4;
    *data = bytes;
    if (std::fseek(file, chunk.data_start, SEEK_SET) != 0 || !read_exact(file, bytes, chunk.size))
        return 6;
    *data_size = chunk.size;
    return 0;
}

}  // namespace

SoundBufferFormat wave_buffer_format(const WaveFormat& wave)
{
    SoundBufferFormat format{};
    format.format_tag = wave.format_tag;
    format.channels = wave.channels;
    format.samples_per_sec = wave.samples_per_sec;
    format.block_align = wave.block_align;
    format.bits_per_sample = wave.bits_per_sample;
    // An extensible format names its real one in the first two bytes of its sub-format GUID,
    // which stands 6 bytes into the extra data.
    if (wave.format_tag == 0xFFFE && wave.extra_size >= 22) {
        const uint8_t* extra = reinterpret_cast<const uint8_t*>(&wave) + sizeof(WaveFormat);
        format.sub_format_tag = uint16_t(extra[6] | extra[7] << 8);
    }
    return format;
}

int read_wave_file(const platform::DataPath& path, uint32_t* data_size, WaveFormat** format, uint8_t** data)
{
    *data_size = 0;
    *format = nullptr;
    *data = nullptr;

    std::FILE* file = platform::open_data_file(path);
    if (!file) return 1;
    int result = read_wave_stream(file, data_size, format, data);
    std::fclose(file);
    return result;
}
