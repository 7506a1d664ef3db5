#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                      Cp932Case{"bmp\\chr.bmp ~", "bmp\\chr.bmp ~"},  // 5C and 7E stay ASCII
                      Cp932Case{"\x81\x60", "\xEF\xBD\x9E"},  // wave dash as U+FF5E
                      Cp932Case{"\x87\x40", "\xE2\x91\xA0"},  // NEC extension: circled 1
                      Cp932Case{"\x91\x8D\x56\x52\x41\x4D", "\xE7\xB7\x8F"
                                                            "VRAM"},
                      Cp932Case{"\xB1", "\xEF\xBD\xB1"},  // half-width katakana
                      Cp932Case{"a\xFF"
                                "b",
                                "a\xEF\xBF\xBD"
                                "b"},  // an undefined byte
                      Cp932Case{"a\x82", "a\xEF\xBF\xBD"}));  // a lead byte cut off

// Text below 0x80 is taken as it is, without the converter: that must be what the converter
// itself makes of it, byte for byte.
TEST(Cp932, AsciiComesOutAsTheConverterGivesIt)
{
    for (int b = 1; b < 0x80; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::u32string ascii = platform::cp932_to_utf32(one);
        ASSERT_EQ(ascii.size(), 1u) << b;
        EXPECT_EQ(platform::cp932_to_utf8(one), std::string(1, static_cast<char>(ascii[0]))) << b;
    }
}

// Conversions are kept in a small table; texts that share a place in it, and more texts than
// it holds, must each still come out as their own.
TEST(Cp932, KeptConversionsNeverStandForAnotherText)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) texts.push_back("\x83\x58\x83\x65\x81\x5B\x83\x57 " + std::to_string(i));
    for (int round = 0; round < 3; ++round) {
        for (const std::string& t : texts) {
            const std::u32string got = platform::cp932_to_utf32(t);
            ASSERT_EQ(got.size(), 5u + std::to_string(&t - texts.data()).size()) << t;
            EXPECT_EQ(got[0], U'\u30B9');  // ス
            EXPECT_EQ(got.back(), static_cast<char32_t>(t.back()));
        }
    }
}

TEST(Cp932, RoundTripsJapaneseAndStepsByCharacter)
{
    const std::string text = "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E";  // 標準ゴシック
    EXPECT_EQ(platform::utf8_to_cp932(platform::cp932_to_utf8(text)), text);
    EXPECT_EQ(platform::cp932_to_utf32(text).size(), 6u);
    EXPECT_EQ(platform::cp932_char_length(text), 2u);
    EXPECT_EQ(platform::cp932_char_length("A\x95"), 1u);
    EXPECT_EQ(platform::cp932_char_length(""), 0u);
    EXPECT_EQ(platform::utf8_to_cp932("\xE2\x98\x83"), "?");  // a snowman has no code
}

}  // namespace
