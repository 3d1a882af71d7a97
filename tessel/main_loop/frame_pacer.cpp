#include "tessel/main_loop/frame_pacer.h"

namespace tessel {

namespace {
constexpr int kAssumedRefreshRate = 60;
// Rates outside this range are treated as unknown (some drivers report 0 or nonsense).
constexpr int kLowestRefreshRate = 24;
constexpr int kHighestRefreshRate = 500;
} // namespace

TFramePacer::TFramePacer(bool enabled, int refreshRate) : mEnabled(enabled) {
    const int rate = refreshRate >= kLowestRefreshRate && refreshRate <= kHighestRefreshRate
                         ? refreshRate
                         : kAssumedRefreshRate;
    mPeriod = 1.0 / static_cast<double>(rate);
}

double TFramePacer::WaitAfterFrame(double now) {
    if (!mEnabled || mFrameStart < 0.0)
        return 0.0;
    const double rest = mFrameStart + mPeriod - now;
    return rest > 0.0 ? rest : 0.0;
}

} // namespace tessel
