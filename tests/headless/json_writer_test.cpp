// The state dump's JSON writer; its source is built into this test directly, without the
// sections that read the game.
#include <gtest/gtest.h>

#include "../../src/dump/dump.cpp"
#include "../support/case_names.h"

namespace {

TEST(JsonWriter, NestsWithCommasAndEscapesText)
{
    dump::JsonWriter out;
    out.begin_object();
    out.field("n", std::int32_t{-3});
    out.field_utf8("path", "wav\\jump.wav \"x\"\n\x01");
    out.begin_array("list");
    out.begin_object();
    out.field("a", std::int64_t{1});
    out.field_bool("b", true);
    out.end_object();
    out.value_text("\x83\x58");  // ス in code page 932
    out.end_array();
    out.begin_array("empty");
    out.end_array();
    out.end_object();
    EXPECT_EQ(out.text(),
              "{\n  \"n\":-3,\n  \"path\":\"wav\\\\jump.wav \\\"x\\\"\\n\\u0001\",\n  \"list\":[\n    {\"a\":1,\"b\":true},\n"
              "    \"\xE3\x82\xB9\"\n  ],\n  \"empty\":[]\n}");
}

TEST(JsonWriter, ReplacesBytesThatAreNotUtf8)
{
    dump::JsonWriter out;
    out.begin_array();
    out.value_utf8("a\x83\x58z\xE3\x82\xB9\xC0\xAF");  // raw Shift-JIS, good UTF-8, an overlong form
    out.end_array();
    EXPECT_EQ(out.text(), "[\n  \"a\xEF\xBF\xBDXz\xE3\x82\xB9\xEF\xBF\xBD\xEF\xBF\xBD\"\n]");
}

// Numbers in an array are separated like everything else.
TEST(JsonWriter, SeparatesNumbersInAnArray)
{
    dump::JsonWriter out;
    out.begin_array();
    out.value(std::int64_t{1});
    out.value(std::int64_t{-2});
    out.value(std::int64_t{3});
    out.end_array();
    EXPECT_EQ(out.text(), "[\n  1,\n  -2,\n  3\n]");
}

// Each byte of a sequence that is not a character of UTF-8 becomes U+FFFD; the ends of the
// ranges that are characters go out as they are.
struct Utf8Case {
    const char* name;
    const char* in;
    const char* out;
};
void PrintTo(const Utf8Case& row, std::ostream* os) { *os << row.name; }

class JsonWriterUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(JsonWriterUtf8, KeepsCharactersAndReplacesTheRest)
{
    dump::JsonWriter out;
    out.begin_array();
    out.value_utf8(GetParam().in);
    out.end_array();
    EXPECT_EQ(out.text(), std::string("[\n  \"") + GetParam().out + "\"\n]");
}

#define FFFD "\xEF\xBF\xBD"
INSTANTIATE_TEST_SUITE_P(Sequences, JsonWriterUtf8,
                         ::testing::Values(Utf8Case{"lowest_three_byte", "\xE0\xA0\x80", "\xE0\xA0\x80"},
                                           Utf8Case{"overlong_three_byte", "\xE0\x9F\xBF", FFFD FFFD FFFD},
                                           Utf8Case{"last_before_surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
                                           Utf8Case{"first_surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
                                           Utf8Case{"last_surrogate", "\xED\xBF\xBF", FFFD FFFD FFFD},
                                           Utf8Case{"highest_code_point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
                                           Utf8Case{"past_the_highest", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
                                           Utf8Case{"cut_short", "\xE3\x82", FFFD FFFD}),
                         test_support::RowName());
#undef FFFD

}  // namespace
