// The title menu, the stage select, the ending and game over, played through the game's own
// main loop on the headless backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../graphics/test_bmp.h"
#include "../support/fresh_game.h"
#include "../support/scratch_folder.h"
#include "audio/mci.h"
#include "audio/sound.h"
#include "core/game_state.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/sound_virtual.h"
#include "platform/paths.h"
#include "shell/game_main.h"
#include "shell/options_screen.h"
#include "shell/screens.h"
#include "stage/stage_types.h"

namespace {

namespace hl = platform::headless;

std::vector<std::string> sounds_heard;
std::vector<std::string> music_commands;

void note_sound(const char* what, int32_t handle)
{
    const struct {
        const int32_t* handle;
        const char* name;
    } screen_sounds[] = {{&snd_boko, "boko"}, {&snd_yaa, "yaa"}, {&snd_hurt, "hurt"}, {&snd_bye, "bye"}, {&snd_explode, "explode"}};
    std::string name = "#" + std::to_string(handle);
    for (const auto& sound : screen_sounds)
        if (*sound.handle == handle)
            name = sound.name;
    sounds_heard.push_back(std::string(what) + " " + name);
}

void note_music(const char* command) { music_commands.emplace_back(command); }

// A mono 16-bit wave of `ms` milliseconds of a quiet tone.
std::string wave_bytes(int ms)
{
    const uint32_t rate = 22050;
    const uint32_t samples = rate * static_cast<uint32_t>(ms) / 1000;
    const uint32_t data_size = samples * 2;
    std::string out;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    out += "RIFF";
    put32(36 + data_size);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(data_size);
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>((i % 50) < 25 ? 1000 : -1000));
    return out;
}

const char* const EFFECT_FILES[] = {"jump", "st01", "st02", "st03", "st05", "coin", "levelup", "miss",
                                    "pause", "explode", "kin", "goal", "pi", "gon", "bonus", "jumper",
                                    "left", "kusai", "hurt", "yaa", "boko", "bye", "over"};

// The farewell lasts this long; the game must close only after it.
constexpr int FAREWELL_MS = 400;

class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        root_ = scratch_.path();
        std::filesystem::create_directories(root_ / "wav");
        std::filesystem::create_directories(root_ / "stg");
        for (const char* name : EFFECT_FILES)
            write(std::string("wav/") + name + ".wav", wave_bytes(std::strcmp(name, "bye") == 0 ? FAREWELL_MS : 50));
        // Thirty stage files, each with one stage whose title names the file.
        std::string list;
        for (int i = 0; i < MAX_STAGE_NAMES; ++i) {
            const std::string file = "s" + std::to_string(i) + ".dat";
            list += file + "\n";
            write("stg/" + file, "PIPOLA-STAGE-VER_1.00\r\n3\r\nT" + std::to_string(i) + " m b1 b2 5\r\n\r\n@\r\nend\r\n\r\n");
        }
        write("stagelist.dat", list);
        write_pictures();
        std::filesystem::current_path(root_);
        platform::set_program_folder(root_.string() + "/");

        // What a fresh process would hold: each test starts the game anew.
        test_support::reset_to_a_fresh_process();
        sounds_heard.clear();
        music_commands.clear();
        ASSERT_TRUE(game_startup());
        sound_call_observer = note_sound;
        mci_command_observer = note_music;
        // The start-up tables pass to the title on the first pass.
        pass_frames(2);
        ASSERT_EQ(game_state, STATE_TITLE);
        sounds_heard.clear();
        music_commands.clear();
    }

    void TearDown() override
    {
        if (running_) {
            hl::request_close();
            for (int i = 0; i < 10 && running_; ++i)
                running_ = game_main_loop_pass();
        }
        sound_call_observer = nullptr;
        mci_command_observer = nullptr;
        std::filesystem::current_path(previous_);
    }

    void write(const std::string& relative, const std::string& bytes)
    {
        std::ofstream out(root_ / relative, std::ios::binary);
        out << bytes;
    }

    // Pictures in colours of their own, so a screen shows where each one was drawn: the title
    // and game-over pictures solid, the ending picture transparent above row 200, and the
    // cursor the only non-zero part of the character sheet.
    void write_pictures()
    {
        std::filesystem::create_directories(root_ / "bmp");
        platform::PaletteEntry palette[256];
        test_bmp::distinct_palette(palette);
        test_bmp::write((root_ / "pal.bmp").string(), test_bmp::encode(1, 1, palette, {0}));
        const auto solid = [&](const char* name, int w, int h, auto colour_at) {
            std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<size_t>(y) * w + x] = colour_at(x, y);
            test_bmp::write((root_ / "bmp" / name).string(), test_bmp::encode(w, h, palette, pixels));
        };
        solid("title.bmp", 320, 320, [](int, int) { return TITLE_COLOUR; });
        solid("over.bmp", 320, 320, [](int, int) { return OVER_COLOUR; });
        solid("cong.bmp", 320, 320, [](int, int y) { return y < 200 ? uint8_t{0} : CONG_COLOUR; });
        solid("chr.bmp", 640, 384, [](int x, int y) {
            return x >= 448 && x < 480 && y >= 64 && y < 96 ? CURSOR_COLOUR : uint8_t{0};
        });
    }

    static constexpr uint8_t TITLE_COLOUR = 10;
    static constexpr uint8_t OVER_COLOUR = 11;
    static constexpr uint8_t CONG_COLOUR = 12;
    static constexpr uint8_t CURSOR_COLOUR = 13;

    // Passes 10 ms apart, so every menu frame is due.
    void pass_frames(int count)
    {
        for (int i = 0; i < count && running_; ++i) {
            hl::advance_time(10);
            sound_virtual_advance_to(platform::time_get_time());
            running_ = game_main_loop_pass();
        }
    }

    // The key goes down for one frame and comes up for the next.
    void tap(int vk)
    {
        hl::set_key(vk, true);
        pass_frames(1);
        hl::set_key(vk, false);
        pass_frames(1);
    }

    void taps(int vk, int count)
    {
        for (int i = 0; i < count; ++i)
            tap(vk);
    }

    test_support::ScratchFolder scratch_{"screens"};
    std::filesystem::path root_;
    std::filesystem::path previous_;
    bool running_ = true;
};

