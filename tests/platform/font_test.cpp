#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/font.h"

namespace {

struct FontDeleter {
    void operator()(platform::Font* f) const { platform::font_release(f); }
};

std::unique_ptr<platform::Font, FontDeleter> gothic(int height)
{
    platform::FontDesc d;
    d.height = height;
    std::strcpy(d.face_name, "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E");  // 標準ゴシック
    return std::unique_ptr<platform::Font, FontDeleter>(platform::font_create(d));
}

int count(const platform::Surface& s, std::uint8_t index)
{
    int n = 0;
    for (int i = 0; i < s.pitch() * s.height(); ++i) n += s.pixels()[i] == index;
    return n;
}

TEST(Font, FixedPitchGothicWithTheRequestedCellHeight)
{
    auto font = gothic(20);
    ASSERT_NE(font, nullptr);
    const auto m = platform::font_metrics(*font);
    EXPECT_EQ(m.height, 20);
    EXPECT_EQ(m.ascent + m.descent, 20);
    // Half-width characters are half a cell wide, full-width ones a whole cell.
    EXPECT_EQ(platform::text_width(*font, "ABCD"), 40);
    EXPECT_EQ(platform::text_width(*font, "\x93\xFA\x96\x7B"), 40);  // 日本
}

TEST(Font, TransparentTextDrawsOnlyGlyphPixelsInOneIndex)
{
    auto font = gothic(24);
    platform::Surface s(200, 40);
    platform::fill_rect(s, nullptr, 3);
    const int w = platform::text_draw(s, *font, 2, 4, "NOW", {7, 9, false});
    EXPECT_EQ(w, 36);
    EXPECT_GT(count(s, 7), 40);  // ink
    EXPECT_EQ(count(s, 9), 0);  // no background
    EXPECT_EQ(count(s, 7) + count(s, 3), 200 * 40);  // one-bit: nothing in between
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (s.pixel(x, y) == 7) {
                ASSERT_GE(x, 2);
                ASSERT_LT(x, 2 + 36);
                ASSERT_GE(y, 4);
                ASSERT_LT(y, 4 + 24);
            }
}

TEST(Font, OpaqueTextFillsEveryCellBox)
{
    auto font = gothic(12);
    platform::Surface s(100, 30);
    platform::text_draw(s, *font, 10, 5, "ab", {1, 2, true});
    // Two cells of 6 x 12 starting at (10, 5), ink or background throughout.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool in_cells = x >= 10 && x < 22 && y >= 5 && y < 17;
            ASSERT_EQ(s.pixel(x, y) != 0, in_cells) << x << "," << y;
        }
}

TEST(Font, DrawsNothingOutsideTheClipOrTheSurface)
{
    auto font = gothic(24);
    platform::Surface s(30, 20);
    const platform::Rect clip{0, 0, 12, 20};
    platform::text_draw(s, *font, -5, -8, "WWWW", {1, 2, true}, &clip);
    for (int y = 0; y < 20; ++y)
        for (int x = 12; x < 30; ++x) ASSERT_EQ(s.pixel(x, y), 0);
}

}  // namespace
