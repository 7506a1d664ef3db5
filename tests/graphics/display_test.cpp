// Presenting, the slots, picture loading and the video-memory report.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "../support/case_names.h"
#include "../support/scratch_folder.h"
#include "core/game_state.h"
#include "core/report.h"
#include "core/window_handle.h"
#include "display_fixture.h"
#include "graphics/back_buffer_lock.h"
#include "platform/bmp.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

namespace {

platform::headless::Screen shown() { return platform::headless::screen(); }

// A fresh process has no window to post to and has counted no pass. (Each test runs in a
// process of its own under CTest, and this one comes first in the program.)
TEST(ProcessStart, HasNoWindowAndNoPassCounted)
{
    EXPECT_EQ(hwnd_main, WindowHandle{0});
    EXPECT_EQ(fps_count, 0);
    EXPECT_EQ(game_state, STATE_INIT);
}

TEST_F(DisplayTest, PresentWithoutClearKeepsTheBackBufferAndWithClearFillsIt)
{
    fill_back(12);
    present(0, 0);
    EXPECT_EQ(shown().pixels[100 * SCREEN_W + 100], 12);
    EXPECT_EQ(back().pixel(100, 100), 12);
    present(1, 33);
    EXPECT_EQ(shown().pixels[100 * SCREEN_W + 100], 12);
    EXPECT_EQ(back().pixel(100, 100), 33);
    present(2, 44);  // only 1 clears
    EXPECT_EQ(back().pixel(100, 100), 33);
}

TEST_F(DisplayTest, PageFlippingLeavesThePreviousFrameInTheBackBuffer)
{
    page_flip_mode = 1;
    fill_back(20);
    present(0, 0);
    fill_back(21);
    present(0, 0);
    EXPECT_EQ(shown().pixels[0], 21);
    EXPECT_EQ(back().pixel(0, 0), 20);
}

TEST_F(DisplayTest, CreateSurfaceReplacesTheSlotsSurface)
{
    create_surface(SURF_BG_UPPER, 320, 240);
    ASSERT_NE(surfaces[SURF_BG_UPPER], nullptr);
    create_surface(SURF_BG_UPPER, 16, 8);
    ASSERT_NE(surfaces[SURF_BG_UPPER], nullptr);
    EXPECT_EQ(surfaces[SURF_BG_UPPER]->width(), 16);
    EXPECT_EQ(surfaces[SURF_BG_UPPER]->height(), 8);
    EXPECT_TRUE(surfaces[SURF_BG_UPPER]->has_colour_key());
    EXPECT_EQ(surfaces[SURF_BG_UPPER]->colour_key_low(), COLOUR_KEY);
    EXPECT_EQ(surfaces[SURF_BG_UPPER]->colour_key_high(), COLOUR_KEY);
}

// The game's fixed pictures fill their slots whole: each slot is as large as its picture file.
struct FixedPicture {
    const char* name;
    int slot;
    const char* file;
};
void PrintTo(const FixedPicture& row, std::ostream* os) { *os << row.name; }

class FixedPictures : public DisplayTest, public ::testing::WithParamInterface<FixedPicture> {};

TEST_P(FixedPictures, FillTheirSlotsWhole)
{
    const FixedPicture& c = GetParam();
    const test_support::WorkingFolder working(PIPOLA_GAME_DIR);
    load_fixed_bitmaps();
    platform::Image image;
    ASSERT_TRUE(platform::bmp_load_file(std::string(PIPOLA_GAME_DIR) + "/bmp/" + c.file, image)) << c.file;
    ASSERT_NE(surfaces[c.slot], nullptr);
    EXPECT_EQ(surfaces[c.slot]->width(), image.width);
    EXPECT_EQ(surfaces[c.slot]->height(), image.height);
}

INSTANTIATE_TEST_SUITE_P(GameFolder, FixedPictures,
                         ::testing::Values(FixedPicture{"characters", SURF_CHR, "chr.bmp"},
                                           FixedPicture{"beam", SURF_BEAM, "beam.bmp"},
                                           FixedPicture{"map_tiles", SURF_CHIP, "chip.bmp"},
                                           FixedPicture{"explosion", SURF_EXPLODE, "explode.bmp"},
                                           FixedPicture{"enemies", SURF_ENEMY, "enemy.bmp"},
                                           FixedPicture{"title", SURF_TITLE, "title.bmp"},
                                           FixedPicture{"game_over", SURF_OVER, "over.bmp"},
                                           FixedPicture{"ending", SURF_CONG, "cong.bmp"}),
                         test_support::RowName());

// Without a display there is no back buffer to lock.
TEST(BackBufferLock, FailsWithoutADisplay)
{
    platform::headless::reset();
    EXPECT_EQ(lock_back_buffer(), 0);
    EXPECT_EQ(back_pixels, nullptr);
}

class PictureFiles : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        std::filesystem::create_directory(scratch_ / "BMP");
    }
    test_support::ScratchFolder scratch_{"display"};
    test_support::WorkingFolder working_{scratch_.path()};
    const std::string folder = scratch_.string();
};

