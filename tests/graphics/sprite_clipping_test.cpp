// Clipping of the sprite copies against the 640 x 480 screen.
#include "display_fixture.h"
#include "graphics/blit.h"
#include "graphics/effect_blits.h"

namespace {

struct ClipCase {
    const char* name;
    int x, y, left, top, right, bottom;
    // What must land on screen: the destination rectangle and the source pixel drawn at its
    // top-left corner. An empty destination means nothing is drawn.
    int dst_left, dst_top, dst_right, dst_bottom;
    int src_x, src_y;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class SpriteClipping : public DisplayTest, public ::testing::WithParamInterface<ClipCase> {};

constexpr uint8_t BACKGROUND = 255;

TEST_P(SpriteClipping, DrawsExactlyTheClippedRectangle)
{
    const ClipCase& c = GetParam();
    make_pattern_slot(SURF_CHR, 800, 600);
    for (const bool keyed : {true, false}) {
        fill_back(BACKGROUND);
        if (keyed)
            draw_sprite(c.x, c.y, SURF_CHR, c.left, c.top, c.right, c.bottom);
        else
            draw_opaque(c.x, c.y, SURF_CHR, c.left, c.top, c.right, c.bottom);
        int wrong = 0;
        for (int py = 0; py < SCREEN_H; ++py) {
            for (int px = 0; px < SCREEN_W; ++px) {
                const bool inside = px >= c.dst_left && px < c.dst_right && py >= c.dst_top && py < c.dst_bottom;
                const uint8_t expected =
                    inside ? pattern(c.src_x + px - c.dst_left, c.src_y + py - c.dst_top) : BACKGROUND;
                if (back().pixel(px, py) != expected && wrong++ < 3)
                    ADD_FAILURE() << (keyed ? "draw_sprite" : "draw_opaque") << " pixel (" << px << ", " << py
                                  << ") is " << int(back().pixel(px, py)) << ", expected " << int(expected);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteClipping,
    ::testing::Values(
        ClipCase{"Inside", 100, 50, 0, 0, 32, 32, 100, 50, 132, 82, 0, 0},
        ClipCase{"SourceOffset", 10, 20, 64, 96, 96, 128, 10, 20, 42, 52, 64, 96},
        ClipCase{"EndsAtRightEdge", 608, 0, 0, 0, 32, 32, 608, 0, 640, 32, 0, 0},
        ClipCase{"OnePastRightEdge", 609, 0, 0, 0, 32, 32, 609, 0, 640, 32, 0, 0},
        ClipCase{"EndsAtBottomEdge", 0, 448, 0, 0, 32, 32, 0, 448, 32, 480, 0, 0},
        ClipCase{"OnePastBottomEdge", 0, 449, 0, 0, 32, 32, 0, 449, 32, 480, 0, 0},
        ClipCase{"CutOnLeft", -5, 10, 32, 0, 64, 32, 0, 10, 27, 42, 37, 0},
        ClipCase{"CutOnTop", 10, -7, 0, 32, 32, 64, 10, 0, 42, 25, 0, 39},
        ClipCase{"CutOnBothSides", -10, 0, 0, 0, 700, 32, 0, 0, 640, 32, 10, 0},
        ClipCase{"CutTopAndBottom", 0, -10, 0, 0, 32, 500, 0, 0, 32, 480, 0, 10},
        ClipCase{"CornerCut", -3, -4, 0, 0, 32, 32, 0, 0, 29, 28, 3, 4},
        ClipCase{"OffRight", 640, 0, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0},
        ClipCase{"FarOffRight", 700, 0, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0},
        ClipCase{"OffLeft", -32, 0, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0},
        ClipCase{"FarOffLeft", -40, 0, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0},
        ClipCase{"OffTop", 0, -32, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0},
        ClipCase{"OffBottom", 0, 480, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0},
        ClipCase{"ZeroWidth", 10, 10, 5, 0, 5, 32, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ClipCase>& row) { return std::string(row.param.name); });

TEST_F(DisplayTest, KeyedCopyLeavesIndexZeroAndOpaqueCopyDrawsIt)
{
    platform::Surface& src = make_pattern_slot(SURF_CHIP, 32, 32);
    src.pixels()[0] = COLOUR_KEY;
    fill_back(77);
    draw_sprite(0, 0, SURF_CHIP, 0, 0, 32, 32);
    EXPECT_EQ(back().pixel(0, 0), 77);
    EXPECT_EQ(back().pixel(1, 0), pattern(1, 0));
    draw_opaque(0, 0, SURF_CHIP, 0, 0, 32, 32);
    EXPECT_EQ(back().pixel(0, 0), COLOUR_KEY);
}

TEST_F(DisplayTest, EmptySlotsAndBadSlotNumbersDrawNothing)
{
    fill_back(9);
    draw_sprite(0, 0, SURF_BG_UPPER, 0, 0, 32, 32);
    draw_opaque(0, 0, 11, 0, 0, 32, 32);
    draw_sprite(0, 0, -1, 0, 0, 32, 32);
    draw_stretched(0, 0, SURF_BG_LOWER, 0, 0, 32, 32, 16, 16);
    make_pattern_slot(SURF_ENEMY, 32, 32);
    for (const int slot : {-1, SURFACE_SLOTS}) {
        EXPECT_EQ(draw_blended(0, 0, slot, 0, 0, 32, 32, 0), 0) << slot;
        EXPECT_EQ(draw_shifted(0, 0, slot, 0, 0, 32, 32, 0, 1), 0) << slot;
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(back().pixel(x, y), 9);
}

// A stretch needs both its slot and the scratch surface: with either locked by someone else
// nothing is drawn.
TEST_F(DisplayTest, StretchedCopyFromOrThroughALockedSurfaceDrawsNothing)
{
    make_pattern_slot(SURF_WORK, 640, 480);
    make_pattern_slot(SURF_ENEMY, 32, 32);
    for (const int locked : {SURF_ENEMY, SURF_WORK}) {
        fill_back(9);
        surfaces[locked]->set_locked(true);
        draw_stretched(0, 0, SURF_ENEMY, 0, 0, 32, 32, 32, 10);
        surfaces[locked]->set_locked(false);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 34; ++x) ASSERT_EQ(back().pixel(x, y), 9) << locked << ": " << x << "," << y;
    }
}

TEST_F(DisplayTest, StretchedCopySqueezesAndKeepsIndexZeroTransparent)
{
    // Rows of one colour each, 32 wide; row 31 is index 0.
    create_surface(SURF_ENEMY, 32, 32);
    platform::Surface& src = *surfaces[SURF_ENEMY];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) src.pixels()[y * src.pitch() + x] = y == 31 ? 0 : static_cast<uint8_t>(100 + y);
    fill_back(5);
    draw_stretched(50, 60, SURF_ENEMY, 0, 0, 32, 32, 32, 10);
    // Ten rows, top to bottom the colours of ever lower source rows.
    int previous = 0;
    for (int y = 60; y < 70; ++y) {
        const int c = back().pixel(50, y);
        if (c == 5) continue;  // a transparent row of the squeezed picture
        EXPECT_GE(c, 100);
        EXPECT_GT(c, previous);
        previous = c;
    }
    EXPECT_EQ(back().pixel(50, 59), 5);
    EXPECT_EQ(back().pixel(50, 70), 5);
    EXPECT_EQ(back().pixel(82, 65), 5);
}

// A stretched copy whose source rectangle the slot cannot give draws nothing, even though
// the scratch surface still holds the picture of the copy before it.
struct RefusedStretch {
    const char* name;
    int left, top, right, bottom;
};

void PrintTo(const RefusedStretch& c, std::ostream* os) { *os << c.name; }

class RefusedStretchedCopy : public DisplayTest, public ::testing::WithParamInterface<RefusedStretch> {};

TEST_P(RefusedStretchedCopy, DrawsNothing)
{
    make_pattern_slot(SURF_WORK, 640, 480);
    make_pattern_slot(SURF_ENEMY, 64, 64);
    fill_back(5);
    draw_stretched(0, 0, SURF_ENEMY, 0, 0, 32, 32, 32, 10);
    ASSERT_NE(back().pixel(0, 0), 5);  // the scratch corner now holds a squeezed picture

    fill_back(5);
    const RefusedStretch& c = GetParam();
    draw_stretched(100, 100, SURF_ENEMY, c.left, c.top, c.right, c.bottom, 32, 10);
    for (int y = 95; y < 115; ++y)
        for (int x = 95; x < 140; ++x) ASSERT_EQ(back().pixel(x, y), 5) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Stretch, RefusedStretchedCopy,
                         ::testing::Values(RefusedStretch{"PastTheRightEdge", 48, 0, 80, 32},
                                           RefusedStretch{"AboveTheTop", 0, -8, 32, 24},
                                           RefusedStretch{"EmptySource", 10, 10, 10, 42},
                                           RefusedStretch{"UpsideDown", 0, 32, 32, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
