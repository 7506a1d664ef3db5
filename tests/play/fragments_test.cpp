// Explosion fragments: where a burst lands, a full pool, and how long a fragment shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "play/fragments.h"
#include "play/play_types.h"
#include "play_world.h"

namespace play_test {
namespace {

int active_fragments()
{
    int n = 0;
    for (const Fragment& f : fragments) n += f.active;
    return n;
}

TEST_F(PlayWorld, BurstScattersAllButTheLastFragmentAroundThePoint)
{
    spawn_fragments(500, 300, 5);
    ASSERT_EQ(active_fragments(), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(std::abs(fragments[i].x - 500), 28);
        EXPECT_LE(std::abs(fragments[i].y - 300), 28);
    }
    EXPECT_EQ(fragments[4].x, 500);
    EXPECT_EQ(fragments[4].y, 300);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fragments[i].frame, fragments[i].tick);
        EXPECT_LT(fragments[i].frame, 5);
    }
}

TEST_F(PlayWorld, FullPoolStartsOnlyTheFreeSlots)
{
    for (int i = 0; i < 98; ++i) fragments[i].active = 1;
    spawn_fragments(0, 0, 6);
    EXPECT_EQ(active_fragments(), 100);
    spawn_fragments(0, 0, 3);
    EXPECT_EQ(active_fragments(), 100);
}

TEST_F(PlayWorld, FragmentShowsEachPictureForTwoFramesUpToTheLast)
{
    fragments[0] = Fragment{0, 0, 6, 0, 1};
    int frames_shown = 0;
    while (fragments[0].active == 1 && frames_shown < 20) {
        animate_fragments();
        ++frames_shown;
    }
    EXPECT_EQ(frames_shown, 6);  // pictures 6, 7 and 8, two frames each
}

}  // namespace
}  // namespace play_test