struct TitleWalk {
    const char* name;
    std::vector<int> keys;
    int32_t state;
    int32_t cursor_x;
    int32_t cursor_y;
    std::vector<std::string> sounds;
};
void PrintTo(const TitleWalk& row, std::ostream* os) { *os << row.name; }

class TitleMenu : public Screens, public ::testing::WithParamInterface<TitleWalk> {};

TEST_P(TitleMenu, WalksToTheExpectedChoice)
{
    const TitleWalk& walk = GetParam();
    for (int vk : walk.keys)
        tap(vk);
    EXPECT_EQ(game_state, walk.state);
    EXPECT_EQ(menu_cursor_x, walk.cursor_x);
    EXPECT_EQ(menu_cursor_y, walk.cursor_y);
    // Only the menu's own sounds: whatever the next state plays afterwards is not the menu's.
    ASSERT_GE(sounds_heard.size(), walk.sounds.size());
    EXPECT_EQ(std::vector<std::string>(sounds_heard.begin(), sounds_heard.begin() + walk.sounds.size()), walk.sounds);
    if (walk.state == STATE_TITLE) {
        EXPECT_EQ(sounds_heard.size(), walk.sounds.size());
    }
}

const std::string BOKO = "play boko";

INSTANTIATE_TEST_SUITE_P(
    Screens, TitleMenu,
    ::testing::Values(
        TitleWalk{"DownFromQuitDoesNothing", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, STATE_TITLE, 230, 290, {BOKO, BOKO, BOKO}},
        TitleWalk{"UpFromStartDoesNothing", {VK_UP}, STATE_TITLE, 230, 230, {}},
        TitleWalk{"UpFromQuitStepsBack", {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}, STATE_TITLE, 230, 270, {BOKO, BOKO, BOKO, BOKO}},
        TitleWalk{"ContinueRefusedBeforeAStart", {VK_DOWN, 'Z'}, STATE_TITLE, 230, 230, {BOKO, "play hurt"}},
        TitleWalk{"StartPlaysTheDefaultFile", {'Z'}, STATE_PLAY, 230, 230, {"play yaa"}},
        TitleWalk{"StageSelectPutsTheCursorOnTheFirstEntry", {VK_DOWN, VK_DOWN, 'Z'}, STATE_STAGE_SELECT, 200, 100, {BOKO, BOKO, "play yaa"}}),
    [](const ::testing::TestParamInfo<TitleWalk>& row) { return std::string(row.param.name); });

// A game left paused when play went back to the title starts running again from any item
// that begins play.
TEST_F(Screens, AGameBegunFromTheTitleIsNotPaused)
{
    paused = 1;
    tap('Z');
    ASSERT_EQ(game_state, STATE_PLAY);
    EXPECT_EQ(paused, 0);
}

