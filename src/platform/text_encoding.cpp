#include "platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

namespace platform {
namespace {

// Runs iconv over the whole input. An input sequence that does not convert is replaced by
// `replacement` (already in the target encoding) and skipped by `skip(rest)` bytes.
// One converter per direction and thread, opened on first use: opening one costs far more
// than converting a line of text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get()
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return cd_;
    }

private:
    iconv_t cd_;
};

template <typename SkipFn>
std::string convert(Converter& converter, std::string_view in, std::string_view replacement, SkipFn skip)
{
    if (!converter.ok()) return std::string(in);
    iconv_t cd = converter.get();
    std::string out;
    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    while (src_left > 0) {
        char* dst = buffer.data();
        std::size_t dst_left = buffer.size();
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (cut short): replace one character and go on.
        out.append(replacement);
        const std::size_t n = std::min(skip(std::string_view(src, src_left)), src_left);
        src += n;
        src_left -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::size_t utf8_sequence_length(std::string_view s)
{
    if (s.empty()) return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2
                               : (b >> 4) == 14  ? 3
                               : (b >> 3) == 30  ? 4
                                                 : 1;
    std::size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

bool cp932_is_lead_byte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

std::size_t cp932_char_length(std::string_view s)
{
    if (s.empty()) return 0;
    return cp932_is_lead_byte(static_cast<unsigned char>(s[0])) && s.size() >= 2 ? 2 : 1;
}

std::string cp932_to_utf8(std::string_view cp932)
{
    thread_local Converter from_cp932("UTF-8", "CP932");
    return convert(from_cp932, cp932, "\xEF\xBF\xBD", [](std::string_view rest) { return cp932_char_length(rest); });
}

namespace {

std::u32string convert_to_utf32(std::string_view cp932)
{
    const std::string utf8 = cp932_to_utf8(cp932);
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8_sequence_length(std::string_view(utf8).substr(i));
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0xFFFD;
        if (n == 1 && b0 < 0x80)
            c = b0;
        else if (n == 2)
            c = ((b0 & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
        else if (n == 3)
            c = ((b0 & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
        else if (n == 4)
            c = ((b0 & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
        out.push_back(c);
        i += n;
    }
    return out;
}

// The game draws the same few texts on every pass (the status line, the stage title), each
// measured and then drawn: the last conversions are kept, one per slot of a small table.
struct ConvertedText {
    std::string cp932;
    std::u32string utf32;
    bool used = false;
};

}  // namespace

std::u32string cp932_to_utf32(std::string_view cp932)
{
    // Code page 932 leaves the bytes below 0x80 as they are in ASCII.
    if (std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::u32string(cp932.begin(), cp932.end());
    constexpr std::size_t SLOTS = 64;
    thread_local ConvertedText recent[SLOTS];
    ConvertedText& slot = recent[std::hash<std::string_view>{}(cp932) % SLOTS];
    if (!slot.used || slot.cp932 != cp932) {
        slot.cp932.assign(cp932);
        slot.utf32 = convert_to_utf32(cp932);
        slot.used = true;
    }
    return slot.utf32;
}

std::string utf8_to_cp932(std::string_view utf8)
{
    thread_local Converter to_cp932("CP932", "UTF-8");
    return convert(to_cp932, utf8, "?", [](std::string_view rest) { return utf8_sequence_length(rest); });
}

}  // namespace platform
