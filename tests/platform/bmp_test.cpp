#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bmp_writer.h"
#include "platform/bmp.h"

namespace {

using bmp_fixture::make_bmp;
using bmp_fixture::Spec;
using platform::Image;
using platform::PaletteEntry;

// A display palette with a duplicate (entries 3 and 7 are both pure red), as palettes that
// repeat colours do.
struct TestPalette {
    PaletteEntry entries[256];
    TestPalette()
    {
        for (int i = 0; i < 256; ++i)
            entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0};
        entries[3] = {255, 0, 0, 0};
        entries[7] = {255, 0, 0, 0};
        entries[9] = {0, 0, 255, 0};
    }
};

std::vector<std::uint8_t> copy_into_surface(const std::vector<std::uint8_t>& file, int w, int h)
{
    Image image;
    EXPECT_TRUE(platform::bmp_decode(file, image));
    TestPalette pal;
    platform::Surface surface(w, h);
    EXPECT_TRUE(platform::image_copy_to_surface(image, surface, w, h, pal.entries));
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(surface.pixel(x, y));
    return out;
}

struct GoodCase {
    const char* name;
    Spec spec;
    std::vector<std::uint8_t> expected;  // surface indices, top row first
};
void PrintTo(const GoodCase& row, std::ostream* os) { *os << row.name; }

class BmpDecodesTo : public ::testing::TestWithParam<GoodCase> {};

TEST_P(BmpDecodesTo, SurfaceIndices)
{
    const GoodCase& c = GetParam();
    EXPECT_EQ(copy_into_surface(make_bmp(c.spec), c.spec.width, c.spec.height), c.expected);
}

std::vector<std::uint32_t> grey_table(int n)
{
    std::vector<std::uint32_t> t;
    for (int i = 0; i < n; ++i) t.push_back(static_cast<std::uint32_t>(i * 0x010101));
    return t;
}

