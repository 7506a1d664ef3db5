// What the play screen shows: the half-speed background rows and the pause half-tone.
#include <gtest/gtest.h>

#include <cstring>

#include "../support/case_names.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "play/play_screen.h"
#include "play/play_types.h"
#include "play_world.h"

namespace play_test {
namespace {

constexpr uint8_t UPPER = 6;
constexpr uint8_t LOWER = 7;
constexpr uint8_t MARK = 9;  // column 0 of both background pictures

void fill_background(int slot, uint8_t colour)
{
    create_surface(slot, 320, 240);
    platform::Surface* s = surfaces[slot];
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 240; ++y) {
        std::memset(s->pixels() + y * s->pitch(), colour, 320);
        s->pixels()[y * s->pitch()] = MARK;
    }
}

uint8_t pixel(int x, int y)
{
    const platform::headless::Screen screen = platform::headless::screen();
    return screen.pixels[static_cast<size_t>(y) * screen.width + x];
}

class PlayScreen : public PlayWorld {
protected:
    void SetUp() override
    {
        PlayWorld::SetUp();
        fill_background(SURF_BG_UPPER, UPPER);
        fill_background(SURF_BG_LOWER, LOWER);
        stage_timer = 10;  // past the stage title
        place('A', 0, 5000);
        player().y = 100;
        player().on_ground = 1;
    }
    void TearDown() override
    {
        create_surface(SURF_BG_UPPER, 0, 0);
        create_surface(SURF_BG_LOWER, 0, 0);
        PlayWorld::TearDown();
    }
};

struct BackgroundCase {
    int32_t scroll;
    int mark_x;  // screen X where the pictures' column 0 shows
};
void PrintTo(const BackgroundCase& row, std::ostream* os) { *os << "scroll " << row.scroll; }

class BackgroundRows : public PlayScreen, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundRows, MoveAtHalfTheMapSpeed)
{
    scroll_x = GetParam().scroll;
    pass_after(1);
    const int x = GetParam().mark_x;
    EXPECT_EQ(pixel(x, 10), MARK);
    EXPECT_EQ(pixel(x + 320, 470), MARK);
    EXPECT_EQ(pixel((x + 1) % 640, 10), UPPER);
    EXPECT_EQ(pixel((x + 1) % 640, 470), LOWER);
}

// b = -scroll_x / 2 wrapped into 0..320; column 0 shows at screen X 320 - b and 640 - b.
INSTANTIATE_TEST_SUITE_P(Scrolls, BackgroundRows,
                         ::testing::Values(BackgroundCase{0, 0}, BackgroundCase{-100, 270},
                                           BackgroundCase{100, 50}, BackgroundCase{-640, 0},
                                           BackgroundCase{-641, 0}, BackgroundCase{-1280, 0}));

TEST_F(PlayScreen, PauseDarkensAlternateColumnsWithThePhaseChangingHalfWay)
{
    key('A', true);
    pass_after(17);
    ASSERT_EQ(paused, 1);
    EXPECT_EQ(pixel(2, 120), 0);
    EXPECT_EQ(pixel(3, 120), UPPER);
    EXPECT_EQ(pixel(2, 240), 0);  // the even column is dark down to row 240 ...
    EXPECT_EQ(pixel(3, 240), LOWER);
    EXPECT_EQ(pixel(3, 241), 0);  // ... the odd one from row 241 on
    EXPECT_EQ(pixel(2, 241), LOWER);
    EXPECT_EQ(pixel(639, 479), 0);
}

// Whether anything but the background shows in the band where the stage title stands.
bool title_band_drawn()
{
    for (int y = 220; y < 260; ++y)
        for (int x = 40; x < 600; ++x)
            if (pixel(x, y) != UPPER && pixel(x, y) != LOWER && pixel(x, y) != MARK) return true;
    return false;
}

struct TitleCase {
    const char* name;
    int32_t timer;
    int32_t goal;
    bool shown;
};
void PrintTo(const TitleCase& row, std::ostream* os) { *os << row.name; }

class StageTitle : public PlayScreen, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(StageTitle, ShowsAtTheStartOfAStageOnly)
{
    const TitleCase& c = GetParam();
    std::strcpy(stages[current_stage].title, "WWWWWWWWWW");
    scroll_x = 0;
    player().x = 1000;  // the character stands away from the band
    stage_timer = c.timer;
    goal_reached = c.goal;
    paused = c.goal;
    draw_play_screen();
    EXPECT_EQ(title_band_drawn(), c.shown);
    goal_reached = 0;
    paused = 0;
}

INSTANTIATE_TEST_SUITE_P(Timers, StageTitle,
                         ::testing::Values(TitleCase{"AtTheStart", 0, 0, true}, TitleCase{"LastSecond", 4, 0, true},
                                           TitleCase{"Past", 5, 0, false},
                                           TitleCase{"GoalCountedDownToZero", 0, 1, false},
                                           TitleCase{"GoalCountingDown", 3, 1, false}),
                         test_support::RowName());

// When the drawing ends the hurt period: only while the character is hurt, the game runs and
// the character is not dying. The time it names is exact: a drawing one millisecond earlier
// leaves the character hurt, a drawing then ends the period.
struct HurtDueCase {
    const char* name;
    int32_t hurt, paused, dying;
    bool due;
};
void PrintTo(const HurtDueCase& row, std::ostream* os) { *os << row.name; }

class HurtPeriodDue : public PlayScreen, public ::testing::WithParamInterface<HurtDueCase> {};

TEST_P(HurtPeriodDue, EndsWhenTheDrawingSays)
{
    const HurtDueCase& c = GetParam();
    player().hurt = c.hurt;
    player().hurt_time = 0;
    paused = c.paused;
    player_dying = c.dying;
    draw_play_screen();  // the first drawing of a hurt character starts the period
    platform::headless::advance_time(50);
    const uint32_t due = player_drawing_ms_until_due(platform::time_get_time());
    paused = 0;
    player_dying = 0;
    if (!c.due) {
        EXPECT_EQ(due, UINT32_MAX);
        return;
    }
    ASSERT_GT(due, 1u);
    ASSERT_LT(due, 10000u);
    platform::headless::advance_time(due - 1);
    draw_play_screen();
    EXPECT_EQ(player().hurt, 1);
    platform::headless::advance_time(1);
    draw_play_screen();
    EXPECT_EQ(player().hurt, 0);
}

INSTANTIATE_TEST_SUITE_P(States, HurtPeriodDue,
                         ::testing::Values(HurtDueCase{"hurt_in_play", 1, 0, 0, true},
                                           HurtDueCase{"not_hurt", 0, 0, 0, false},
                                           HurtDueCase{"hurt_while_paused", 1, 1, 0, false},
                                           HurtDueCase{"hurt_while_dying", 1, 0, 1, false}),
                         test_support::RowName());

}  // namespace
}  // namespace play_test
