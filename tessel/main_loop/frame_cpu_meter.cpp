/*
 * Sums per-frame processor time, draws and memory while enabled and logs their per-frame means
 * once, at the latest on destruction.
 */
#include "tessel/main_loop/frame_cpu_meter.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "tessel/common/log.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"

namespace tessel {

TFrameCpuMeter::TFrameCpuMeter() : mEnabled(cmdline::HasSwitch("d_frame_cpu")) {
    // A value after the switch sets the first measured frame; otherwise measuring starts at frame
    // 0.
    if (const char* first = cmdline::GetSwitchValue("d_frame_cpu"))
        mFirstFrame = ParseInt(first);
}

TFrameCpuMeter::~TFrameCpuMeter() {
    // Logging from the destructor covers runs that never call Report; mReported stops a second
    // line.
    Report();
}

double TFrameCpuMeter::ThreadSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0)
        return 0.0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double TFrameCpuMeter::ResidentMegabytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0.0;
    // The second statm field counts resident pages, scaled by the page size; a failed open or read
    // yields 0.
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0
                : 0.0;
}

void TFrameCpuMeter::Report() {
    if (!mEnabled || mReported)
        return;
    mReported = true;
    // With no measured frame the totals are divided by 1, avoiding a division by zero.
    const double frames = mFrames > 0 ? static_cast<double>(mFrames) : 1.0;
    LOG_INFO("frame cpu: %d frames (%d loading), %.1f draws, update %.4f ms, batching %.4f ms per frame, "
             "resident memory %.1f MB, loaded textures %.1f MB, kept pictures %.1f MB",
             mFrames, mLoadingFrames, static_cast<double>(mRecords) / frames, mUpdate * 1000.0 / frames,
             mBatching * 1000.0 / frames, ResidentMegabytes(), mTextureBytes / 1048576.0,
             mKeptBytes / 1048576.0);
}

} // namespace tessel
