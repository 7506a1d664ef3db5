// A picture drawn exactly like the one before it is shown again without being drawn. Played
// with the same keys, a game that reuses its pictures must show the very screens, at the very
// milliseconds, of a game that draws every picture in full: the title, play with a hit and its
// see-through period, stomps, flattened and flashing enemies, shots, the pause, and the way
// back to the title. Each row plays that game with page flips or copies, and with or without
// switching away from the game and back (its surfaces lost, then restored) along the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game_session.h"
#include "graphics/deferred_drawing.h"
#include "graphics/display.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless/headless_control.h"
#include "platform/window.h"
#include "player_hands.h"

namespace {

struct ShownGame {
    std::vector<std::pair<uint32_t, uint64_t>> screens;  // each new screen, with its clock
    uint64_t drawn = 0;
    uint64_t reused = 0;
};

// The game switched away from at `away` and back to at `back`, in ms after the title. Without
// `lost` the game only hears that it is active again, its surfaces kept, as when a window
// manager hands the focus back.
struct Switch {
    uint32_t away;
    uint32_t back;
    bool lost = true;
};

struct ReuseGame {
    const char* name;
    bool flips;  // F10 held as the window is made: page flips instead of copies
    std::vector<Switch> switches;
    uint64_t drawn_one_in;  // at most one pass in this many draws its picture
};
void PrintTo(const ReuseGame& row, std::ostream* os) { *os << row.name; }

uint64_t screen_hash(const platform::Surface& screen)
{
    uint64_t h = 14695981039346656037ull;
    const size_t bytes = static_cast<size_t>(screen.pitch()) * screen.height();
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, screen.pixels() + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    return h;
}

ShownGame play(const ReuseGame& row, bool reuse)
{
    e2e::clear_world();
    drawing_allow_reuse(reuse);
    page_flip_mode = row.flips ? 1 : 0;  // what the window sets when it is made with F10 down
    const DrawingCounts before = drawing_counts();
    ShownGame run;
    {
        e2e::GameSession session;
        session.set_step(1);
        std::vector<e2e::KeyEvent> keys = e2e::player_hands();
        keys.push_back({14500, VK_ESCAPE, true});
        keys.push_back({14540, VK_ESCAPE, false});
        const uint32_t start = platform::time_get_time();
        size_t next_key = 0;
        size_t next_switch = 0;  // even: the switch away, odd: the switch back
        std::vector<uint8_t> last;
        while (platform::time_get_time() < start + 16000 && session.running()) {
            const uint32_t now = platform::time_get_time();
            for (; next_key < keys.size() && start + keys[next_key].at <= now; ++next_key)
                session.key(keys[next_key].vk, keys[next_key].down);
            for (; next_switch < 2 * row.switches.size(); ++next_switch) {
                const Switch& s = row.switches[next_switch / 2];
                const bool away = next_switch % 2 == 0;
                if (start + (away ? s.away : s.back) > now) break;
                if (s.lost)
                    platform::headless::set_active(!away);
                else if (!away)
                    platform::post_message(platform::WM_ACTIVATEAPP, 1, 0);
            }
            session.pass();
            const platform::Surface* screen = platform::display_primary();
            if (screen == nullptr) continue;
            const size_t bytes = static_cast<size_t>(screen->pitch()) * screen->height();
            if (last.size() == bytes && std::memcmp(last.data(), screen->pixels(), bytes) == 0) continue;
            last.assign(screen->pixels(), screen->pixels() + bytes);
            run.screens.emplace_back(now - start, screen_hash(*screen));
        }
    }
    drawing_allow_reuse(true);
    page_flip_mode = 0;
    run.drawn = drawing_counts().drawn - before.drawn;
    run.reused = drawing_counts().reused - before.reused;
    return run;
}

class PictureReuse : public ::testing::TestWithParam<ReuseGame> {};

TEST_P(PictureReuse, ShowsTheScreensOfAGameThatDrawsEveryPicture)
{
    const ShownGame full = play(GetParam(), false);
    const ShownGame reusing = play(GetParam(), true);
    ASSERT_GT(full.screens.size(), 500u) << "the game should have shown a good many screens";
    for (size_t i = 0; i < std::min(full.screens.size(), reusing.screens.size()); ++i) {
        ASSERT_EQ(reusing.screens[i].first, full.screens[i].first) << "screen " << i << " came at another time";
        ASSERT_EQ(reusing.screens[i].second, full.screens[i].second) << "screen " << i << " differs";
    }
    EXPECT_EQ(reusing.screens.size(), full.screens.size());
    EXPECT_EQ(full.reused, 0u);
    // Most passes repeat the last picture: far fewer are drawn.
    EXPECT_LT(reusing.drawn * GetParam().drawn_one_in, full.drawn);
}

// Switched away on the title, in play, paused and back on the title.
const std::vector<Switch> SWITCHES = {{100, 150}, {5000, 5200}, {12000, 12200}, {15000, 15300}};
const std::vector<Switch> FOCUS_BACK = {{0, 120, false}, {0, 5100, false}, {0, 12100, false}, {0, 15100, false}};

// While switched away every pass draws, and a page flip draws each new picture twice.
INSTANTIATE_TEST_SUITE_P(Games, PictureReuse,
                         ::testing::Values(ReuseGame{"copies", false, {}, 4}, ReuseGame{"page_flips", true, {}, 4},
                                           ReuseGame{"switched_away", false, SWITCHES, 4},
                                           ReuseGame{"page_flips_switched_away", true, SWITCHES, 3},
                                           ReuseGame{"focus_back_without_a_switch", false, FOCUS_BACK, 4},
                                           ReuseGame{"page_flips_focus_back_without_a_switch", true, FOCUS_BACK, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
