#include "platform/soft_limiter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(SoftLimiter, PassesEverySampleUpToTheKneeUnchanged)
{
    // The knee is -3 dBFS, the ceiling -1 dBFS.
    EXPECT_NEAR(20 * std::log10(SOFT_LIMIT_KNEE / 32768.0), -3.0, 0.001);
    EXPECT_NEAR(20 * std::log10(SOFT_LIMIT_CEILING / 32768.0), -1.0, 0.001);
    for (int32_t s = -SOFT_LIMIT_KNEE; s <= SOFT_LIMIT_KNEE; ++s) ASSERT_EQ(soft_limit(s), s) << s;
    EXPECT_LT(soft_limit(SOFT_LIMIT_KNEE + 400), SOFT_LIMIT_KNEE + 400) << "just above the knee it bends";
}

TEST(SoftLimiter, BendsLouderSamplesSmoothlyAndNeverPastTheCeiling)
{
    // Above the knee the curve keeps rising, one step at a time at first, and stays at or under
    // -1 dBFS however large the sum; it is the same on both sides of zero.
    int16_t previous = soft_limit(SOFT_LIMIT_KNEE);
    for (int32_t s = SOFT_LIMIT_KNEE + 1; s <= 4 * 32768; ++s) {
        const int16_t out = soft_limit(s);
        ASSERT_GE(out, previous) << s;
        ASSERT_LE(out - previous, 1) << s;
        ASSERT_LE(out, SOFT_LIMIT_CEILING) << s;
        ASSERT_EQ(soft_limit(-s), -out) << s;
        previous = out;
    }
    EXPECT_GT(soft_limit(SOFT_LIMIT_CEILING), SOFT_LIMIT_KNEE + 3000);  // a sum at the ceiling is only rounded off
    EXPECT_GT(soft_limit(32767), SOFT_LIMIT_CEILING - 600);
    for (int32_t s : {INT_MAX, INT_MIN, 70 * 32768, -70 * 32768}) {
        EXPECT_LE(soft_limit(s), SOFT_LIMIT_CEILING) << s;
        EXPECT_GE(soft_limit(s), -SOFT_LIMIT_CEILING) << s;
    }
    EXPECT_EQ(soft_limit(INT_MAX), SOFT_LIMIT_CEILING);
    EXPECT_EQ(soft_limit(INT_MIN), -SOFT_LIMIT_CEILING);
}

TEST(SoftLimiter, ABlockIsLimitedSampleBySample)
{
    const int32_t in[] = {0, 100, -29204, 29205, 40000, -1000000};
    int16_t out[6] = {};
    soft_limit(in, out, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], soft_limit(in[i])) << i;
}

}  // namespace
