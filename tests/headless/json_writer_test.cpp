// The state dump's JSON writer; its source is built into this test directly, without the
// sections that read the game.
#include <gtest/gtest.h>

#include "../../src/dump/dump.cpp"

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

}  // namespace