TEST_F(Screens, ContinueAfterAStartSetsTheStageUpAgain)
{
    tap('Z');
    ASSERT_EQ(game_state, STATE_PLAY);
    game_state = STATE_TITLE;
    sounds_heard.clear();
    taps(VK_DOWN, 1);
    tap('Z');
    EXPECT_EQ(game_state, STATE_PLAY);
    ASSERT_GE(sounds_heard.size(), 2u);
    EXPECT_EQ(sounds_heard[0], BOKO);
    EXPECT_EQ(sounds_heard[1], "play yaa");
}

TEST_F(Screens, QuitClosesTheGameOnlyAfterTheFarewell)
{
    taps(VK_DOWN, 3);
    tap('Z');
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(menu_cursor_y, 290);
    // The farewell plays for FAREWELL_MS; the window stays open meanwhile, and the cursor no
    // longer moves.
    pass_frames(FAREWELL_MS / 10 - 10);
    EXPECT_TRUE(running_);
    tap(VK_UP);
    EXPECT_EQ(menu_cursor_y, 290);
    pass_frames(20);
    EXPECT_FALSE(running_);
}

TEST_F(Screens, ConfirmDuringTheFarewellStartsItAgain)
{
    taps(VK_DOWN, 3);
    tap('Z');
    pass_frames(FAREWELL_MS / 20);
    sounds_heard.clear();
    tap('Z');
    EXPECT_EQ(sounds_heard, std::vector<std::string>{"play bye"});
    // The game waits for the second farewell, not the first.
    pass_frames(FAREWELL_MS / 10 - 10);
    EXPECT_TRUE(running_);
    pass_frames(20);
    EXPECT_FALSE(running_);
}

TEST_F(Screens, StageSelectLoadsWithoutDrawing)
{
    taps(VK_DOWN, 2);
    tap('Z');
    tap(VK_DOWN);
    ASSERT_EQ(game_state, STATE_STAGE_SELECT);
    const uint32_t stamp = last_frame_time;
    const std::vector<uint8_t> before = hl::screen().pixels;
    hl::set_key('Z', true);
    hl::advance_time(10);
    running_ = game_main_loop_pass();
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_STREQ(stages[0].title, "T1");
    EXPECT_EQ(last_frame_time, stamp);
    EXPECT_EQ(hl::screen().pixels, before);
}

TEST_F(Screens, StageSelectStopsAtTheLastEntryAndLoadsIt)
{
    taps(VK_DOWN, 2);
    tap('Z');
    ASSERT_EQ(game_state, STATE_STAGE_SELECT);
    sounds_heard.clear();
    // One more tap than there are steps, each way: a step is heard, a refused one is not.
    const std::vector<std::string> steps(MAX_STAGE_NAMES - 1, BOKO);
    taps(VK_DOWN, MAX_STAGE_NAMES);
    EXPECT_EQ(menu_cursor_y, 390);
    EXPECT_EQ(sounds_heard, steps);
    sounds_heard.clear();
    taps(VK_UP, MAX_STAGE_NAMES);
    EXPECT_EQ(menu_cursor_y, 100);
    EXPECT_EQ(sounds_heard, steps);
    taps(VK_DOWN, MAX_STAGE_NAMES);
    tap('Z');
    EXPECT_EQ(game_state, STATE_PLAY);
    EXPECT_STREQ(stages[0].title, "T29");
    EXPECT_EQ(current_stage, 0);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(menu_cursor_y, 230);
}

TEST_F(Screens, StageSelectConfirmWinsOverEscapeOnTheSamePass)
{
    taps(VK_DOWN, 2);
    tap('Z');
    ASSERT_EQ(game_state, STATE_STAGE_SELECT);
    hl::set_key(VK_ESCAPE, true);
    hl::set_key('Z', true);
    pass_frames(1);
    EXPECT_EQ(game_state, STATE_PLAY);
    // Escape moved the cursor to the title's start item first: entry (230 - 100) / 10.
    EXPECT_STREQ(stages[0].title, "T13");
}

TEST_F(Screens, StageSelectEscapeReturnsToTheTitle)
{
    taps(VK_DOWN, 2);
    tap('Z');
    tap(VK_ESCAPE);
    EXPECT_EQ(game_state, STATE_TITLE);
    EXPECT_EQ(menu_cursor_x, 230);
    EXPECT_EQ(menu_cursor_y, 230);
}

