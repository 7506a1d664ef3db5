#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace {

using platform::Rect;
using platform::Surface;

// The platform copy refuses any rectangle that would reach outside either surface, so a
// caller's mistake can never read or write out of bounds.
struct BlitCase {
    const char* name;
    int x, y;
    Rect src;
    bool accepted;
};
void PrintTo(const BlitCase& row, std::ostream* os) { *os << row.name; }

class BlitFast : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitFast, AcceptsOnlyRectanglesInsideBothSurfaces)
{
    Surface dst(8, 6);
    Surface src(4, 4);
    src.pixels()[0] = 5;
    const BlitCase& c = GetParam();
    EXPECT_EQ(platform::blit_fast(dst, c.x, c.y, src, c.src, false), c.accepted);
    if (!c.accepted) {
        for (int i = 0; i < 8 * 6; ++i) ASSERT_EQ(dst.pixels()[i], 0) << "a refused copy drew";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rects, BlitFast,
    ::testing::Values(BlitCase{"WholeSourceAtCorner", 4, 2, {0, 0, 4, 4}, true},
                      BlitCase{"EmptyRect", 0, 0, {2, 2, 2, 2}, true},
                      BlitCase{"PastRightEdge", 5, 0, {0, 0, 4, 4}, false},
                      BlitCase{"PastBottomEdge", 0, 3, {0, 0, 4, 4}, false},
                      BlitCase{"NegativeX", -1, 0, {0, 0, 2, 2}, false},
                      BlitCase{"SourceOutside", 0, 0, {2, 2, 5, 3}, false},
                      BlitCase{"InvertedSource", 0, 0, {3, 0, 1, 2}, false},
                      BlitCase{"HugePosition", 0x7FFFFFF0, 0, {0, 0, 4, 4}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BlitFastKey, LeavesColourKeyPixelsOutOnlyWhenAsked)
{
    Surface src(3, 1);
    src.set_colour_key(0, 0);
    src.pixels()[0] = 0;
    src.pixels()[1] = 4;
    src.pixels()[2] = 0;
    Surface keyed(3, 1);
    Surface plain(3, 1);
    platform::fill_rect(keyed, nullptr, 9);
    platform::fill_rect(plain, nullptr, 9);
    ASSERT_TRUE(platform::blit_fast(keyed, 0, 0, src, {0, 0, 3, 1}, true));
    ASSERT_TRUE(platform::blit_fast(plain, 0, 0, src, {0, 0, 3, 1}, false));
    EXPECT_EQ((std::vector<int>{keyed.pixel(0, 0), keyed.pixel(1, 0), keyed.pixel(2, 0)}), (std::vector<int>{9, 4, 9}));
    EXPECT_EQ((std::vector<int>{plain.pixel(0, 0), plain.pixel(1, 0), plain.pixel(2, 0)}), (std::vector<int>{0, 4, 0}));
}

TEST(SurfaceState, LostAndLockedSurfacesRefuseDrawingUntilRestored)
{
    Surface s(4, 4);
    Surface src(4, 4);
    platform::LockedPixels lock;
    ASSERT_TRUE(platform::surface_lock(s, lock));
    EXPECT_EQ(lock.pitch, 4);
    EXPECT_FALSE(platform::surface_lock(s, lock));
    EXPECT_FALSE(platform::blit_fast(s, 0, 0, src, {0, 0, 1, 1}, false));
    platform::surface_unlock(s);
    s.mark_lost();
    EXPECT_FALSE(platform::fill_rect(s, nullptr, 1));
    EXPECT_FALSE(platform::blit_fast(s, 0, 0, src, {0, 0, 1, 1}, false));
    EXPECT_TRUE(s.restore());
    EXPECT_TRUE(platform::fill_rect(s, nullptr, 1));
}

TEST(BlitStretch, ScalesByNearestPixelAndClipsToTheDestination)
{
    Surface src(2, 2);
    src.pixels()[0] = 1, src.pixels()[1] = 2, src.pixels()[2] = 3, src.pixels()[3] = 4;
    Surface dst(3, 3);
    ASSERT_TRUE(platform::blit_stretch(dst, {-1, 0, 3, 4}, src, {0, 0, 2, 2}));
    // Four columns map two by two onto the source; the first lies off the surface.
    EXPECT_EQ(dst.pixel(0, 0), 1);
    EXPECT_EQ(dst.pixel(1, 0), 2);
    EXPECT_EQ(dst.pixel(2, 2), 4);
    EXPECT_FALSE(platform::blit_stretch(dst, {0, 0, 3, 3}, src, {0, 0, 3, 3}));
}

TEST(PaletteConversion, GivesOpaqueArgbThroughThePalette)
{
    platform::PaletteEntry pal[256] = {};
    pal[1] = {0x12, 0x34, 0x56, 0};
    pal[2] = {0xFF, 0x00, 0x80, 0};
    const std::uint8_t src[4] = {1, 2, 0, 1};  // two rows of two, pitch 2
    std::uint32_t dst[6] = {};
    platform::convert_indexed_to_argb8888(src, 2, 2, 2, pal, dst, 3 * 4);  // rows 3 pixels apart
    EXPECT_EQ(dst[0], 0xFF123456u);
    EXPECT_EQ(dst[1], 0xFFFF0080u);
    EXPECT_EQ(dst[2], 0u);  // padding untouched
    EXPECT_EQ(dst[3], 0xFF000000u);
    EXPECT_EQ(dst[4], 0xFF123456u);
}

// The scaled conversion gives each source pixel a scale x scale square of its colour, rows
// dst_pitch apart, and writes nothing past the scaled picture's width in a row. Twice the size
// has a way of its own for rows that lie on 16-byte boundaries, two source pixels at a time,
// with the odd last one after them.
struct ScaledCase {
    const char* name;
    int scale;
    int width;
    int padding;  // pixels past the scaled picture in each destination row
};

void PrintTo(const ScaledCase& row, std::ostream* os) { *os << row.name; }

class ScaledPaletteConversion : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledPaletteConversion, MakesEachPixelASquareOfItsColour)
{
    const ScaledCase& row = GetParam();
    const int scale = row.scale;
    const int W = row.width;
    constexpr int H = 3;
    const int src_pitch = W + 1;  // the 99s past each row lie outside the picture
    platform::PaletteEntry pal[256] = {};
    for (int i = 0; i < 256; ++i) pal[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), 7, 0};
    std::vector<std::uint8_t> src(static_cast<std::size_t>(src_pitch) * H, 99);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) src[static_cast<std::size_t>(y) * src_pitch + x] = static_cast<std::uint8_t>(1 + x + 10 * y);
    const int dst_w = W * scale + row.padding;
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(dst_w) * H * scale + 4, 0x12345678u);
    platform::convert_indexed_to_argb8888_scaled(src.data(), src_pitch, W, H, pal, scale, dst.data(), dst_w * 4);
    for (int y = 0; y < H * scale; ++y) {
        for (int x = 0; x < W * scale; ++x) {
            const std::uint8_t index = src[static_cast<std::size_t>(y / scale) * src_pitch + x / scale];
            const std::uint32_t want = 0xFF000000u | (std::uint32_t{pal[index].red} << 16) | (std::uint32_t{pal[index].green} << 8) | 7u;
            ASSERT_EQ(dst[static_cast<std::size_t>(y) * dst_w + x], want) << "at " << x << "," << y;
        }
        for (int x = W * scale; x < dst_w; ++x)
            EXPECT_EQ(dst[static_cast<std::size_t>(y) * dst_w + x], 0x12345678u) << "padding of row " << y;
    }
    EXPECT_EQ(dst[static_cast<std::size_t>(dst_w) * H * scale], 0x12345678u) << "past the last row";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledPaletteConversion,
                         ::testing::Values(ScaledCase{"Once", 1, 3, 1}, ScaledCase{"Twice", 2, 3, 1},
                                           ScaledCase{"TwiceOnAlignedRowsEvenWidth", 2, 4, 0},
                                           ScaledCase{"TwiceOnAlignedRowsOddWidth", 2, 5, 2},
                                           ScaledCase{"TwiceOnAlignedRowsOneWide", 2, 1, 2},
                                           ScaledCase{"ThreeTimes", 3, 3, 1}, ScaledCase{"FourTimes", 4, 3, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// The keyed copy works eight pixels at a time; check it against the plain rule on rows whose
// widths and contents exercise whole words, partial words and the row's tail.
TEST(BlitFastKey, MatchesThePixelRuleForEveryWidthAndKey)
{
    for (int key : {0, 5, 255}) {
        for (int w : {1, 7, 8, 9, 16, 31, 33}) {
            Surface src(w, 3);
            src.set_colour_key(static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key));
            for (int i = 0; i < w * 3; ++i) {
                const int v = (i * 37 + 11) % 9;
                src.pixels()[i] = static_cast<std::uint8_t>(v < 3 ? key : v * 29);  // a third transparent
            }
            Surface dst(w + 2, 3);
            platform::fill_rect(dst, nullptr, 77);
            ASSERT_TRUE(platform::blit_fast(dst, 1, 0, src, {0, 0, w, 3}, true));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t s = src.pixel(x, y);
                    ASSERT_EQ(dst.pixel(x + 1, y), s == key ? 77 : s) << "key " << key << " width " << w << " at " << x;
                }
        }
    }
}

}  // namespace
