// The harness's shots: an uncompressed 8-bit BMP whose rows run bottom-up, each padded to four
// bytes, with the palette as its colour table. The writer is compiled in from its source.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../src/headless/shot.cpp"

namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

constexpr std::size_t PIXELS_AT = 14 + 40 + 256 * 4;

struct ShotSize {
    const char* name;
    int width;
    int height;
    std::uint32_t stride;  // bytes of a row in the file
};

void PrintTo(const ShotSize& row, std::ostream* os) { *os << row.name; }

class Shot : public ::testing::TestWithParam<ShotSize> {};

TEST_P(Shot, IsAnUncompressedBottomUpBmpOfThePalette)
{
    const ShotSize& c = GetParam();
    // Each pixel is its row number and column in one byte; the pitch is wider than the row.
    const int pitch = c.width + 5;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * c.height), 0xEE);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) pixels[static_cast<std::size_t>(y * pitch + x)] = static_cast<std::uint8_t>(16 * y + x + 1);
    platform::PaletteEntry palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2), 7};

    const std::vector<std::uint8_t> bmp = headless::encode_bmp8(c.width, c.height, pixels.data(), pitch, palette);
    const std::uint32_t data_size = c.stride * static_cast<std::uint32_t>(c.height);
    ASSERT_EQ(bmp.size(), PIXELS_AT + data_size);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(u32(bmp, 2), bmp.size());
    EXPECT_EQ(u32(bmp, 6), 0u);
    EXPECT_EQ(u32(bmp, 10), PIXELS_AT);
    EXPECT_EQ(u32(bmp, 14), 40u);
    EXPECT_EQ(u32(bmp, 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(u32(bmp, 22), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(u16(bmp, 26), 1);
    EXPECT_EQ(u16(bmp, 28), 8);
    EXPECT_EQ(u32(bmp, 30), 0u);
    EXPECT_EQ(u32(bmp, 34), data_size);
    EXPECT_EQ(u32(bmp, 38), 2835u);  // 72 dpi both ways
    EXPECT_EQ(u32(bmp, 42), 2835u);
    EXPECT_EQ(u32(bmp, 46), 256u);
    EXPECT_EQ(u32(bmp, 50), 0u);
    for (const int i : {0, 1, 128, 255}) {
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        EXPECT_EQ(bmp[at], palette[i].blue) << i;
        EXPECT_EQ(bmp[at + 1], palette[i].green) << i;
        EXPECT_EQ(bmp[at + 2], palette[i].red) << i;
        EXPECT_EQ(bmp[at + 3], 0) << i;
    }
    // The file's first row is the picture's last; the padding is zero.
    for (int y = 0; y < c.height; ++y) {
        const std::size_t row = PIXELS_AT + static_cast<std::size_t>(c.height - 1 - y) * c.stride;
        for (int x = 0; x < c.width; ++x) EXPECT_EQ(bmp[row + static_cast<std::size_t>(x)], 16 * y + x + 1) << x << "," << y;
        for (std::uint32_t x = static_cast<std::uint32_t>(c.width); x < c.stride; ++x) EXPECT_EQ(bmp[row + x], 0) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Shot,
                         ::testing::Values(ShotSize{"RowsOfAWholeStride", 4, 3, 4}, ShotSize{"RowsPaddedByThree", 5, 2, 8},
                                           ShotSize{"RowsPaddedByOne", 3, 4, 4}, ShotSize{"OnePixel", 1, 1, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ShotWithoutPixels, IsBlack)
{
    platform::PaletteEntry palette[256];
    std::vector<std::uint8_t> bmp(PIXELS_AT + 100, 0xAA);  // the storage of a larger shot is reused
    headless::encode_bmp8(bmp, 6, 2, nullptr, 6, palette);
    ASSERT_EQ(bmp.size(), PIXELS_AT + 16);
    for (std::size_t i = PIXELS_AT; i < bmp.size(); ++i) EXPECT_EQ(bmp[i], 0) << i;
}

}  // namespace
