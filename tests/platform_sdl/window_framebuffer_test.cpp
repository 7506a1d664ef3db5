// The presenter's way of drawing on the processor: a palette picture put straight into a
// window's framebuffer at the largest scale that fits, centred, black around it, whatever the
// framebuffer held before.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "../support/case_names.h"
#include "platform/sdl/window_framebuffer.h"

namespace {

constexpr int PICTURE_W = 64;
constexpr int PICTURE_H = 48;
constexpr int BLOCK = 4;  // the picture is made of 4 x 4 squares, so that halving it loses none

struct FramebufferCase {
    const char* name;
    int width;
    int height;
    Uint32 format;
    bool has_picture;
    // Where the picture should land and how large; scale 0 for a picture shown at half size.
    int left;
    int top;
    int scale;
};

void PrintTo(const FramebufferCase& row, std::ostream* os) { *os << row.name; }

const FramebufferCase WINDOWS[] = {FramebufferCase{"TwiceExactly", 128, 96, SDL_PIXELFORMAT_RGB888, true, 0, 0, 2},
                                   FramebufferCase{"TwiceWithBandsAround", 200, 120, SDL_PIXELFORMAT_RGB888, true, 36, 12, 2},
                                   FramebufferCase{"OnceJustTooSmallForTwice", 127, 95, SDL_PIXELFORMAT_RGB888, true, 31, 23, 1},
                                   FramebufferCase{"ThreeTimesWithAlpha", 192, 150, SDL_PIXELFORMAT_ARGB8888, true, 0, 3, 3},
                                   FramebufferCase{"AnotherPixelLayout", 128, 96, SDL_PIXELFORMAT_RGB565, true, 0, 0, 2},
                                   FramebufferCase{"BlueFirstLayout", 130, 96, SDL_PIXELFORMAT_BGR888, true, 1, 0, 2},
                                   FramebufferCase{"SmallerThanThePicture", 32, 24, SDL_PIXELFORMAT_RGB888, true, 0, 0, 0},
                                   FramebufferCase{"NoPictureYet", 100, 80, SDL_PIXELFORMAT_RGB888, false, 0, 0, 1}};

std::vector<FramebufferCase> windows_with_a_picture()
{
    std::vector<FramebufferCase> rows;
    for (const FramebufferCase& row : WINDOWS)
        if (row.has_picture) rows.push_back(row);
    return rows;
}

class WindowFramebuffer : public ::testing::TestWithParam<FramebufferCase> {};

std::uint8_t index_at(int x, int y) { return static_cast<std::uint8_t>(1 + (x / BLOCK + 16 * (y / BLOCK)) % 250); }

TEST_P(WindowFramebuffer, ShowsThePictureScaledAndCentredOnBlack)
{
    const FramebufferCase& row = GetParam();
    platform::PaletteEntry palette[256] = {};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 11 + 5), 0};
    palette[0] = {0, 0, 0, 0};
    // Padding past each row's end must never show.
    constexpr int PITCH = PICTURE_W + 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(PITCH) * PICTURE_H, 255);
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x) pixels[static_cast<std::size_t>(y) * PITCH + x] = index_at(x, y);

    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, row.width, row.height, SDL_BITSPERPIXEL(row.format), row.format);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));  // what an earlier picture left
    SDL_Surface* staging = nullptr;
    platform::sdl::IndexedPicture picture{pixels.data(), PITCH, PICTURE_W, PICTURE_H, palette};
    if (!row.has_picture) picture = platform::sdl::IndexedPicture{};
    platform::sdl::draw_into_framebuffer(*screen, picture, staging);

    const int shown_w = row.scale > 0 ? PICTURE_W * row.scale : PICTURE_W / 2;
    const int shown_h = row.scale > 0 ? PICTURE_H * row.scale : PICTURE_H / 2;
    ASSERT_EQ(SDL_LockSurface(screen), 0);
    int wrong = 0;
    for (int y = 0; y < row.height && wrong < 5; ++y) {
        for (int x = 0; x < row.width && wrong < 5; ++x) {
            const auto* at = static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel;
            const Uint32 value = screen->format->BytesPerPixel == 4 ? *reinterpret_cast<const Uint32*>(at)
                                                                    : *reinterpret_cast<const Uint16*>(at);
            Uint8 r, g, b;
            SDL_GetRGB(value, screen->format, &r, &g, &b);
            const int px = x - row.left;
            const int py = y - row.top;
            std::uint8_t index = 0;
            if (row.has_picture && px >= 0 && py >= 0 && px < shown_w && py < shown_h)
                index = row.scale > 0 ? index_at(px / row.scale, py / row.scale) : index_at(px * 2, py * 2);
            Uint8 wr, wg, wb;
            SDL_GetRGB(SDL_MapRGB(screen->format, palette[index].red, palette[index].green, palette[index].blue),
                       screen->format, &wr, &wg, &wb);
            if (r != wr || g != wg || b != wb) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << int{r} << "," << int{g} << "," << int{b} << " instead of "
                              << int{wr} << "," << int{wg} << "," << int{wb};
                ++wrong;
            }
        }
    }
    SDL_UnlockSurface(screen);
    SDL_FreeSurface(staging);
    SDL_FreeSurface(screen);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFramebuffer, ::testing::ValuesIn(WINDOWS), test_support::RowName());

// The rows that differ between two pictures, from the first to the last; bytes past a row's
// width (the pitch's padding) are not the picture's.
struct ChangedRowsCase {
    const char* name;
    std::vector<int> changed;  // rows whose pixel 2 differs
    bool padding_differs;  // every row's padding differs
    platform::sdl::RowSpan want;
};

