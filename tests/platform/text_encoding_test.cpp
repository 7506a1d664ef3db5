#include <gtest/gtest.h>

#include "../support/case_names.h"
#include "platform/text_encoding.h"

namespace {

struct Cp932Case {
    const char* cp932;
    const char* utf8;
};
void PrintTo(const Cp932Case& row, std::ostream* os) { *os << test_support::escaped(row.cp932); }

class Cp932ToUtf8 : public ::testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932ToUtf8, UsesTheWindowsMapping) { EXPECT_EQ(platform::cp932_to_utf8(GetParam().cp932), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932ToUtf8,
    ::testing::Values(Cp932Case{"NOW LOADING...", "NOW LOADING..."},
                      Cp932Case{"bmp\\chr.bmp ~", "bmp\\chr.bmp ~"},         // 5C and 7E stay ASCII
                      Cp932Case{"\x81\x60", "\xEF\xBD\x9E"},                 // wave dash as U+FF5E
                      Cp932Case{"\x87\x40", "\xE2\x91\xA0"},                 // NEC extension: circled 1
                      Cp932Case{"\x91\x8D\x56\x52\x41\x4D", "\xE7\xB7\x8F" "VRAM"},
                      Cp932Case{"\xB1", "\xEF\xBD\xB1"},                     // half-width katakana
                      Cp932Case{"a\xFF" "b", "a\xEF\xBF\xBD" "b"},             // an undefined byte
                      Cp932Case{"a\x82", "a\xEF\xBF\xBD"}));                 // a lead byte cut off

TEST(Cp932, RoundTripsJapaneseAndStepsByCharacter) {
    const std::string text = "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E";   // 標準ゴシック
    EXPECT_EQ(platform::utf8_to_cp932(platform::cp932_to_utf8(text)), text);
    EXPECT_EQ(platform::cp932_to_utf32(text).size(), 6u);
    EXPECT_EQ(platform::cp932_char_length(text), 2u);
    EXPECT_EQ(platform::cp932_char_length("A\x95"), 1u);
    EXPECT_EQ(platform::cp932_char_length(""), 0u);
    EXPECT_EQ(platform::utf8_to_cp932("\xE2\x98\x83"), "?");   // a snowman has no code
}

}  // namespace
