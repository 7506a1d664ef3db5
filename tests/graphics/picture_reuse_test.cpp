// A picture drawn exactly like the one before it is not drawn again. Each row plays a few
// pictures twice, once with the reuse and once with every picture drawn in full: the screens
// shown must be the same byte for byte, and the reuse must happen exactly where it may.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "graphics/back_buffer_lock.h"
#include "graphics/blit.h"
#include "graphics/colour_tables.h"
#include "graphics/deferred_drawing.h"
#include "graphics/effect_blits.h"
#include "graphics/text.h"
#include "platform/display_core.h"

namespace {

class PictureReuse;

struct ReuseCase {
    const char* name;
    bool flips;  // page flips instead of copies
    int pictures;
    // Draws picture `n` (and anything between pictures), then presents it.
    std::function<void(PictureReuse&, int n)> picture;
    uint64_t reused;  // pictures not drawn again
};
void PrintTo(const ReuseCase& row, std::ostream* os) { *os << row.name; }

class PictureReuse : public DisplayTest, public ::testing::WithParamInterface<ReuseCase> {
protected:
    // The same pictures and tables at the start of each play.
    void prepare()
    {
        make_pattern_slot(SURF_BG_UPPER, 320, 240);
        make_pattern_slot(SURF_CHR, 64, 64);
        surfaces[SURF_CHR]->pixels()[0] = 0;  // a see-through corner
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) blend_table[a][b] = static_cast<uint8_t>((a + b) / 2 + 1);
    }
    void TearDown() override
    {
        drawing_allow_reuse(true);
        DisplayTest::TearDown();
    }

public:
    // The four copies of the background that cover the screen.
    void background()
    {
        for (int i = 0; i < 4; ++i) draw_opaque(320 * (i % 2), 240 * (i / 2), SURF_BG_UPPER, 0, 0, 320, 240);
    }
    void sprites()
    {
        draw_sprite(100, 100, SURF_CHR, 0, 0, 64, 64);
        draw_blended(300, 200, SURF_CHR, 0, 0, 32, 32, 0);
        draw_shifted(400, 10, SURF_CHR, 0, 0, 16, 16, 0, 3);
        draw_stretched(500, 300, SURF_CHR, 0, 0, 16, 16, 48, 24);
    }
    void text(const char* what)
    {
        text_begin(12);
        text_colours(COLOUR_WHITE, COLOUR_NAVY, 0);
        text_out(8, 450, what);
        text_box(0, 200, 640, 240, "Stage 1", ALIGN_CENTRE);
        text_end();
    }

    // Lines of text at the foot of the screen, `bytes` long in all.
    void long_text(int bytes)
    {
        text_begin(12);
        text_colours(COLOUR_WHITE, COLOUR_NAVY, 0);
        for (int y = 0; bytes > 0; y += 12, bytes -= 1024) text_out(0, 300 + y % 160, std::string(std::min(bytes, 1024), 'W').c_str());
        text_end();
    }

    // The screens shown after each picture, and how many pictures were reused.
    std::vector<std::vector<uint8_t>> play(const ReuseCase& row, bool reuse)
    {
        prepare();
        drawing_allow_reuse(reuse);
        page_flip_mode = row.flips ? 1 : 0;
        fill_back(9);
        present(0, 0);
        const uint64_t before = drawing_counts().reused;
        std::vector<std::vector<uint8_t>> shown;
        for (int n = 0; n < row.pictures; ++n) {
            row.picture(*this, n);
            const platform::Surface& primary = *platform::display_primary();
            shown.emplace_back(primary.pixels(), primary.pixels() + primary.pitch() * primary.height());
        }
        reused = drawing_counts().reused - before;
        return shown;
    }
    uint64_t reused = 0;
};