class LeavingAPicture : public Screens, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LeavingAPicture, ReturnsToTheTitleWithItsMusic)
{
    game_state = GetParam();
    pass_frames(3);
    EXPECT_EQ(game_state, GetParam());
    tap('Z');
    EXPECT_EQ(game_state, STATE_TITLE);
    bool title_song_opened = false;
    for (const std::string& command : music_commands)
        title_song_opened |= command.rfind("open ", 0) == 0 && command.find("bgm\\pp01.mid") != std::string::npos;
    EXPECT_TRUE(title_song_opened);
}

INSTANTIATE_TEST_SUITE_P(Screens, LeavingAPicture, ::testing::Values(STATE_ENDING, STATE_GAME_OVER));

TEST_F(Screens, ConfirmHeldFromGameOverDoesNotChooseStart)
{
    game_state = STATE_GAME_OVER;
    pass_frames(2);
    hl::set_key('Z', true);
    pass_frames(10);
    EXPECT_EQ(game_state, STATE_TITLE);
    hl::set_key('Z', false);
    pass_frames(1);
    EXPECT_EQ(game_state, STATE_TITLE);
}

TEST_F(Screens, AfterTheEndingContinueIsRefusedUntilStart)
{
    tap('Z');
    ASSERT_EQ(game_state, STATE_PLAY);
    // The stage list's end clears the flag on the way to the ending.
    game_started = 0;
    game_state = STATE_ENDING;
    pass_frames(2);
    tap('Z');
    ASSERT_EQ(game_state, STATE_TITLE);
    sounds_heard.clear();
    tap(VK_DOWN);
    tap('Z');
    EXPECT_EQ(game_state, STATE_TITLE);
    EXPECT_EQ(sounds_heard.back(), "play hurt");
}

// Where the pixels of one colour lie on the screen last presented.
struct Box {
    int left = 640, top = 480, right = 0, bottom = 0;  // right and bottom exclusive
    int count = 0;
};

Box box_of(uint8_t colour, int x0 = 0, int y0 = 0, int x1 = 640, int y1 = 480)
{
    const hl::Screen screen = hl::screen();
    Box box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (screen.pixels[static_cast<size_t>(y) * 640 + x] == colour) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
                ++box.count;
            }
    return box;
}

constexpr uint8_t WHITE = 1;  // the test palette's white and blue
constexpr uint8_t BLUE = 2;

TEST_F(Screens, TitleShowsItsPictureInTheMiddleAndTheCursorOnTheItem)
{
    // The first title frame still shows the loading notice beside the picture: the notice was
    // presented without clearing. From the second frame on the back buffer starts clear.
    EXPECT_GT(box_of(WHITE, 0, 0, 160, 80).count, 0);
    pass_frames(1);
    const Box title = box_of(TITLE_COLOUR);
    EXPECT_EQ(title.left, 160);
    EXPECT_EQ(title.top, 80);
    EXPECT_EQ(title.right, 480);
    EXPECT_EQ(title.bottom, 400);
    EXPECT_EQ(title.count + box_of(CURSOR_COLOUR).count, 320 * 320);  // nothing else on it
    EXPECT_EQ(box_of(0).count, 640 * 480 - 320 * 320);
    for (const int item_y : {230, 250}) {
        const Box cursor = box_of(CURSOR_COLOUR);
        EXPECT_EQ(cursor.left, 230);
        EXPECT_EQ(cursor.top, item_y);
        EXPECT_EQ(cursor.count, 32 * 32);
        tap(VK_DOWN);
    }
}

TEST_F(Screens, StageSelectListsTheNamesInBlueBesideTheCursor)
{
    taps(VK_DOWN, 2);
    tap('Z');
    ASSERT_EQ(game_state, STATE_STAGE_SELECT);
    taps(VK_DOWN, 3);
    const Box cursor = box_of(CURSOR_COLOUR);
    EXPECT_EQ(cursor.left, 200);
    EXPECT_EQ(cursor.top, 130);
    // No picture: only the list and the cursor stand on index 0.
    const Box text = box_of(BLUE);
    EXPECT_EQ(box_of(0).count + text.count + cursor.count, 640 * 480);
    EXPECT_GE(text.left, 240);
    EXPECT_GE(text.top, 115);
    EXPECT_LE(text.bottom, 380);  // the rest of the thirty lines are cut off by the box
    EXPECT_GT(text.bottom, 370);
    // Line i holds entry i: the fourth line, level with the cursor, is as wide as "s3.dat".
    const Box first_line = box_of(BLUE, 240, 115, 640, 125);
    const Box fourth_line = box_of(BLUE, 240, 145, 640, 155);
    EXPECT_EQ(fourth_line.right - fourth_line.left, first_line.right - first_line.left);
    EXPECT_GT(fourth_line.count, 0);
}

