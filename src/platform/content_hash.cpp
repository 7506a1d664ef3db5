#include "platform/content_hash.h"

#include <cstdio>
#include <vector>

#include "platform/paths.h"

namespace platform {

std::uint64_t hash_bytes(std::string_view bytes, std::uint64_t from)
{
    std::uint64_t h = from;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string hash_hex(std::uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::uint64_t> hash_from_hex(std::string_view hex)
{
    if (hex.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : hex) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<std::uint64_t> hash_file(const std::string& native_path, std::size_t max_size)
{
    std::FILE* file = open_regular_file_unobserved(native_path);
    if (!file) return std::nullopt;
    std::uint64_t h = HASH_START;
    std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    bool ok = true;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
        total += n;
        if (total > max_size) {
            ok = false;
            break;
        }
        h = hash_bytes(std::string_view(buffer.data(), n), h);
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    if (!ok) return std::nullopt;
    return h;
}

}  // namespace platform
