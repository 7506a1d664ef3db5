// The presenter's frame buffers: one that anybody besides the pool still holds (the presenter
// showing it, the game comparing the next picture with it) is never handed out for a new frame.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/sdl/presenter.h"

namespace {

using platform::sdl::FramePixels;
using platform::sdl::presenter_frame_buffer;

TEST(FrameBuffers, OneStillHeldIsNeverHandedOutAgain)
{
    std::vector<FramePixels> held;
    std::set<const void*> seen;
    for (int i = 0; i < 6; ++i) {
        held.push_back(presenter_frame_buffer());
        ASSERT_TRUE(held.back());
        EXPECT_TRUE(seen.insert(held.back().get()).second) << "buffer " << i << " is one still held";
    }
}

TEST(FrameBuffers, OneLetGoOfComesRoundAgain)
{
    FramePixels first = presenter_frame_buffer();
    FramePixels second = presenter_frame_buffer();
    ASSERT_NE(first.get(), second.get());
    first->assign(10, 7);
    const void* let_go = first.get();
    first.reset();
    // The pool's first free buffer is the one let go of, with what it held: the next frame
    // overwrites it whole.
    FramePixels again = presenter_frame_buffer();
    EXPECT_EQ(again.get(), let_go);
    EXPECT_EQ(again->size(), 10u);
    EXPECT_NE(again.get(), second.get());
}

}  // namespace
