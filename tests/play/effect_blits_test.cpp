// The blended and shifted copies on the headless display's back buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/colour_tables.h"
#include "graphics/display.h"
#include "graphics/effect_blits.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "play_world.h"

namespace {

constexpr int SLOT = SURF_ENEMY;

// Runs on the display of the play tests' started game.
class EffectBlits : public play_test::PlayWorld {
protected:
    void SetUp() override
    {
        PlayWorld::SetUp();
        std::memcpy(saved_blend, blend_table, sizeof saved_blend);
        back = back_buffer();
        ASSERT_NE(back, nullptr);
        create_surface(SLOT, 16, 8);
        source = surfaces[SLOT];
        ASSERT_NE(source, nullptr);
        // The picture: row r, column c holds 10 * r + c, with index 0 at (0, 0) and (3, 2).
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 16; ++c) source->pixels()[r * source->pitch() + c] = uint8_t(10 * r + c);
        source->pixels()[2 * source->pitch() + 3] = 0;
        source->pixels()[5] = 210;
        fill_back(7);
        // A blend table whose entries tell which pair was looked up: [under][over] = under + over.
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) blend_table[a][b] = uint8_t(a + b);
    }
    void TearDown() override
    {
        if (surfaces[SLOT] == nullptr) surfaces[SLOT] = source;  // put back for the next test
        std::memcpy(blend_table, saved_blend, sizeof saved_blend);
        PlayWorld::TearDown();
    }

    // The screen with every copy asked for so far drawn.
    uint8_t screen(int x, int y) const { return back_buffer()->pixel(x, y); }
    void fill_back(uint8_t index)
    {
        platform::fill_rect(*back_buffer(), nullptr, index);
    }
    bool nothing_locked() const { return !back->is_locked() && !source->is_locked(); }

    platform::Surface* back = nullptr;
    platform::Surface* source = nullptr;
    uint8_t saved_blend[256][256];
};

TEST_F(EffectBlits, ShiftedAddsToEveryIndexAndKeepsTheKeyedPixels)
{
    ASSERT_EQ(draw_shifted(100, 50, SLOT, 0, 0, 16, 8, 0, 50), 1);
    EXPECT_EQ(screen(100, 50), 7);  // index 0 under the key: the screen stays
    EXPECT_EQ(screen(103, 52), 7);
    EXPECT_EQ(screen(105, 50), 4);  // 210 + 50 wraps to 4
    EXPECT_EQ(screen(101, 50), 51);
    EXPECT_EQ(screen(115, 57), 135);  // 85 + 50, the last pixel
    EXPECT_EQ(screen(116, 57), 7);  // right of the rectangle
    EXPECT_TRUE(nothing_locked());

    // Without a key every pixel is drawn; a shift above 255 counts modulo 256.
    ASSERT_EQ(draw_shifted(200, 50, SLOT, 0, 0, 16, 8, -1, 256 + 50), 1);
    EXPECT_EQ(screen(200, 50), 50);
    EXPECT_EQ(screen(205, 50), 4);
}

TEST_F(EffectBlits, BlendedLooksUpUnderAndOverAndKeepsTheKeyedPixels)
{
    ASSERT_EQ(draw_blended(10, 20, SLOT, 2, 1, 10, 4, 0), 1);
    EXPECT_EQ(screen(10, 20), 7 + 12);  // source (2, 1) = 12 over 7
    EXPECT_EQ(screen(11, 21), 7);  // source (3, 2) is index 0
    EXPECT_EQ(screen(17, 22), 7 + 39);  // source (9, 3)
    EXPECT_EQ(screen(18, 20), 7);  // right of the rectangle
    EXPECT_EQ(screen(10, 23), 7);  // below it
    EXPECT_TRUE(nothing_locked());

    // With the real rule a pixel blended with itself stays as it was.
    for (int a = 0; a < 256; ++a) blend_table[a][a] = uint8_t(a);
    fill_back(12);
    ASSERT_EQ(draw_blended(0, 0, SLOT, 2, 1, 3, 2, 0), 1);
    EXPECT_EQ(screen(0, 0), 12);
}

struct ClipCase {
    const char* name;
    int x, y;
    int drawn;  // the result
    int first_x, first_y;  // where source (4, 1) lands, or -1
};
void PrintTo(const ClipCase& row, std::ostream* os) { *os << row.name; }