TEST_P(PictureReuse, ShowsWhatFullDrawingShows)
{
    const ReuseCase& row = GetParam();
    const auto full = play(row, false);
    EXPECT_EQ(reused, 0u);
    const auto reusing = play(row, true);
    EXPECT_EQ(reused, row.reused);
    ASSERT_EQ(full.size(), reusing.size());
    for (size_t i = 0; i < full.size(); ++i) EXPECT_TRUE(full[i] == reusing[i]) << "picture " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureReuse,
    ::testing::Values(
        ReuseCase{"covering picture repeated", false, 4,
                  [](PictureReuse& draw, int) { draw.background(); draw.sprites(); draw.text("FPS:60"); present(0, 0); }, 3},
        // Blending onto what the last picture left mixes again each time.
        ReuseCase{"picture that leaves pixels as they were", false, 4,
                  [](PictureReuse& draw, int) { draw.sprites(); present(0, 0); }, 0},
        ReuseCase{"text that changes", false, 4,
                  [](PictureReuse& draw, int n) {
                      draw.background();
                      draw.text(n < 2 ? "FPS:60" : "FPS:59");
                      present(0, 0);
                  },
                  2},
        ReuseCase{"source picture changed between", false, 4,
                  [](PictureReuse& draw, int n) {
                      if (n == 2) platform::fill_rect(*surfaces[SURF_CHR], nullptr, 77);
                      draw.background();
                      draw.sprites();
                      present(0, 0);
                  },
                  2},
        ReuseCase{"blend table reloaded between", false, 3,
                  [](PictureReuse& draw, int n) {
                      if (n == 2) {
                          ++colour_tables_generation;
                          blend_table[9][9] = 200;
                      }
                      draw.background();
                      draw.sprites();
                      present(0, 0);
                  },
                  1},
        ReuseCase{"pixels written by hand", false, 4,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      if (lock_back_buffer()) {
                          draw_line(0, 0, 640, 480, 3);
                          unlock_back_buffer();
                      }
                      draw.sprites();
                      present(0, 0);
                  },
                  0},
        ReuseCase{"back buffer read and written between", false, 4,
                  [](PictureReuse& draw, int n) {
                      draw.background();
                      if (n == 2) platform::fill_rect(*back_buffer(), nullptr, 4);
                      present(0, 0);
                  },
                  1},
        ReuseCase{"back buffer written between pictures", true, 4,
                  [](PictureReuse& draw, int n) {
                      if (n == 2) platform::fill_rect(*back_buffer(), nullptr, 4);
                      draw.background();
                      present(0, 0);
                  },
                  1},
        ReuseCase{"pause overlay lines", false, 4,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      draw.sprites();
                      for (int i = 0; i < 320; ++i) draw_screen_line(2 * i, 0, 2 * i + 1, SCREEN_H, 0);
                      present(0, 0);
                  },
                  3},
        ReuseCase{"primary written between pictures with page flips", true, 5,
                  [](PictureReuse& draw, int n) {
                      if (n == 2) platform::fill_rect(*platform::display_primary(), nullptr, 6);
                      draw.background();
                      draw.sprites();
                      present(0, 0);
                  },
                  2},
        ReuseCase{"cleared at each present", false, 4,
                  [](PictureReuse& draw, int) { draw.sprites(); present(1, 5); }, 2},
        ReuseCase{"page flips", true, 5,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      draw.sprites();
                      present(0, 0);
                  },
                  3},
        // Opaque copies that leave the last column or the last row: the blend there mixes
        // again each time, so the picture may never be reused.
        ReuseCase{"opaque copies one column short", false, 4,
                  [](PictureReuse&, int) {
                      for (int i = 0; i < 4; ++i) draw_opaque(320 * (i % 2), 240 * (i / 2), SURF_BG_UPPER, 0, 0, i % 2 ? 319 : 320, 240);
                      draw_blended(639, 0, SURF_BG_UPPER, 1, 0, 2, 240, -1);
                      draw_blended(639, 240, SURF_BG_UPPER, 1, 0, 2, 240, -1);
                      present(0, 0);
                  },
                  0},
        ReuseCase{"opaque copies one row short", false, 4,
                  [](PictureReuse&, int) {
                      for (int i = 0; i < 4; ++i) draw_opaque(320 * (i % 2), 240 * (i / 2), SURF_BG_UPPER, 0, 0, 320, i / 2 ? 239 : 240);
                      draw_blended(0, 479, SURF_BG_UPPER, 0, 0, 320, 1, -1);
                      draw_blended(320, 479, SURF_BG_UPPER, 0, 0, 320, 1, -1);
                      present(0, 0);
                  },
                  0},
        // Copies 100 wide and 7 high meet the 64-pixel words of the record anywhere.
        ReuseCase{"covered by narrow copies", false, 4,
                  [](PictureReuse& draw, int) {
                      for (int y = 0; y < SCREEN_H; y += 7)
                          for (int x = 0; x < SCREEN_W; x += 100) draw_opaque(x, y, SURF_BG_UPPER, 0, 0, 100, 7);
                      draw.sprites();
                      present(0, 0);
                  },
                  3},
        // The longest picture the record keeps is reused; one step more is drawn as it comes.
        ReuseCase{"longest picture kept", false, 4,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      for (int i = 0; i < 4096 - 8; ++i) draw_opaque(i % 600, i % 400, SURF_CHR, 1, 1, 2, 2);
                      draw.sprites();
                      present(0, 0);
                  },
                  3},
        // The same for the text the record keeps beside the steps.
        ReuseCase{"longest text kept", false, 4,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      draw.long_text(16 * 1024);
                      present(0, 0);
                  },
                  3},
        ReuseCase{"one text byte too many to keep", false, 4,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      draw.long_text(16 * 1024 + 1);
                      present(0, 0);
                  },
                  0},
        ReuseCase{"one step too many to keep", false, 4,
                  [](PictureReuse& draw, int) {
                      draw.background();
                      for (int i = 0; i < 4096 - 7; ++i) draw_opaque(i % 600, i % 400, SURF_CHR, 1, 1, 2, 2);
                      draw.sprites();
                      present(0, 0);
                  },
                  0}),
    [](const auto& row) {
        std::string name = row.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A copy asked for while the back buffer is locked would fail if carried out then; it must not
// come to life when the picture is carried out after the unlock.
TEST_F(DisplayTest, StepsAskedForWhileTheBackBufferIsLockedAreDropped)
{
    make_pattern_slot(SURF_CHR, 64, 64);
    fill_back(9);
    ASSERT_EQ(lock_back_buffer(), 1);
    draw_sprite(0, 0, SURF_CHR, 0, 0, 64, 64);
    draw_opaque(100, 0, SURF_CHR, 0, 0, 64, 64);
    EXPECT_EQ(draw_blended(200, 0, SURF_CHR, 0, 0, 64, 64, 0), 0);
    EXPECT_EQ(draw_screen_line(300, 0, 300, 100, 1), 0);
    text_begin(12);
    text_out(400, 0, "FPS:60");
    text_end();
    unlock_back_buffer();
    present(0, 0);
    for (const int x : {10, 110, 210, 300, 402}) EXPECT_EQ(back().pixel(x, 10), 9) << x;
}

// Switching away loses every surface, and switching back clears them and presents. What was
// asked for before the switch had been drawn then, onto surfaces that the switch then lost:
// none of it may show on the cleared screen, whichever picture it belonged to.
struct SwitchCase {
    const char* name;
    std::function<void()> before_switch;
    std::function<void()> while_away;
};
void PrintTo(const SwitchCase& row, std::ostream* os) { *os << row.name; }

class SwitchedAway : public DisplayTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchedAway, LeavesNothingOfTheLostPicturesOnTheRestoredScreen)
{
    make_pattern_slot(SURF_CHR, 64, 64);
    fill_back(9);
    present(0, 0);
    GetParam().before_switch();
    platform::detail::display_mark_all_lost();
    GetParam().while_away();
    restore_surfaces();
    const platform::Surface& primary = *platform::display_primary();
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(primary.pixel(x, y), 0) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SwitchedAway,
    ::testing::Values(
        // Copies whose pixels do not come from the (cleared) source alone.
        SwitchCase{"steps waiting at the switch",
                   [] {
                       draw_shifted(400, 10, SURF_CHR, 0, 0, 16, 16, 0, 3);
                       draw_screen_line(0, 0, 640, 480, 7);
                       text_begin(12);
                       text_colours(COLOUR_WHITE, COLOUR_NAVY, 0);
                       text_out(8, 450, "FPS:60");
                       text_end();
                   },
                   [] {}},
        SwitchCase{"clearing asked for while away", [] {}, [] { present(1, 5); }},
        SwitchCase{"clearing asked for before the switch", [] { present(1, 5); }, [] {}}),
    [](const auto& row) {
        std::string name = row.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
