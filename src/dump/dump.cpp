#include "dump/dump.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/text_encoding.h"

namespace dump {
namespace {

std::vector<std::pair<std::string, DumpSection>>& sections()
{
    static std::vector<std::pair<std::string, DumpSection>> list;
    return list;
}

}  // namespace

DumpRegistrar::DumpRegistrar(const char* name, DumpSection section) { sections().emplace_back(name, section); }

// The two outer levels get a line per member, so that dumps read and compare well; deeper
// records stay on one line each.
constexpr std::size_t LINE_DEPTH = 2;

void JsonWriter::separate()
{
    if (first_.empty()) return;
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    if (first_.size() <= LINE_DEPTH) {
        out_ += '\n';
        out_.append(first_.size() * 2, ' ');
    }
}

void JsonWriter::close(char bracket)
{
    if (!first_.empty()) {
        const bool empty = first_.back();
        first_.pop_back();
        if (!empty && first_.size() < LINE_DEPTH) {
            out_ += '\n';
            out_.append(first_.size() * 2, ' ');
        }
    }
    out_ += bracket;
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0 when it is not one.
static std::size_t utf8_length(std::string_view s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    std::uint32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2, min = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3, min = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4, min = 0x10000;
    else
        return 0;
    if (s.size() < n) return 0;
    std::uint32_t c = b0 & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

void JsonWriter::quoted(std::string_view s)
{
    out_ += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Only well-formed UTF-8 goes out as it is; anything else would make the file unreadable.
            const std::size_t n = utf8_length(s.substr(i));
            if (n == 0) {
                out_ += "\ufffd";
                ++i;
            } else {
                out_.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out_ += buffer;
            } else {
                out_ += static_cast<char>(c);
            }
        }
        ++i;
    }
    out_ += '"';
}

void JsonWriter::name(std::string_view n)
{
    separate();
    quoted(n);
    out_ += ':';
}

void JsonWriter::field(std::string_view n, std::int64_t v)
{
    name(n);
    out_ += std::to_string(v);
}
void JsonWriter::field_text(std::string_view n, std::string_view cp932) { field_utf8(n, platform::cp932_to_utf8(cp932)); }
void JsonWriter::field_utf8(std::string_view n, std::string_view utf8)
{
    name(n);
    quoted(utf8);
}
void JsonWriter::field_bool(std::string_view n, bool v)
{
    name(n);
    out_ += v ? "true" : "false";
}
void JsonWriter::begin_object(std::string_view n)
{
    name(n);
    out_ += '{';
    first_.push_back(true);
}
void JsonWriter::begin_array(std::string_view n)
{
    name(n);
    out_ += '[';
    first_.push_back(true);
}

void JsonWriter::value(std::int64_t v)
{
    separate();
    out_ += std::to_string(v);
}
void JsonWriter::value_text(std::string_view cp932) { value_utf8(platform::cp932_to_utf8(cp932)); }
void JsonWriter::value_utf8(std::string_view utf8)
{
    separate();
    quoted(utf8);
}
void JsonWriter::begin_object()
{
    separate();
    out_ += '{';
    first_.push_back(true);
}
void JsonWriter::begin_array()
{
    separate();
    out_ += '[';
    first_.push_back(true);
}
void JsonWriter::end_object() { close('}'); }
void JsonWriter::end_array() { close(']'); }

namespace {
bool peek_now = false;
}  // namespace

bool peeking() { return peek_now; }

std::string peek_state()
{
    peek_now = true;
    std::string text = dump_state();
    peek_now = false;
    return text;
}

std::string dump_state()
{
    auto list = sections();
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    JsonWriter out;
    out.begin_object();
    for (const auto& [name, section] : list) section(out);
    out.end_object();
    return out.text() + "\n";
}

}  // namespace dump