class EffectBlitsClipping : public EffectBlits, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(EffectBlitsClipping, ShiftedAndBlendedClipAlike)
{
    const ClipCase& c = GetParam();
    for (int blended = 0; blended < 2; ++blended) {
        fill_back(7);
        // Source rectangle (4, 1)-(12, 6): 8 x 5, all non-zero.
        const int result = blended ? draw_blended(c.x, c.y, SLOT, 4, 1, 12, 6, 0)
                                   : draw_shifted(c.x, c.y, SLOT, 4, 1, 12, 6, 0, 1);
        EXPECT_EQ(result, c.drawn) << c.name << (blended ? " blended" : " shifted");
        EXPECT_TRUE(nothing_locked()) << c.name;
        if (c.first_x >= 0) {
            EXPECT_EQ(screen(c.first_x, c.first_y), blended ? 7 + 14 : 15) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EffectBlitsClipping,
    ::testing::Values(ClipCase{"inside", 300, 200, 1, 300, 200},
                      ClipCase{"cut left", -3, 200, 1, -1, -1},
                      ClipCase{"ends at the right edge", 632, 200, 1, 632, 200},
                      ClipCase{"cut right", 636, 475, 1, 636, 475},
                      ClipCase{"just off left", -8, 200, 1, -1, -1},
                      ClipCase{"just off top", 300, -5, 1, -1, -1},
                      ClipCase{"off left", -20, 200, 0, -1, -1},
                      ClipCase{"off right", 700, 200, 0, -1, -1},
                      ClipCase{"off top", 300, -30, 0, -1, -1},
                      ClipCase{"off bottom", 300, 500, 0, -1, -1}),
    [](const auto& row) {
        std::string name = row.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(EffectBlits, CutOnTheLeftStartsInsideTheSource)
{
    ASSERT_EQ(draw_shifted(-3, 0, SLOT, 4, 1, 12, 6, 0, 0), 1);
    EXPECT_EQ(screen(0, 0), 17);  // source (7, 1)
    ASSERT_EQ(draw_blended(-3, 10, SLOT, 4, 1, 12, 6, 0), 1);
    EXPECT_EQ(screen(0, 10), 7 + 17);
}

TEST_F(EffectBlits, FailedSlotLockLeavesTheBackBufferUnlocked)
{
    source->set_locked(true);  // someone else holds it
    EXPECT_EQ(draw_shifted(0, 0, SLOT, 0, 0, 16, 8, 0, 50), 0);
    EXPECT_EQ(draw_blended(0, 0, SLOT, 0, 0, 16, 8, 0), 0);
    EXPECT_FALSE(back->is_locked());
    source->set_locked(false);

    back->set_locked(true);  // the back buffer cannot be locked: the slot is not touched
    EXPECT_EQ(draw_shifted(0, 0, SLOT, 0, 0, 16, 8, 0, 50), 0);
    EXPECT_EQ(draw_blended(0, 0, SLOT, 0, 0, 16, 8, 0), 0);
    EXPECT_FALSE(source->is_locked());
    back->set_locked(false);

    surfaces[SLOT] = nullptr;  // an empty slot
    EXPECT_EQ(draw_shifted(0, 0, SLOT, 0, 0, 16, 8, 0, 50), 0);
    EXPECT_EQ(draw_blended(0, 0, SLOT, 0, 0, 16, 8, 0), 0);
    EXPECT_FALSE(back->is_locked());
    EXPECT_EQ(screen(1, 0), 7);
}

TEST_F(EffectBlits, RectangleBeyondThePictureIsRefused)
{
    EXPECT_EQ(draw_shifted(0, 0, SLOT, 8, 0, 24, 8, 0, 50), 0);
    EXPECT_EQ(draw_blended(0, 0, SLOT, 0, 4, 16, 12, 0), 0);
    EXPECT_TRUE(nothing_locked());
    EXPECT_EQ(screen(1, 0), 7);
}

// The play screen draws the hurt character through the blended copy: what lies beneath shows
// through for the whole hurt time.
TEST_F(EffectBlits, HurtPlayerIsDrawnSeeThrough)
{
    create_surface(SURF_CHR, 640, 384);
    platform::Surface* chr = surfaces[SURF_CHR];
    ASSERT_NE(chr, nullptr);
    stage_timer = 10;  // past the stage title
    PlayerRecord& p = players[cur_player];
    p.y = 300 + scroll_y;
    const int x = p.x + 16, y = 300 + 40;  // inside the body

    // Each pass starts from the same screen, whether or not background pictures are loaded.
    const auto pass = [&] {
        fill_back(7);
        draw_play_screen();
    };
    platform::fill_rect(*chr, nullptr, 0);
    pass();
    const uint8_t under = screen(x, y);  // the character left out: what lies beneath

    platform::fill_rect(*chr, nullptr, 20);
    p.hurt = 0;
    pass();
    EXPECT_EQ(screen(x, y), 20);
    p.hurt = 1;
    pass();
    EXPECT_EQ(screen(x, y), uint8_t(under + 20)) << "blend_table[under][over] in this fixture";
    EXPECT_TRUE(nothing_locked());

    p.hurt = 0;
    p.hurt_time = 0;
    create_surface(SURF_CHR, 0, 0);
}

}  // namespace
