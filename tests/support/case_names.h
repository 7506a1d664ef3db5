// Names for the rows of table-driven tests that read well and stay the same from build to
// build: GoogleTest shows a row it cannot print as its raw bytes, pointers included, and
// names a row without a name generator by its index alone.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

namespace test_support {

// The text as a test name may hold it: letters, digits and '_', every other byte a '_'.
inline std::string plain_name(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return out.empty() ? "_" : out;
}

// The text with every byte outside printable ASCII (and the brackets and ';') written as
// \xNN, for printing a row.
inline std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Brackets and semicolons would split the name in CTest's lists.
        if (byte >= 0x20 && byte < 0x7F && c != '[' && c != ']' && c != ';') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

// Name generator for rows that carry their own `name`.
struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return plain_name(info.param.name);
    }
};

}  // namespace test_support
