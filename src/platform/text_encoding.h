#pragma once
// Code page 932 (Shift-JIS, Windows mapping) conversions.
// Bytes that do not decode become U+FFFD; characters that have no code become '?'.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string cp932_to_utf8(std::string_view cp932);
std::u32string cp932_to_utf32(std::string_view cp932);
std::string utf8_to_cp932(std::string_view utf8);

// Whether a byte starts a two-byte Shift-JIS character.
bool cp932_is_lead_byte(unsigned char byte);

// Byte length of the first character (2 for a lead byte followed by another byte, 1 for any
// other non-empty string, 0 for an empty one): steps through text a character at a time.
std::size_t cp932_char_length(std::string_view cp932);

}  // namespace platform