TEST_F(Screens, EndingTextIsWhiteWithABlueFringeOverTheKeyedPicture)
{
    std::strcpy(ending_text, "THE END");
    game_state = STATE_ENDING;
    pass_frames(3);
    // The picture is keyed: its upper part, index 0, leaves the text's background black.
    const Box picture = box_of(CONG_COLOUR);
    EXPECT_EQ(picture.left, 160);
    EXPECT_EQ(picture.top, 280);
    EXPECT_EQ(picture.right, 480);
    EXPECT_EQ(picture.bottom, 400);
    const Box white = box_of(WHITE);
    const Box blue = box_of(BLUE);
    ASSERT_GT(white.count, 0);
    EXPECT_GE(white.top, 80);
    EXPECT_LE(white.bottom, 260);
    // Centred on the 640-wide screen. The blue copies sit a pixel apart and the white one
    // lands on one of them (centring rounds down), so the fringe shows on one side only.
    EXPECT_NEAR((white.left + white.right) / 2, 320, 2);
    ASSERT_GT(blue.count, 0);
    EXPECT_GE(blue.left, white.left - 1);
    EXPECT_LE(blue.right, white.right + 1);
    EXPECT_TRUE(blue.left == white.left - 1 || blue.right == white.right + 1);
    EXPECT_EQ(box_of(0).count + white.count + blue.count + picture.count, 640 * 480);
}

// The fringe is the white text's own shape a pixel aside: the blue passes stand on the white
// one's row, one under it and the other a pixel to its right (the game's font draws every
// character an even number of pixels wide, and the centring rounds down).
struct FringeCase {
    const char* name;
    const char* text;
    int side;  // 1: the blue shows right of the white
};
void PrintTo(const FringeCase& row, std::ostream* os) { *os << row.name; }

class EndingFringe : public Screens, public ::testing::WithParamInterface<FringeCase> {};

TEST_P(EndingFringe, IsTheWhiteTextOnePixelAside)
{
    const FringeCase& c = GetParam();
    std::strcpy(ending_text, c.text);
    game_state = STATE_ENDING;
    pass_frames(3);
    const hl::Screen screen = hl::screen();
    const auto at = [&](int x, int y) { return screen.pixels[std::size_t(y) * screen.width + x]; };
    int blue = 0;
    int wrong = 0;
    int first_wrong = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 1; x < 639; ++x) {
            const bool fringe = at(x, y) != WHITE && at(x - c.side, y) == WHITE;
            blue += at(x, y) == BLUE;
            if ((at(x, y) == BLUE) == fringe) continue;
            if (first_wrong < 0) first_wrong = y * 640 + x;
            ++wrong;
        }
    EXPECT_GT(blue, 0);
    EXPECT_EQ(wrong, 0) << "first at (" << first_wrong % 640 << ", " << first_wrong / 640 << ")";
}