// 8-bit table whose entries 7 and 3 are the palette's: index 7 must stay 7 although the
// palette's first red is at 3; entry 5 (near blue) maps to 9.
std::vector<std::uint32_t> matching_table()
{
    auto t = grey_table(16);
    t[3] = 0xFF0000;
    t[7] = 0xFF0000;
    t[5] = 0x0000F0;
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BmpDecodesTo,
    ::testing::Values(
        GoodCase{"BottomUp8", {3, 2, 8, false, grey_table(256), {0, 1, 2, 10, 11, 12}}, {0, 1, 2, 10, 11, 12}},
        GoodCase{"TopDown8", {3, 2, 8, true, grey_table(256), {0, 1, 2, 10, 11, 12}}, {0, 1, 2, 10, 11, 12}},
        GoodCase{"ExactMatchKeepsIndex", {4, 1, 8, false, matching_table(), {7, 3, 5, 0}}, {7, 3, 9, 0}},
        GoodCase{"BottomUp24Nearest", {2, 2, 24, false, {}, {0xFF0000, 0x0000FF, 0x101010, 0xFE0101}}, {3, 9, 16, 3}},
        GoodCase{"TopDown24", {2, 2, 24, true, {}, {0x0A0A0A, 0x0B0B0B, 0x0000FF, 0x000000}}, {10, 11, 9, 0}},
        GoodCase{"FourBit", {3, 1, 4, false, grey_table(16), {1, 2, 15}}, {1, 2, 15}},
        GoodCase{"OneBit", {9, 1, 1, false, {0x000000, 0xFFFFFF}, {1, 0, 1, 0, 0, 0, 0, 0, 1}}, {255, 0, 255, 0, 0, 0, 0, 0, 255}},
        GoodCase{"ThirtyTwoBit", {1, 2, 32, false, {}, {0x0000FF, 0x141414}}, {9, 20}},
        GoodCase{"ThirtyTwoBitRedApartFromGreen", {2, 1, 32, false, {}, {0xFF0000, 0x0000FF}}, {3, 9}},
        // Without bit fields a 16-bit pixel is 5-5-5: red, blue, and grey 16 of 31.
        GoodCase{"SixteenBitIs555", {3, 1, 16, false, {}, {0x7C00, 0x001F, 0x4210}}, {3, 9, 132}},
        // With 5-6-5 fields green has six bits: 32 of 63 is 130, so that grey is nearest 131.
        GoodCase{"SixteenBitFields565", {3, 1, 16, false, {0xF800, 0x07E0, 0x001F}, {0xF800, 0x001F, 0x8410}, 3}, {3, 9, 131}},
        // Run-length rows, bottom first: a run, literal pixels padded to a word (the one past
        // the row's end dropped), a move that leaves pixels at 0, the end of the picture.
        GoodCase{"RunLength8",
                 {4, 3, 8, false, grey_table(256), {}, 1, 1, {2, 10, 0, 3, 11, 12, 13, 0, 0, 0, 0, 3, 20, 21, 22, 0, 0, 0, 0, 2, 3, 0, 1, 30, 0, 1}},
                 {0, 0, 0, 30, 20, 21, 22, 0, 10, 10, 11, 12}},
        // A run past the end of the upper row is dropped, not carried into the row below.
        GoodCase{"RunLength8PastTheRowsEnd", {2, 2, 8, false, grey_table(256), {}, 1, 1, {2, 10, 0, 0, 3, 20, 0, 1}}, {20, 20, 10, 10}},
        GoodCase{"RunLength4", {5, 1, 4, false, grey_table(16), {}, 2, 1, {3, 0x12, 0, 3, 0x45, 0x60, 0, 1}}, {1, 2, 1, 4, 5}}),
    [](const auto& row) { return std::string(row.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::uint8_t> file;
};
void PrintTo(const BadCase& row, std::ostream* os) { *os << row.name; }

std::vector<std::uint8_t> good_file() { return make_bmp({4, 4, 8, false, grey_table(256), std::vector<std::uint32_t>(16, 1)}); }

std::vector<std::uint8_t> with_u32(std::vector<std::uint8_t> f, std::size_t at, std::uint32_t v)
{
    std::memcpy(f.data() + at, &v, 4);
    return f;
}

std::vector<std::uint8_t> truncated(std::size_t drop)
{
    auto f = good_file();
    f.resize(f.size() - drop);
    return f;
}

class BmpRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(BmpRefuses, MalformedFile)
{
    Image image;
    EXPECT_FALSE(platform::bmp_decode(GetParam().file, image));
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, BmpRefuses,
    ::testing::Values(BadCase{"Empty", {}}, BadCase{"NotBmp", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      BadCase{"HeaderCut", truncated(good_file().size() - 30)},
                      BadCase{"PixelsCutShort", truncated(1)}, BadCase{"ColourTableCut", truncated(16 + 1000)},
                      BadCase{"AbsurdWidth", with_u32(good_file(), 18, 0x7FFFFFFF)},
                      BadCase{"AbsurdHeight", with_u32(good_file(), 22, 0x80000000)},
                      BadCase{"ZeroWidth", with_u32(good_file(), 18, 0)},
                      BadCase{"WrongDepth", make_bmp({2, 2, 7, false, {}, {0, 0, 0, 0}})},
                      BadCase{"RunLengthCutInsideARun", make_bmp({2, 2, 8, false, grey_table(256), {}, 1, 1, {2, 5, 0, 3, 1}})},
                      BadCase{"RunLengthTopDown", make_bmp({2, 2, 8, true, grey_table(256), {}, 1, 1, {0, 1}})},
                      BadCase{"RunLength4OnEightBits", make_bmp({2, 2, 8, false, grey_table(256), {}, 2, 1, {0, 1}})},
                      BadCase{"UnknownCompression", make_bmp({2, 2, 8, false, grey_table(256), {0, 0, 0, 0}, 9})},
                      BadCase{"PixelsBeforeHeader", with_u32(good_file(), 10, 20)},
                      BadCase{"TooManyColours", with_u32(good_file(), 46, 300)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BmpCopy, LargerPictureIsCutToTheRequestedSize)
{
    const auto file = make_bmp({4, 3, 8, false, grey_table(256), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
    Image image;
    ASSERT_TRUE(platform::bmp_decode(file, image));
    TestPalette pal;
    platform::Surface surface(4, 3);
    ASSERT_TRUE(platform::image_copy_to_surface(image, surface, 2, 2, pal.entries));
    EXPECT_EQ(surface.pixel(1, 1), 6);
    EXPECT_EQ(surface.pixel(2, 0), 0);  // outside the requested corner: untouched
    EXPECT_EQ(surface.pixel(0, 2), 0);
}

TEST(BmpCopy, RefusesALockedSurface)
{
    Image image;
    ASSERT_TRUE(platform::bmp_decode(good_file(), image));
    TestPalette pal;
    platform::Surface surface(4, 4);
    platform::LockedPixels lock;
    ASSERT_TRUE(platform::surface_lock(surface, lock));
    EXPECT_FALSE(platform::image_copy_to_surface(image, surface, 4, 4, pal.entries));
}

// Bytes this process has read so far, all files together.
long long bytes_read_so_far()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

struct TailCase {
    const char* name;
    std::vector<std::uint8_t> file;
};
void PrintTo(const TailCase& row, std::ostream* os) { *os << row.name; }

class BmpFileWithALongTail : public ::testing::TestWithParam<TailCase> {};

// A picture followed by a gigabyte of nothing (a sparse file): only the picture is read.
TEST_P(BmpFileWithALongTail, LoadsReadingOnlyWhatTheHeaderSays)
{
    char name[] = "/tmp/pipola-bmp-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::vector<std::uint8_t>& file = GetParam().file;
    ASSERT_EQ(write(fd, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
    close(fd);
    const long long before = bytes_read_so_far();
    Image image;
    const bool loaded = platform::bmp_load_file(name, image);
    const long long read = bytes_read_so_far() - before;
    unlink(name);
    EXPECT_TRUE(loaded);
    EXPECT_LT(read, 64 * 1024) << "bytes read";
}

INSTANTIATE_TEST_SUITE_P(
    Tails, BmpFileWithALongTail,
    ::testing::Values(TailCase{"Uncompressed", good_file()},
                      TailCase{"RunLength", make_bmp({2, 2, 8, false, grey_table(256), {}, 1, 1, {2, 5, 0, 0, 2, 6, 0, 1}})}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BmpFile, OnlyARegularFileIsRead)
{
    Image image;
    EXPECT_FALSE(platform::bmp_load_file("/dev/zero", image));
    EXPECT_FALSE(platform::bmp_load_file("/tmp", image));
}

}  // namespace
