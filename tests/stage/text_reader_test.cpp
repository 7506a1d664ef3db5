// The text reader's line-end handling where a CR LF pair straddles its 4096-byte buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "stage/text_reader.h"

namespace {

// Reads every line of text from a file source, the way the map reader does.
std::vector<std::string> lines_of_file(const std::string& text)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    TextReader in;
    text_reader_open_file(in, f);
    std::vector<std::string> lines;
    char line[256];
    while (read_line(in, line, sizeof line)) lines.emplace_back(line);
    std::fclose(f);
    return lines;
}

class CrLfAtBufferEdge : public ::testing::TestWithParam<int> {};

TEST_P(CrLfAtBufferEdge, ReadsAsOneLineEnd)
{
    // Lines of 99 characters and CR LF; the first line's length moves the pair across 4096.
    const int shift = GetParam();
    std::string text(shift, 'x');
    text += "\r\n";
    for (int i = 0; i < 60; i++) text += std::string(99, 'y') + "\r\n";
    text += "\rz\r";  // lone CRs stay characters
    auto lines = lines_of_file(text);
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[0], std::string(shift, 'x') + "\n");
    for (int i = 1; i <= 60; i++) EXPECT_EQ(lines[i], std::string(99, 'y') + "\n") << i;
    EXPECT_EQ(lines.back(), "\rz\r");
}

// A shift of 55 puts a CR at the buffer's last byte and its LF at the next buffer's first;
// 54 and 56 put the pair just inside one buffer.
INSTANTIATE_TEST_SUITE_P(Shifts, CrLfAtBufferEdge, ::testing::Values(0, 54, 55, 56, 254));

TEST(TextReader, TokensIntegersAndPairs)
{
    const std::string text = "  tok\r\n-12 +7 x 2147483648 -99999999999 3, 4 5 ,6";
    TextReader in;
    text_reader_open_memory(in, text.data(), text.size());
    char token[8];
    ASSERT_TRUE(read_token(in, token, 2));
    EXPECT_STREQ(token, "to");  // cut to the field, the rest skipped
    int32_t v = 0;
    ASSERT_TRUE(read_int(in, &v));
    EXPECT_EQ(v, -12);
    ASSERT_TRUE(read_int(in, &v));
    EXPECT_EQ(v, 7);
    v = 55;
    EXPECT_FALSE(read_int(in, &v));
    EXPECT_EQ(v, 55);
    ASSERT_TRUE(read_token(in, token, 7));
    EXPECT_STREQ(token, "x");
    ASSERT_TRUE(read_int(in, &v));
    EXPECT_EQ(v, INT32_MAX);
    ASSERT_TRUE(read_int(in, &v));
    EXPECT_EQ(v, INT32_MIN);
    int32_t a = 0, b = 0;
    ASSERT_TRUE(read_pair(in, &a, &b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    a = b = 9;
    EXPECT_FALSE(read_pair(in, &a, &b));  // a blank before the comma
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 9);
    ASSERT_TRUE(read_token(in, token, 7));
    EXPECT_STREQ(token, ",6");
    EXPECT_FALSE(read_token(in, token, 7));
    EXPECT_TRUE(in.hit_end);
}

}  // namespace
