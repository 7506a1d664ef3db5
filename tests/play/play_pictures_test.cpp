// What the play screen copies out of the sprite sheets: each picture on the screen must be,
// pixel for pixel, the sheet's rectangle the art places it in. The sheets here hold a pattern
// in which a pixel one column or one row away has another colour, so a rectangle moved by a
// single pixel, or taken from another row of frames, shows.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "../support/case_names.h"
#include "graphics/display.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "play_world.h"
#include "stage/stage_types.h"

namespace play_test {
namespace {

constexpr uint8_t BLANK = 0;  // the screen before a drawing; no sheet pixel has it

uint8_t pattern(int x, int y) { return uint8_t(1 + (x + 7 * y) % 251); }

void patterned_sheet(int slot, int w, int h)
{
    create_surface(slot, w, h);
    platform::Surface* s = surfaces[slot];
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s->pixels()[y * s->pitch() + x] = pattern(x, y);
}

uint8_t screen(int x, int y) { return back_buffer()->pixel(x, y); }
bool on_screen(int x, int y) { return 0 <= x && x < SCREEN_W && 0 <= y && y < SCREEN_H; }

// The first pixel of the w x h rectangle at screen (x, y) that is not the sheet's pixel of the
// rectangle at (sx, sy), or "" when all are. The part off the screen is not looked at.
std::string differs(int x, int y, int sx, int sy, int w, int h)
{
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            if (!on_screen(x + dx, y + dy)) continue;
            const uint8_t want = pattern(sx + dx, sy + dy);
            const uint8_t got = screen(x + dx, y + dy);
            if (got == want) continue;
            std::ostringstream out;
            out << "screen (" << x + dx << ", " << y + dy << ") holds " << int(got) << ", sheet (" << sx + dx << ", "
                << sy + dy << ") " << int(want);
            return out.str();
        }
    return "";
}

bool blank(int x, int y, int w, int h)
{
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            if (on_screen(x + dx, y + dy) && screen(x + dx, y + dy) != BLANK) return false;
    return true;
}

class PlayPictures : public PlayWorld {
protected:
    void SetUp() override
    {
        PlayWorld::SetUp();
        patterned_sheet(SURF_CHR, 640, 384);
        patterned_sheet(SURF_ENEMY, 480, 480);
        stage_timer = 10;  // past the stage title
        player().y = 300;
        redraw();
    }
    void TearDown() override
    {
        create_surface(SURF_CHR, 0, 0);
        create_surface(SURF_ENEMY, 0, 0);
        cur_player = 0;
        PlayWorld::TearDown();
    }
    void redraw()
    {
        platform::fill_rect(*back_buffer(), nullptr, BLANK);
        draw_play_screen();
    }
};

// Each character has four rows of 32 x 64 frames: its body facing left, then facing right,
// the second character's 128 pixels below the first's.
struct CharacterCase {
    const char* name;
    int32_t character, facing;
    int row_top;
};
void PrintTo(const CharacterCase& row, std::ostream* os) { *os << row.name; }

class CharacterPicture : public PlayPictures, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterPicture, ComesFromItsOwnRowOfTheSheet)
{
    const CharacterCase& c = GetParam();
    cur_player = c.character;
    player().y = 300;
    player().facing = c.facing;
    player().anim = 2;  // running
    player().frame = 1;
    redraw();
    EXPECT_EQ(differs(PLAYER_SCREEN_X, 300, player_anims[2].src_x + 32, c.row_top, 32, 64), "");
    EXPECT_TRUE(blank(PLAYER_SCREEN_X + 32, 300, 1, 64));
    EXPECT_TRUE(blank(PLAYER_SCREEN_X, 364, 32, 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, CharacterPicture,
                         ::testing::Values(CharacterCase{"first_facing_left", 0, 0, 0},
                                           CharacterCase{"first_facing_right", 0, 1, 64},
                                           CharacterCase{"second_facing_left", 1, 0, 128},
                                           CharacterCase{"second_facing_right", 1, 1, 192}),
                         test_support::RowName());

// The status display's frames: the gauges' box at the top left, the box behind the score and
// the time, and the face of the character in play.
struct FrameCase {
    const char* name;
    int32_t character;
    int x, y, sx, sy, w, h;
};
void PrintTo(const FrameCase& row, std::ostream* os) { *os << row.name; }

class StatusFrame : public PlayPictures, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(StatusFrame, IsTheSheetsRectangleAndNoMore)
{
    const FrameCase& c = GetParam();
    cur_player = c.character;
    player().hp = 0;  // no gauge lines over the box
    player().energy = 0;
    redraw();
    EXPECT_EQ(differs(c.x, c.y, c.sx, c.sy, c.w, c.h), "");
    EXPECT_TRUE(blank(c.x - 1, c.y, 1, c.h)) << "left of it";
    EXPECT_TRUE(blank(c.x, c.y + c.h, c.w, 1)) << "below it";
}

INSTANTIATE_TEST_SUITE_P(Frames, StatusFrame,
                         ::testing::Values(FrameCase{"gauges_box", 0, 5, 5, 256, 288, 32, 96},
                                           FrameCase{"score_box", 0, 440, 5, 256, 256, 31, 24},
                                           FrameCase{"first_face", 0, 580, 5, 288, 320, 32, 32},
                                           FrameCase{"second_face", 1, 580, 5, 288, 352, 32, 32}),
                         test_support::RowName());

TEST_F(PlayPictures, ScoreBoxEndsBeforeTheDigits)
{
    EXPECT_TRUE(blank(471, 5, 9, 24));
}

// One 10 x 1 line per point, stacked upward from Y 90: the hit points' at X 8 from the sheet's
// row 289, the shot energy's at X 24 from row 288; above them the box shows.
struct GaugeCase {
    const char* name;
    int32_t hp, energy;
};
void PrintTo(const GaugeCase& row, std::ostream* os) { *os << row.name; }

class Gauges : public PlayPictures, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(Gauges, StackOneLinePerPoint)
{
    const GaugeCase& c = GetParam();
    player().hp = c.hp;
    player().energy = c.energy;
    redraw();
    for (int i = 0; i < c.hp; ++i) EXPECT_EQ(differs(8, 90 - i, 288, 289, 10, 1), "") << "hit point " << i;
    for (int i = 0; i < c.energy; ++i) EXPECT_EQ(differs(24, 90 - i, 288, 288, 10, 1), "") << "energy point " << i;
    // The box's own pixels just above each gauge, and beside the lines.
    EXPECT_EQ(differs(8, 90 - c.hp, 256 + 3, 288 + 85 - c.hp, 10, 1), "");
    EXPECT_EQ(differs(24, 90 - c.energy, 256 + 19, 288 + 85 - c.energy, 10, 1), "");
    EXPECT_EQ(differs(18, 90 - c.hp + 1, 256 + 13, 288 + 86 - c.hp, 1, c.hp), "");
}

INSTANTIATE_TEST_SUITE_P(Points, Gauges,
                         ::testing::Values(GaugeCase{"none", 0, 0}, GaugeCase{"one_each", 1, 1},
                                           GaugeCase{"unlike", 5, 2}, GaugeCase{"full", PLAYER_MAX_HP, PLAYER_MAX_HP}),
                         test_support::RowName());

// The figures as digit frames: score (five) and time (three) from the 7 x 11 strip at (288,
// 256), one every 8 pixels from X 480 on rows 5 and 18; lives (two) from the 7 x 32 strip at
// (320, 320) at X 612. Out-of-range figures are shown kept in range.
struct FigureCase {
    const char* name;
    int32_t score, timer, lives;
    const char* score_digits;
    const char* time_digits;
    const char* lives_digits;
};
void PrintTo(const FigureCase& row, std::ostream* os) { *os << row.name; }

class Figures : public PlayPictures, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(Figures, AreTheDigitStripsFrames)
{
    const FigureCase& c = GetParam();
    score = c.score;
    stage_timer = c.timer;
    player().lives = c.lives;
    player().y = 1000;  // off the screen, away from the stage title's band
    redraw();
    for (int i = 0; i < 5; ++i) {
        const int d = c.score_digits[i] - '0';
        EXPECT_EQ(differs(480 + 8 * i, 5, 288 + 7 * d, 256, 7, 11), "") << "score digit " << i;
        EXPECT_TRUE(blank(487 + 8 * i, 5, 1, 11)) << "between score digits " << i;
    }
    for (int i = 0; i < 3; ++i) {
        const int d = c.time_digits[i] - '0';
        EXPECT_EQ(differs(480 + 8 * i, 18, 288 + 7 * d, 256, 7, 11), "") << "time digit " << i;
        EXPECT_TRUE(blank(487 + 8 * i, 18, 1, 11)) << "after time digit " << i;
        EXPECT_TRUE(blank(480 + 8 * i, 29, 7, 1)) << "below time digit " << i;
    }
    for (int i = 0; i < 2; ++i) {
        const int d = c.lives_digits[i] - '0';
        EXPECT_EQ(differs(612 + 8 * i, 5, 320 + 7 * d, 320, 7, 32), "") << "lives digit " << i;
        EXPECT_TRUE(blank(619 + 8 * i, 5, 1, 32)) << "after lives digit " << i;
        EXPECT_TRUE(blank(612 + 8 * i, 37, 7, 1)) << "below lives digit " << i;
    }
    EXPECT_TRUE(blank(480, 16, 40, 2)) << "between the score and the time";
    EXPECT_TRUE(blank(520, 5, 60, 24)) << "right of the score";
}

INSTANTIATE_TEST_SUITE_P(
    Values, Figures,
    ::testing::Values(FigureCase{"zeros", 0, 0, 0, "00000", "000", "00"},
                      FigureCase{"every_digit", 12345, 678, 9, "12345", "678", "09"},
                      FigureCase{"highest_shown", EXTRA_LIFE_SCORE, 999, 99, "30000", "999", "99"},
                      FigureCase{"kept_in_range", -5, 1000, 100, "00000", "999", "99"},
                      FigureCase{"timer_below_zero", 7, -1, 1, "00007", "000", "01"}),
    test_support::RowName());

// An enemy's frame comes from its kind's strip: frame n is n widths right of the first, the
// facing-right row lies one height below the facing-left one. An enemy partly off an edge
// shows its part on the screen.
struct EnemyCase {
    const char* name;
    int32_t facing, frame;
    int screen_x, screen_y;
};
void PrintTo(const EnemyCase& row, std::ostream* os) { *os << row.name; }

class EnemyPicture : public PlayPictures, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyPicture, ComesFromItsKindsStrip)
{
    const EnemyCase& c = GetParam();
    enemy_kinds[2] = {40, 32, 96, 32, 1, 8};
    scroll_x = -200;
    scroll_y = 100;
    player().y = 2000;  // off the screen
    EnemyRecord& e = enemies[current_stage][0];
    std::memset(&e, 0, sizeof e);
    e.kind = e.home_kind = 2;
    e.x = e.home_x = c.screen_x - scroll_x;
    e.y = e.home_y = c.screen_y + scroll_y;
    e.hp = e.home_hp = 10;
    e.facing = c.facing;
    e.frame = c.frame;
    redraw();
    const int visible_x = c.screen_x < 0 ? 0 : c.screen_x;
    const int visible_y = c.screen_y < 0 ? 0 : c.screen_y;
    ASSERT_FALSE(blank(visible_x, visible_y, 1, 1)) << "drawn";
    EXPECT_EQ(differs(c.screen_x, c.screen_y, 40 + 32 * c.frame, 96 + 32 * c.facing, 32, 32), "");
    EXPECT_TRUE(blank(c.screen_x + 32, c.screen_y, 1, 32));
    EXPECT_TRUE(blank(c.screen_x, c.screen_y + 32, 32, 1));
}

INSTANTIATE_TEST_SUITE_P(Frames, EnemyPicture,
                         ::testing::Values(EnemyCase{"left_first_frame", 0, 0, 100, 150},
                                           EnemyCase{"right_second_frame", 1, 1, 100, 150},
                                           EnemyCase{"partly_off_the_left", 1, 0, -31, 150},
                                           EnemyCase{"partly_off_the_right", 0, 1, 639, 150},
                                           EnemyCase{"partly_off_the_top", 1, 1, 300, -31},
                                           EnemyCase{"partly_off_the_bottom", 0, 0, 300, 479}),
                         test_support::RowName());

}  // namespace
}  // namespace play_test
