// The game's run in one process on the headless backend: start-up, the loop's pass count,
// switching away and back, and closing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/game_state.h"
#include "core/random.h"
#include "core/report.h"
#include "game_folder.h"
#include "graphics/display.h"
#include "input/key_state.h"
#include "input/virtual_keys.h"
#include "platform/display.h"
#include "platform/headless/headless_control.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "shell/game_main.h"

namespace {

constexpr int32_t NO_STATE = 99;  // a state without a handler: passes run nothing

class GameRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::reset();
        page_flip_mode = 0;
        game_state = NO_STATE;
        folder.enter();
    }
    void TearDown() override
    {
        if (platform::window_exists()) close_game();
        folder.leave();
    }
    // Asks the window to close and runs the pass that takes the quit message.
    bool close_game()
    {
        platform::headless::request_close();
        return game_main_loop_pass();
    }
    bool pass(uint32_t step_ms = 1)
    {
        const bool running = game_main_loop_pass();
        platform::headless::advance_time(step_ms);
        return running;
    }

    GameFolder folder;
};

TEST_F(GameRun, WithoutADisplayStartUpShowsTheMessageAndFails)
{
    platform::headless::set_display_available(false);
    EXPECT_EQ(game_main(), 0);
    ASSERT_EQ(platform::headless::message_boxes().size(), 1u);
    EXPECT_EQ(platform::headless::message_boxes()[0], "error: Can't create DirectDraw Object");
    EXPECT_FALSE(platform::window_exists());
    report_close();
}

