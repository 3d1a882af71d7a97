// The frame pacer: how long the loop waits after a frame, for quick and slow frames, known and unknown
// refresh rates, and when pacing is off.
#include <gtest/gtest.h>

#include "tessel/main_loop/frame_pacer.h"

namespace {

using tessel::TFramePacer;

struct TPacingCase {
    bool enabled;
    int refreshRate;
    double frameSeconds; // from the frame's start to the end of its present
    double expectedWait;
};

class FramePacerTable : public ::testing::TestWithParam<TPacingCase> {};

TEST_P(FramePacerTable, WaitsOutTheRestOfTheRefreshPeriod) {
    const TPacingCase c = GetParam();
    TFramePacer pacer(c.enabled, c.refreshRate);
    EXPECT_EQ(pacer.WaitAfterFrame(10.0), 0.0) << "the first frame has no start to measure from";
    pacer.FrameStarts(10.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + c.frameSeconds), c.expectedWait, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePacerTable,
                         ::testing::Values(TPacingCase{true, 60, 0.004, 1.0 / 60 - 0.004},
                                           TPacingCase{true, 144, 0.001, 1.0 / 144 - 0.001},
                                           // A frame that already took a period (vsync waited) adds nothing.
                                           TPacingCase{true, 60, 1.0 / 60, 0.0},
                                           TPacingCase{true, 60, 0.05, 0.0},
                                           // Unknown or absurd rates count as 60.
                                           TPacingCase{true, 0, 0.002, 1.0 / 60 - 0.002},
                                           TPacingCase{true, 5000, 0.002, 1.0 / 60 - 0.002},
                                           TPacingCase{false, 60, 0.001, 0.0}));

TEST(FramePacer, SuccessiveQuickFramesNeverRunFasterThanTheRefresh) {
    TFramePacer pacer(true, 75);
    double now = 0.0;
    pacer.FrameStarts(now);
    for (int frame = 0; frame < 75; ++frame) {
        now += 0.002; // the frame's own work
        now += pacer.WaitAfterFrame(now);
        pacer.FrameStarts(now);
    }
    EXPECT_NEAR(now, 1.0, 1e-9) << "75 frames at 75 Hz take one second";
}

} // namespace