void PrintTo(const ChangedRowsCase& row, std::ostream* os) { *os << row.name; }

class ChangedRows : public ::testing::TestWithParam<ChangedRowsCase> {};

TEST_P(ChangedRows, SpanFromTheFirstDifferingRowToTheLast)
{
    constexpr int W = 5;
    constexpr int H = 8;
    constexpr int PITCH = W + 2;
    std::vector<std::uint8_t> before(PITCH * H, 7);
    std::vector<std::uint8_t> after = before;
    for (const int y : GetParam().changed) after[y * PITCH + 2] = 8;
    if (GetParam().padding_differs)
        for (int y = 0; y < H; ++y) after[y * PITCH + W] = 9;
    const platform::sdl::RowSpan got = platform::sdl::changed_rows(before.data(), after.data(), PITCH, W, H);
    EXPECT_EQ(got.first, GetParam().want.first);
    EXPECT_EQ(got.count, GetParam().want.count);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ChangedRows,
                         ::testing::Values(ChangedRowsCase{"TheSame", {}, false, {0, 0}},
                                           ChangedRowsCase{"OnlyTheFirstRow", {0}, false, {0, 1}},
                                           ChangedRowsCase{"OnlyTheLastRow", {7}, false, {7, 1}},
                                           ChangedRowsCase{"TwoRowsApart", {2, 5}, false, {2, 4}},
                                           ChangedRowsCase{"EveryRow", {0, 1, 2, 3, 4, 5, 6, 7}, false, {0, 8}},
                                           ChangedRowsCase{"OnlyThePadding", {}, true, {0, 0}}),
                         test_support::RowName());

// Drawing only the rows that changed leaves the framebuffer as drawing the new picture whole
// would; where the whole picture would go the slow way, nothing is drawn and the caller is told.
class ChangedRowsDrawn : public ::testing::TestWithParam<FramebufferCase> {};

std::vector<std::uint8_t> framebuffer_bytes(const SDL_Surface& screen)
{
    const auto* bytes = static_cast<const std::uint8_t*>(screen.pixels);
    return std::vector<std::uint8_t>(bytes, bytes + static_cast<std::size_t>(screen.pitch) * screen.h);
}

TEST_P(ChangedRowsDrawn, LeaveTheScreenAsTheWholeNewPictureWould)
{
    const FramebufferCase& row = GetParam();
    platform::PaletteEntry palette[256] = {};
    for (int i = 0; i < 256; ++i) palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 5), 99, 0};
    std::vector<std::uint8_t> before(PICTURE_W * PICTURE_H);
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x) before[static_cast<std::size_t>(y) * PICTURE_W + x] = index_at(x, y);
    std::vector<std::uint8_t> after = before;
    for (int x = 3; x < 40; ++x) {
        after[static_cast<std::size_t>(9) * PICTURE_W + x] = 200;  // a sprite's top row, and its bottom one
        after[static_cast<std::size_t>(20) * PICTURE_W + x] = 201;
    }
    const auto picture = [&](const std::vector<std::uint8_t>& pixels) {
        return platform::sdl::IndexedPicture{pixels.data(), PICTURE_W, PICTURE_W, PICTURE_H, palette};
    };
    const auto make_screen = [&] {
        return SDL_CreateRGBSurfaceWithFormat(0, row.width, row.height, SDL_BITSPERPIXEL(row.format), row.format);
    };
    SDL_Surface* staging = nullptr;
    SDL_Surface* whole = make_screen();
    SDL_Surface* rows = make_screen();
    ASSERT_TRUE(whole && rows) << SDL_GetError();
    platform::sdl::draw_into_framebuffer(*whole, picture(after), staging);
    platform::sdl::draw_into_framebuffer(*rows, picture(before), staging);
    const std::vector<std::uint8_t> before_bytes = framebuffer_bytes(*rows);

    const platform::sdl::RowSpan span = platform::sdl::changed_rows(before.data(), after.data(), PICTURE_W, PICTURE_W, PICTURE_H);
    ASSERT_EQ(span.first, 9);
    ASSERT_EQ(span.count, 12);
    SDL_Rect changed{-1, -1, -1, -1};
    const bool drawn = platform::sdl::draw_rows_into_framebuffer(*rows, picture(after), span, changed);
    const bool quick = row.scale > 0 && (row.format == SDL_PIXELFORMAT_RGB888 || row.format == SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(drawn, quick);
    if (drawn) {
        EXPECT_EQ(framebuffer_bytes(*rows), framebuffer_bytes(*whole));
        EXPECT_EQ(changed.x, row.left);
        EXPECT_EQ(changed.y, row.top + 9 * row.scale);
        EXPECT_EQ(changed.w, PICTURE_W * row.scale);
        EXPECT_EQ(changed.h, 12 * row.scale);
        // Rows beyond the picture are refused, and nothing of them drawn.
        EXPECT_FALSE(platform::sdl::draw_rows_into_framebuffer(*rows, picture(before), {PICTURE_H - 2, 3}, changed));
        EXPECT_FALSE(platform::sdl::draw_rows_into_framebuffer(*rows, picture(before), {-1, 2}, changed));
        EXPECT_EQ(framebuffer_bytes(*rows), framebuffer_bytes(*whole));
    } else {
        EXPECT_EQ(framebuffer_bytes(*rows), before_bytes) << "nothing drawn the slow way";
    }
    SDL_FreeSurface(staging);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(rows);
}

INSTANTIATE_TEST_SUITE_P(Windows, ChangedRowsDrawn, ::testing::ValuesIn(windows_with_a_picture()), test_support::RowName());

}  // namespace
