#include "platform/soft_limiter.h"

#include <cmath>

namespace {

// Room between the knee and the ceiling; the tanh curve fills it asymptotically.
constexpr double ROOM = SOFT_LIMIT_CEILING - SOFT_LIMIT_KNEE;

}  // namespace

int16_t soft_limit(int32_t sample)
{
    if (sample >= -SOFT_LIMIT_KNEE && sample <= SOFT_LIMIT_KNEE) return int16_t(sample);
    const double over = (std::fabs(double(sample)) - SOFT_LIMIT_KNEE) / ROOM;
    // tanh's slope is 1 at the knee, so the curve joins the straight part without a corner.
    const int32_t bent = SOFT_LIMIT_KNEE + int32_t(std::floor(ROOM * std::tanh(over)));
    const int32_t magnitude = bent > SOFT_LIMIT_CEILING ? SOFT_LIMIT_CEILING : bent;
    return int16_t(sample < 0 ? -magnitude : magnitude);
}

void soft_limit(const int32_t* in, int16_t* out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = soft_limit(in[i]);
}
