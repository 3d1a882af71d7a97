/*
 * Runs TFpsCounter against a real log in a test directory and checks that only the enabled counter
 * writes, and only one line.
 */
#include <gtest/gtest.h>

#include "tessel/common/log.h"
#include "tessel/main_loop/fps_counter.h"
#include "tests/support/temp_dir.h"

using namespace tessel;

TEST(FpsCounter, OneLineAboutEverySecondOfGameTime) {
    testing_support::TTestRoots roots;
    log::Init(false, false);
    TFpsCounter counter(true);
    for (int i = 0; i < 60; ++i)
        counter.AddFrame(0.02f); // 1.2 seconds: one line once a second has added up
    for (int i = 0; i < 100; ++i)
        counter.AddFrame(0.0f); // frames while inactive add no time
    TFpsCounter off(false);
    for (int i = 0; i < 100; ++i)
        off.AddFrame(0.1f);
    const std::string file = std::string("user/") + log::CurrentFileName();
    log::Close();
    const std::string contents = roots.Dir().Read(file);
    // 60 frames of 0.02 s give 1 / 0.02 = 50 fps and 20 ms; a second search from past the first
    // must find nothing.
    const std::size_t first = contents.find("fps = 50.00, frame time = 20.0000ms");
    EXPECT_NE(first, std::string::npos) << contents;
    EXPECT_EQ(contents.find("fps = ", first + 1), std::string::npos);
}
