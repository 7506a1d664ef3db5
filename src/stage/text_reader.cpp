#include "stage/text_reader.h"

#include <cstring>

namespace {

constexpr int END = -1;

int raw_next(TextReader& in)
{
    if (in.buf_pos == in.buf_len) {
        if (in.source_done) return END;
        size_t got = 0;
        if (in.file) {
            got = std::fread(in.buf, 1, sizeof in.buf, in.file);
        } else if (in.mem) {
            got = in.mem_len - in.mem_pos;
            if (got > sizeof in.buf) got = sizeof in.buf;
            std::memcpy(in.buf, in.mem + in.mem_pos, got);
            in.mem_pos += got;
        }
        in.buf_pos = 0;
        in.buf_len = got;
        if (got == 0) {
            in.source_done = true;
            return END;
        }
    }
    return in.buf[in.buf_pos++];
}

int raw_peek(TextReader& in)
{
    int c = raw_next(in);
    if (c != END) in.buf_pos--;  // raw_next only refills an exhausted buffer, so this is safe
    return c;
}

// The next character of the text, with CR LF read as LF.
int next_char(TextReader& in)
{
    if (in.pushed != -1) {
        int c = in.pushed;
        in.pushed = -1;
        return c;
    }
    int c = raw_next(in);
    if (c == '\r' && raw_peek(in) == '\n') c = raw_next(in);
    if (c == END) in.hit_end = true;
    return c;
}

void give_back(TextReader& in, int c)
{
    if (c != END) in.pushed = c;
}

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int skip_space(TextReader& in)
{
    int c;
    do c = next_char(in);
    while (is_space(c));
    return c;
}

}  // namespace

void text_reader_open_file(TextReader& in, std::FILE* file)
{
    in = TextReader{};
    in.file = file;
    if (!file) in.source_done = true;
}

void text_reader_open_memory(TextReader& in, const void* data, size_t len)
{
    in = TextReader{};
    in.mem = static_cast<const unsigned char*>(data);
    in.mem_len = data ? len : 0;
    if (!data) in.source_done = true;
}

bool read_token(TextReader& in, char* dst, size_t max_len)
{
    int c = skip_space(in);
    if (c == END) return false;
    size_t n = 0;
    while (c != END && !is_space(c)) {
        if (n < max_len) dst[n++] = static_cast<char>(c);
        c = next_char(in);
    }
    dst[n] = '\0';
    give_back(in, c);
    return true;
}

bool read_int(TextReader& in, int32_t* value)
{
    int c = skip_space(in);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = next_char(in);
    }
    if (c < '0' || c > '9') {
        give_back(in, c);
        return false;
    }
    int64_t v = 0;
    while (c >= '0' && c <= '9') {
        if (v <= INT32_MAX) v = v * 10 + (c - '0');  // past the range it only has to stay past it
        c = next_char(in);
    }
    give_back(in, c);
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    *value = static_cast<int32_t>(v);
    return true;
}

bool read_pair(TextReader& in, int32_t* first, int32_t* second)
{
    int32_t a = 0;
    int32_t b = 0;
    if (!read_int(in, &a)) return false;
    int c = next_char(in);
    if (c != ',') {
        give_back(in, c);
        return false;
    }
    if (!read_int(in, &b)) return false;
    *first = a;
    *second = b;
    return true;
}

bool read_line(TextReader& in, char* dst, size_t size)
{
    size_t n = 0;
    bool got = false;
    while (n + 1 < size) {
        int c = next_char(in);
        if (c == END) break;
        got = true;
        dst[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    dst[n] = '\0';
    return got;
}
