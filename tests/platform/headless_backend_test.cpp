#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless/headless_control.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace {

std::vector<platform::Message> seen;

std::intptr_t record(std::uint32_t code, std::uintptr_t w, std::intptr_t l)
{
    seen.push_back({code, w, l});
    return 0;
}

class HeadlessBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::headless::reset();
        seen.clear();
    }
    void TearDown() override { platform::headless::reset(); }

    // Takes everything queued, as the game's message pump does.
    std::vector<std::uint32_t> pump()
    {
        std::vector<std::uint32_t> codes;
        platform::Message m;
        while (platform::peek_message(m, true)) codes.push_back(m.code);
        return codes;
    }
};

TEST_F(HeadlessBackend, WindowIsCreatedActiveAndHeldKeysShowAtOnce)
{
    platform::headless::set_key(platform::VK_F10, true);  // held before the window exists
    ASSERT_TRUE(platform::window_create("Pipolaria", 640, 480, record));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, platform::WM_CREATE);
    EXPECT_EQ(seen[1].code, platform::WM_ACTIVATEAPP);
    EXPECT_EQ(seen[1].wparam, 1u);
    EXPECT_LT(platform::get_key_state(platform::VK_F10), 0);
    EXPECT_TRUE(pump().empty());  // no key message for a key that was down before
    platform::headless::set_key('X', true);
    platform::headless::set_key('X', false);
    EXPECT_EQ(pump(), (std::vector<std::uint32_t>{platform::WM_KEYDOWN, platform::WM_KEYUP}));
    platform::window_destroy();
    EXPECT_EQ(seen.back().code, platform::WM_DESTROY);
}

TEST_F(HeadlessBackend, SwitchingAwayLosesTheSurfacesUntilRestored)
{
    platform::window_create("Pipolaria", 640, 480, record);
    ASSERT_TRUE(platform::display_create());
    ASSERT_TRUE(platform::display_set_mode(640, 480, 8));
    ASSERT_TRUE(platform::display_create_primary());
    platform::Surface* slot = platform::display_create_surface(32, 32);
    ASSERT_NE(slot, nullptr);
    platform::headless::set_active(false);
    EXPECT_TRUE(slot->is_lost());
    EXPECT_TRUE(platform::display_primary_is_lost());
    EXPECT_FALSE(platform::display_flip());
    platform::headless::set_active(true);
    EXPECT_EQ(pump(), (std::vector<std::uint32_t>{platform::WM_ACTIVATEAPP, platform::WM_ACTIVATEAPP}));
    EXPECT_TRUE(platform::display_restore_primary());
    EXPECT_TRUE(slot->restore());
    EXPECT_TRUE(platform::display_flip());
}

TEST_F(HeadlessBackend, ShotKeepsTheLastPictureAfterTheDisplayIsReleased)
{
    platform::window_create("Pipolaria", 640, 480, record);
    platform::display_create();
    platform::display_set_mode(640, 480, 8);
    platform::display_create_primary();
    platform::fill_rect(*platform::display_back_buffer(), nullptr, 42);
    platform::display_flip();
    platform::display_release_primary();
    platform::display_release();
    const auto screen = platform::headless::screen();
    ASSERT_EQ(screen.pixels.size(), 640u * 480u);
    EXPECT_EQ(screen.pixels[1234], 42);
}

TEST_F(HeadlessBackend, NearestColourFollowsEveryPaletteChange)
{
    platform::window_create("Pipolaria", 640, 480, record);
    platform::display_create();
    platform::display_set_mode(640, 480, 8);
    platform::PaletteEntry entries[256] = {};
    for (int i = 0; i < 256; ++i) entries[i] = {static_cast<std::uint8_t>(i), 0, 0, 0};
    platform::display_create_palette(entries);
    EXPECT_EQ(platform::display_nearest_index(200, 0, 0), 200);
    EXPECT_EQ(platform::display_nearest_index(200, 0, 0), 200);  // asked again: the same
    // Entry 7 becomes that very colour: the next answer must see it, not the one before.
    const platform::PaletteEntry red{200, 0, 0, 0};
    const platform::PaletteEntry dark{0, 0, 0, 0};
    platform::display_set_palette(7, 1, &red);
    platform::display_set_palette(200, 1, &dark);
    EXPECT_EQ(platform::display_nearest_index(200, 0, 0), 7);
}

TEST_F(HeadlessBackend, SleepAdvancesTheVirtualClockAtOnce)
{
    EXPECT_EQ(platform::time_get_time(), platform::headless::CLOCK_START);
    platform::sleep_ms(250);
    EXPECT_EQ(platform::time_get_time(), platform::headless::CLOCK_START + 250);
}

std::vector<std::uint32_t> rests_played;
void play_rest(std::uint32_t due) { rests_played.push_back(due); }

// The harness's clock moves only by script: the loop's rests are nothing there, unless a test
// plays them; a reset stops that.
TEST_F(HeadlessBackend, RestsAreNothingUnlessATestPlaysThem)
{
    namespace hl = platform::headless;
    EXPECT_FALSE(platform::idle_rest_available());
    platform::wait_for_message_until(hl::CLOCK_START + 500);
    EXPECT_EQ(platform::time_get_time(), hl::CLOCK_START);
    rests_played.clear();
    hl::play_rests(play_rest);
    EXPECT_TRUE(platform::idle_rest_available());
    platform::wait_for_message_until(hl::CLOCK_START + 9);
    EXPECT_EQ(rests_played, std::vector<std::uint32_t>{hl::CLOCK_START + 9});
    hl::reset();
    EXPECT_FALSE(platform::idle_rest_available());
    platform::wait_for_message_until(hl::CLOCK_START + 9);
    EXPECT_EQ(rests_played.size(), 1u);
}

TEST_F(HeadlessBackend, MessagesPostedFromAnotherThreadArriveAndQuitEndsGet)
{
    platform::window_create("Pipolaria", 640, 480, record);
    std::thread music([] { platform::post_message(platform::MM_MCINOTIFY, 1, 7); });
    music.join();
    platform::post_quit_message(0);
    platform::Message m;
    ASSERT_TRUE(platform::get_message(m));
    EXPECT_EQ(m.code, platform::MM_MCINOTIFY);
    EXPECT_EQ(m.wparam, 1u);
    EXPECT_FALSE(platform::get_message(m));
    EXPECT_EQ(m.code, platform::WM_QUIT);
}

}  // namespace
