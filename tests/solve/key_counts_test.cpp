// The search's table of seen and visited keys.
#include "solve/key_counts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(KeyCounts, PutsEachKeyInOnceWithItsOwnCount)
{
    solve::KeyCounts keys;
    // 0 and keys equal in their low bits are keys like any other.
    for (uint64_t key : {uint64_t{0}, uint64_t{1}, uint64_t{1} << 32, ~uint64_t{0}}) {
        EXPECT_EQ(keys.count_of(key), 0);
        EXPECT_TRUE(keys.insert(key));
        EXPECT_FALSE(keys.insert(key));
    }
    EXPECT_EQ(keys.size(), 4);
    keys[1] += 3;
    ++keys[uint64_t{1} << 32];
    EXPECT_EQ(keys.count_of(1), 3);
    EXPECT_EQ(keys.count_of(uint64_t{1} << 32), 1);
    EXPECT_EQ(keys.count_of(0), 0);
    // A look-up alone puts nothing in; the counting one does.
    EXPECT_EQ(keys.count_of(7), 0);
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(keys[7]++, 0);
    EXPECT_EQ(keys.size(), 5);
    EXPECT_FALSE(keys.insert(7));
    EXPECT_EQ(keys.count_of(7), 1);
}

TEST(KeyCounts, KeepsEveryKeyAndCountAsItGrows)
{
    solve::KeyCounts keys;
    constexpr int64_t COUNT = 20000;
    // Keys spaced by a power of two share their low bits.
    for (int64_t i = 0; i < COUNT; ++i) {
        ASSERT_TRUE(keys.insert(static_cast<uint64_t>(i) << 20));
        keys[static_cast<uint64_t>(i) << 20] = static_cast<int>(i % 97);
    }
    EXPECT_EQ(keys.size(), COUNT);
    for (int64_t i = 0; i < COUNT; ++i) {
        ASSERT_FALSE(keys.insert(static_cast<uint64_t>(i) << 20)) << i;
        ASSERT_EQ(keys.count_of(static_cast<uint64_t>(i) << 20), i % 97) << i;
    }
    EXPECT_EQ(keys.count_of(uint64_t{COUNT} << 20), 0);
    EXPECT_EQ(keys.size(), COUNT);
}

}  // namespace