INSTANTIATE_TEST_SUITE_P(Widths, EndingFringe,
                         ::testing::Values(FringeCase{"THE_END", "THE END", 1}, FringeCase{"one_letter", "A", 1},
                                           FringeCase{"two_lines", "GOOD\nBYE", 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// The options screen shows the title picture's sky, its rows 16 to 103, at the top.
TEST_F(Screens, OptionsShowTheTitlesSkyAtTheTop)
{
    tap(VK_F1);
    const Box sky = box_of(TITLE_COLOUR);
    EXPECT_EQ(sky.left, 160);
    EXPECT_EQ(sky.top, 0);
    EXPECT_EQ(sky.right, 480);
    EXPECT_EQ(sky.bottom, 88);
}

// The cursor stands left of the chosen row, the rows 14 pixels apart from the first at 110.
TEST_F(Screens, OptionsCursorStandsBesideTheChosenRow)
{
    tap(VK_F1);
    ASSERT_EQ(game_state, STATE_OPTIONS);
    for (const int row : {0, 1, 2, OPTIONS_ROW_COUNT - 1}) {
        while (options_row() < row) tap(VK_DOWN);
        ASSERT_EQ(options_row(), row);
        const Box cursor = box_of(CURSOR_COLOUR);
        EXPECT_EQ(cursor.left, 112) << row;
        EXPECT_EQ(cursor.top, 100 + 14 * row) << row;
        EXPECT_EQ(cursor.count, 32 * 32) << row;
        // Each frame is drawn on a cleared screen: the corners stay colour 0.
        const hl::Screen screen = hl::screen();
        for (const std::size_t corner : {std::size_t{0}, std::size_t{639}, std::size_t{479 * 640}, std::size_t{479 * 640 + 639}})
            EXPECT_EQ(screen.pixels[corner], 0) << row;
    }
}

TEST_F(Screens, GameOverShowsItsPictureInTheMiddle)
{
    game_state = STATE_GAME_OVER;
    pass_frames(3);
    const Box over = box_of(OVER_COLOUR);
    EXPECT_EQ(over.left, 160);
    EXPECT_EQ(over.top, 80);
    EXPECT_EQ(over.count, 320 * 320);
    EXPECT_EQ(box_of(0).count, 640 * 480 - 320 * 320);
}

// The list text keeps one line per entry whatever the names' lengths.
class StageListText : public ::testing::Test {
protected:
    void SetUp() override { std::memset(stage_names, 0, sizeof stage_names); }
    std::vector<std::string> lines(const char* text)
    {
        std::vector<std::string> out;
        std::string line;
        for (const char* p = text; *p; ++p) {
            if (*p == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += *p;
            }
        }
        return out;
    }
};

TEST_F(StageListText, ShortNamesStandWhole)
{
    std::strcpy(stage_names[0], "def.dat");
    std::strcpy(stage_names[3], "hard.dat");
    char text[256];
    build_stage_list_text(text, sizeof text);
    const auto got = lines(text);
    ASSERT_EQ(got.size(), 30u);
    EXPECT_EQ(got[0], "def.dat");
    EXPECT_EQ(got[1], "");
    EXPECT_EQ(got[3], "hard.dat");
}

// A buffer must hold the thirty line ends and the closing zero: one smaller is left empty.
TEST_F(StageListText, ABufferTooSmallForTheLineEndsIsLeftEmpty)
{
    std::strcpy(stage_names[0], "def.dat");
    char text[64];
    std::memset(text, 'x', sizeof text);
    build_stage_list_text(text, MAX_STAGE_NAMES);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[MAX_STAGE_NAMES], 'x') << "nothing written past the buffer";

    build_stage_list_text(text, MAX_STAGE_NAMES + 1);
    EXPECT_EQ(std::string(text), std::string(MAX_STAGE_NAMES, '\n'));
}

TEST_F(StageListText, LongNamesAreShortenedToFitTheBuffer)
{
    for (int i = 0; i < MAX_STAGE_NAMES; ++i)
        std::memset(stage_names[i], 'a' + i % 26, STAGE_NAME_MAX);
    std::strcpy(stage_names[5], "s.dat");
    char text[256];
    build_stage_list_text(text, sizeof text);
    EXPECT_LE(std::strlen(text), 255u);
    const auto got = lines(text);
    ASSERT_EQ(got.size(), 30u);
    EXPECT_EQ(got[5], "s.dat");
    EXPECT_EQ(got[0].size(), got[29].size());
    EXPECT_GT(got[0].size(), 0u);
}

TEST_F(StageListText, ALoneLeadByteCannotSwallowTheLineEnd)
{
    // A lead byte at a name's end would pair with the newline after it and join two lines.
    std::strcpy(stage_names[0], "bad\x82");
    std::strcpy(stage_names[1], "next.dat");
    char text[256];
    build_stage_list_text(text, sizeof text);
    const auto got = lines(text);
    ASSERT_EQ(got.size(), 30u);
    EXPECT_EQ(got[0], "bad");
    EXPECT_EQ(got[1], "next.dat");
}

TEST_F(StageListText, NeverSplitsADoubleByteCharacter)
{
    // Every name is 100 double-byte characters (Shift-JIS "あ" is 82 A0).
    for (int i = 0; i < MAX_STAGE_NAMES; ++i)
        for (int c = 0; c < 100; ++c) {
            stage_names[i][2 * c] = static_cast<char>(0x82);
            stage_names[i][2 * c + 1] = static_cast<char>(0xA0);
        }
    char text[256];
    build_stage_list_text(text, sizeof text);
    for (const auto& line : lines(text))
        EXPECT_EQ(line.size() % 2, 0u);
}

}  // namespace
