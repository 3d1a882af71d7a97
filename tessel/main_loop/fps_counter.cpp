/*
 * Counts frames and sums their game time, logging the mean rate once a second's worth has built
 * up.
 */
#include "tessel/main_loop/fps_counter.h"

#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"

namespace tessel {

TFpsCounter::TFpsCounter() : mEnabled(cmdline::HasSwitch("d_fps")) {}

void TFpsCounter::AddFrame(float dt) {
    if (!mEnabled)
        return;
    ++mFrames;
    mTime += dt;
    if (mTime >= 1.0) {
        // Example: 30 frames in 1.02 s log 29.41 fps and 34.0000ms.
        LOG_INFO("fps = %.2f, frame time = %.4fms", mFrames / mTime, mTime * 1000.0 / mFrames);
        mFrames = 0;
        mTime = 0.0;
    }
}

} // namespace tessel
