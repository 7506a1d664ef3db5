// A picture drawn exactly like the one before it is shown again without being drawn. Played
// with the same keys, a game that reuses its pictures must show the very screens, at the very
// milliseconds, of a game that draws every picture in full: the title, play with a hit and its
// see-through period, stomps, flattened and flashing enemies, shots, the pause, and the way
// back to the title.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "game_session.h"
#include "graphics/deferred_drawing.h"
#include "input/virtual_keys.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "player_hands.h"

namespace {

struct ShownGame {
    std::vector<std::pair<uint32_t, uint64_t>> screens;  // each new screen, with its clock
    uint64_t drawn = 0;
    uint64_t reused = 0;
};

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

ShownGame play(bool reuse)
{
    e2e::clear_world();
    drawing_allow_reuse(reuse);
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
        std::vector<uint8_t> last;
        while (platform::time_get_time() < start + 16000 && session.running()) {
            const uint32_t now = platform::time_get_time();
            for (; next_key < keys.size() && start + keys[next_key].at <= now; ++next_key)
                session.key(keys[next_key].vk, keys[next_key].down);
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
    run.drawn = drawing_counts().drawn - before.drawn;
    run.reused = drawing_counts().reused - before.reused;
    return run;
}

TEST(PictureReuse, ShowsTheScreensOfAGameThatDrawsEveryPicture)
{
    const ShownGame full = play(false);
    const ShownGame reusing = play(true);
    ASSERT_GT(full.screens.size(), 500u) << "the game should have shown a good many screens";
    for (size_t i = 0; i < std::min(full.screens.size(), reusing.screens.size()); ++i) {
        ASSERT_EQ(reusing.screens[i].first, full.screens[i].first) << "screen " << i << " came at another time";
        ASSERT_EQ(reusing.screens[i].second, full.screens[i].second) << "screen " << i << " differs";
    }
    EXPECT_EQ(reusing.screens.size(), full.screens.size());
    EXPECT_EQ(full.reused, 0u);
    // Most passes repeat the last picture: far fewer are drawn.
    EXPECT_LT(reusing.drawn * 4, full.drawn);
}

}  // namespace