TEST_F(GameRun, StartUpShowsTheLoadingNoticeInTheUpperLeftQuarter)
{
    platform::headless::set_calendar_seconds(777);
    ASSERT_TRUE(game_startup());
    EXPECT_EQ(random_state, 777u) << "seeded on window creation";
    const platform::headless::Screen screen = platform::headless::screen();
    int white = 0;
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) {
            const uint8_t p = screen.pixels[y * SCREEN_W + x];
            if (p == 1) {
                ++white;
                ASSERT_LT(x, 320);
                ASSERT_LT(y, 240);
            } else {
                ASSERT_EQ(p, 0) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_EQ(screen.palette[1], (platform::PaletteEntry{255, 255, 255, 0})) << "the palette comes from pal.bmp";
    EXPECT_NE(surfaces[SURF_CHR], nullptr);
    EXPECT_EQ(surfaces[SURF_BG_UPPER], nullptr) << "the stage backgrounds wait for the first stage";
}

TEST_F(GameRun, KeysHeldThroughStartUpAreMarkedHeld)
{
    key_held[int{'Q'}] = 0;
    ASSERT_TRUE(game_startup());
    EXPECT_EQ(key_held[int{'Q'}], 1);
    EXPECT_EQ(key_state('Q', JOY_NONE), 20);
}

TEST_F(GameRun, F10HeldAtStartUpSelectsPageFlipping)
{
    platform::keyboard_set(VK_F10, true);
    ASSERT_TRUE(game_startup());
    EXPECT_EQ(page_flip_mode, 1);
    platform::keyboard_set(VK_F10, false);
    close_game();

    platform::headless::reset();
    page_flip_mode = 0;
    ASSERT_TRUE(game_startup());
    platform::headless::set_key(VK_F10, true);
    pass();
    EXPECT_EQ(page_flip_mode, 0) << "F10 pressed later changes nothing";
}

TEST_F(GameRun, FpsCountsPassesPerSecondOfWallTime)
{
    ASSERT_TRUE(game_startup());
    fps_count = -1;
    EXPECT_TRUE(game_main_loop_pass());  // takes no time: the first window stays open
    EXPECT_EQ(fps_count, -1);
    platform::headless::advance_time(1);
    EXPECT_TRUE(game_main_loop_pass());  // the first pass that takes time closes it
    EXPECT_EQ(fps_count, 2);
    for (int i = 0; i < 1000; ++i) pass(1);
    EXPECT_EQ(fps_count, 1000);
    for (int i = 0; i < 500; ++i) pass(4);  // a whole second of 4 ms passes since the last window
    EXPECT_NEAR(fps_count, 250, 1) << "the window closes once it is below 0, which may take one pass more";
}

TEST_F(GameRun, CloseEndsTheLoopOnTheSamePassAndReleasesEverything)
{
    ASSERT_TRUE(game_startup());
    ASSERT_TRUE(pass());
    ASSERT_NE(report_file, nullptr);
    game_state = STATE_INIT;  // would run a handler on any further pass
    platform::headless::request_close();
    game_state = NO_STATE;
    EXPECT_FALSE(game_main_loop_pass());
    EXPECT_FALSE(platform::window_exists());
    EXPECT_FALSE(platform::display_exists());
    EXPECT_EQ(report_file, nullptr);
    for (const platform::Surface* slot : surfaces) EXPECT_EQ(slot, nullptr);
    game_state = STATE_INIT;
    EXPECT_FALSE(game_main_loop_pass()) << "no pass runs after the quit message";
    EXPECT_EQ(game_state, STATE_INIT);
    game_state = NO_STATE;
}

TEST_F(GameRun, SwitchingBackReloadsTheFixedPicturesButNotTheStageBackgrounds)
{
    ASSERT_TRUE(game_startup());
    create_surface(SURF_BG_UPPER, 320, 240);
    surfaces[SURF_BG_UPPER]->pixels()[0] = 9;
    const uint8_t sheet_pixel = surfaces[SURF_CHR]->pixel(5, 0);
    ASSERT_EQ(sheet_pixel, 5);

    platform::headless::set_active(false);
    ASSERT_TRUE(pass());
    EXPECT_TRUE(surfaces[SURF_CHR]->is_lost()) << "switching away does nothing of its own";

    platform::headless::set_active(true);
    ASSERT_TRUE(pass());
    EXPECT_FALSE(surfaces[SURF_CHR]->is_lost());
    EXPECT_EQ(surfaces[SURF_CHR]->pixel(5, 0), sheet_pixel);
    EXPECT_FALSE(surfaces[SURF_BG_UPPER]->is_lost());
    EXPECT_EQ(surfaces[SURF_BG_UPPER]->pixel(0, 0), 0) << "restored, its picture comes with the next stage";
}

TEST_F(GameRun, ReportIsWrittenFromStartUpToShutdown)
{
    ASSERT_TRUE(game_startup());
    close_game();
    std::FILE* file = std::fopen((folder.path + "/report.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    int lines = 0;
    for (int c; (c = std::fgetc(file)) != EOF;) lines += c == '\n';
    std::fclose(file);
    // Four display lines, one per slot created (work surface excepted: it has its own line),
    // one per slot released, and the last line.
    EXPECT_EQ(lines, 4 + 8 + 9 + 1);
}

TEST_F(GameRun, ARunWithoutAReportFileIsNormal)
{
    // A folder in the file's place: the report cannot be created.
    ASSERT_EQ(std::system(("mkdir " + folder.path + "/report.txt").c_str()), 0);
    ASSERT_TRUE(game_startup());
    EXPECT_EQ(report_file, nullptr);
    EXPECT_TRUE(pass());
    EXPECT_FALSE(close_game());
    EXPECT_FALSE(platform::window_exists());
}

// What stands at the report's name when the game starts. Anything but a regular file (or no
// file) means no report: a symbolic link is not followed, a FIFO or a folder is not written.
enum class AtReportName { link_to_a_file,
                          dangling_link,
                          fifo_being_read,
                          folder };

struct ReportCase {
    const char* name;
    AtReportName what;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ReportName : public GameRun, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportName, GivesNoReportAndLeavesEverythingElseAlone)
{
    const std::string report = folder.path + "/report.txt";
    const std::string outside = folder.path + "/outside.txt";
    int reader = -1;
    switch (GetParam().what) {
    case AtReportName::link_to_a_file:
        std::ofstream(outside) << "precious";
        ASSERT_EQ(symlink(outside.c_str(), report.c_str()), 0);
        break;
    case AtReportName::dangling_link: ASSERT_EQ(symlink(outside.c_str(), report.c_str()), 0); break;
    case AtReportName::fifo_being_read:
        ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
        reader = open(report.c_str(), O_RDONLY | O_NONBLOCK);  // so that opening it to write cannot wait
        ASSERT_GE(reader, 0);
        break;
    case AtReportName::folder: ASSERT_EQ(mkdir(report.c_str(), 0755), 0); break;
    }
    ASSERT_TRUE(game_startup());
    EXPECT_EQ(report_file, nullptr);
    EXPECT_TRUE(pass());
    EXPECT_FALSE(close_game());
    if (reader >= 0) close(reader);
    switch (GetParam().what) {
    case AtReportName::link_to_a_file: {
        std::ifstream in(outside);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "precious");
        break;
    }
    case AtReportName::dangling_link: EXPECT_FALSE(std::ifstream(outside).good()) << "nothing is created there"; break;
    default: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportName,
                         ::testing::Values(ReportCase{"LinkToAFile", AtReportName::link_to_a_file},
                                           ReportCase{"DanglingLink", AtReportName::dangling_link},
                                           ReportCase{"FifoBeingRead", AtReportName::fifo_being_read},
                                           ReportCase{"Folder", AtReportName::folder}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