TEST_F(PictureFiles, KeepsIndicesOnTheGamePaletteAndCutsToTheSlotSize)
{
    std::vector<uint8_t> pixels(40 * 30);
    for (int i = 0; i < 40 * 30; ++i) pixels[i] = static_cast<uint8_t>(i % 256);
    // Written in other letter cases than asked for: names resolve case-insensitively.
    ASSERT_TRUE(test_bmp::write(folder + "/BMP/Pic.BMP", test_bmp::encode(40, 30, palette_entries, pixels)));
    EXPECT_EQ(load_bitmap(SURF_CHIP, "bmp\\pic.bmp", 32, 20), 1);
    const platform::Surface& s = *surfaces[SURF_CHIP];
    EXPECT_EQ(s.width(), 32);
    EXPECT_EQ(s.height(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(s.pixel(x, y), pixels[y * 40 + x]) << x << ", " << y;
    EXPECT_TRUE(s.has_colour_key());
}

TEST_F(PictureFiles, BadFilesLeaveAnUnsetSurfaceOfTheAskedSizeAndReturn0)
{
    std::vector<uint8_t> pixels(8 * 8, 5);
    std::vector<uint8_t> good = test_bmp::encode(8, 8, palette_entries, pixels);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 1100);
    std::vector<uint8_t> absurd = good;
    absurd[18] = 0xFF, absurd[19] = 0xFF, absurd[20] = 0xFF, absurd[21] = 0x7F;  // width 2^31 - 1
    std::vector<uint8_t> bad_depth = good;
    bad_depth[28] = 7;
    ASSERT_TRUE(test_bmp::write(folder + "/BMP/truncated.bmp", truncated));
    ASSERT_TRUE(test_bmp::write(folder + "/BMP/absurd.bmp", absurd));
    ASSERT_TRUE(test_bmp::write(folder + "/BMP/depth.bmp", bad_depth));
    for (const char* file : {"bmp\\missing.bmp", "bmp\\truncated.bmp", "bmp\\absurd.bmp", "bmp\\depth.bmp"}) {
        EXPECT_EQ(load_bitmap(SURF_BG_LOWER, file, 320, 240), 0) << file;
        ASSERT_NE(surfaces[SURF_BG_LOWER], nullptr) << file;
        EXPECT_EQ(surfaces[SURF_BG_LOWER]->width(), 320) << file;
        EXPECT_EQ(surfaces[SURF_BG_LOWER]->height(), 240) << file;
    }
}

TEST_F(PictureFiles, SwitchingBackRestoresSurfacesAndClearsTheBackBuffer)
{
    fill_back(50);
    make_pattern_slot(SURF_TITLE, 32, 32);
    surfaces[SURF_TITLE]->mark_lost();
    back().mark_lost();
    platform::display_primary()->mark_lost();
    restore_surfaces();
    EXPECT_FALSE(surfaces[SURF_TITLE]->is_lost());
    EXPECT_FALSE(back().is_lost());
    EXPECT_EQ(back().pixel(10, 10), 0);
}

// The report, with each nine-character figure turned into "#".
std::vector<std::string> report_lines_of(std::FILE* file)
{
    std::rewind(file);
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::vector<std::string> lines;
    const std::string text = platform::cp932_to_utf8(bytes);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(std::regex_replace(text.substr(start, end - start), std::regex("[ 0-9]{6}\\.[0-9]{2}"), "#"));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

TEST(Report, LinesFollowTheDisplaysLife)
{
    platform::headless::reset();
    for (platform::Surface*& slot : surfaces) slot = nullptr;
    report_file = std::tmpfile();
    ASSERT_NE(report_file, nullptr);
    ASSERT_EQ(init_display(1, SCREEN_W, SCREEN_H), 1);
    create_surface(SURF_CHR, 640, 384);
    create_surface(SURF_CONG, 320, 320);
    release_display();
    const std::vector<std::string> expected = {
        "総VRAM容量   # KB",
        "VRAM空き容量 # KB プライマリサーフェス",
        "VRAM空き容量 # KB バックサーフェス",
        "VRAM空き容量 # KB バッファスプライトサーフェス",
        "VRAM空き容量   # KB スプライト番号  0",
        "VRAM空き容量   # KB スプライト番号  9",
        "VRAM空き容量   # KB スプライト解放",
        "VRAM空き容量   # KB スプライト解放",
        "VRAM空き容量   # KB スプライト解放",
        "全解放後VRAM空き容量   # KB",
    };
    EXPECT_EQ(report_lines_of(report_file), expected);
    std::fclose(report_file);
    report_file = nullptr;
}

// Nothing is written while no report is open; an open report ends its lines in CR LF and
// takes no more lines once it is closed.
TEST(Report, WritesOnlyWhileOpenWithCrLfLineEnds)
{
    const test_support::ScratchFolder scratch("report");
    const test_support::WorkingFolder working(scratch.path());
    report_file = nullptr;
    report_printf("%d\n", 1);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));

    report_open();
    ASSERT_NE(report_file, nullptr);
    report_printf("%s\n%d\n", "a", 2);
    report_close();
    EXPECT_EQ(report_file, nullptr);
    report_printf("late\n");

    std::ifstream in(scratch / "report.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "a\r\n2\r\n");
}

// A clean close says nothing; the report is created with the usual permissions.
TEST(Report, ACleanCloseIsSilentAndTheFileIsReadableByAll)
{
    const test_support::ScratchFolder scratch("report");
    const test_support::WorkingFolder working(scratch.path());
    const mode_t old_mask = umask(022);
    report_open();
    umask(old_mask);
    ASSERT_NE(report_file, nullptr);
    report_printf("a\n");
    testing::internal::CaptureStderr();
    report_close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct stat info {};
    ASSERT_EQ(stat((scratch / "report.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A close that cannot write what is still buffered says so.
TEST(Report, AFailedCloseSaysSo)
{
    report_file = std::fopen("/dev/full", "wb");
    ASSERT_NE(report_file, nullptr);
    std::fputs("left in the buffer\r\n", report_file);
    testing::internal::CaptureStderr();
    report_close();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report_file, nullptr);
    EXPECT_NE(said.find("report.txt: No space left on device"), std::string::npos) << said;
}

// A line longer than the line buffer is cut to what fits, without its terminating zero.
TEST(Report, ALongLineIsCutToTheBuffer)
{
    report_file = std::tmpfile();
    ASSERT_NE(report_file, nullptr);
    report_printf("%s", std::string(600, 'x').c_str());
    std::rewind(report_file);
    std::string bytes;
    for (int c; (c = std::fgetc(report_file)) != EOF;) bytes += static_cast<char>(c);
    EXPECT_EQ(bytes, std::string(511, 'x'));
    std::fclose(report_file);
    report_file = nullptr;
}

// A write that fails (a full disk) stops the report and, for a game writing into the
// user's folder, says why.
TEST(Report, AFailedWriteStopsTheReportAndSaysWhy)
{
    const test_support::ScratchFolder scratch("report_user");
    platform::set_user_folder(scratch.path().string());
    report_file = std::fopen("/dev/full", "wb");
    ASSERT_NE(report_file, nullptr);
    testing::internal::CaptureStderr();
    report_printf("a\n");
    const std::string said = testing::internal::GetCapturedStderr();
    platform::set_user_folder("");
    EXPECT_EQ(report_file, nullptr);
    EXPECT_NE(said.find("report.txt: No space left on device"), std::string::npos) << said;
}

}  // namespace
