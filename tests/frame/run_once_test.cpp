/*
 * Tests the single-instance lock. The first call with a name takes the lock and reports that
 * nothing was running. Later calls with the same name report a running program and ask the first
 * one's window to activate, through the atomic pointer given to the first call. Until that pointer
 * is set the request leads to no activation, and a different name is locked on its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "tessel/main_loop/run_once.h"
#include "tests/support/temp_dir.h"

using namespace tessel;

namespace {
// Counts activation requests. The counter is atomic because WaitFor polls it while the wake-up is
// delivered asynchronously.
class TCountingTarget : public system::IActivationTarget {
public:
    std::atomic<int> activations{0};
    void RequestActivation() override { ++activations; }
};

// Polls every 10 ms, at most 200 times, about two seconds, then says whether the count reached the
// wanted value.
bool WaitFor(const std::atomic<int>& value, int wanted) {
    for (int i = 0; i < 200 && value.load() < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return value.load() >= wanted;
}
} // namespace

TEST(RunOnce, SecondCheckFindsTheFirstAndWakesItsWindowOnceItExists) {
    testing_support::TTestRoots roots; // the name is kept apart per user data folder
    // The process id keeps runs of this test that happen at the same time from sharing a lock
    // name.
    const std::string name = "RunOnceTest_" + std::to_string(getpid());
    // Static storage, so the pointer handed to the lock and the target it points to stay valid
    // after the test body returns.
    static std::atomic<system::IActivationTarget*> window{nullptr};
    static TCountingTarget target;

    bool running = true;
    // The call's result says whether the check itself worked. Whether another copy is running
    // comes back through the out parameter.
    ASSERT_TRUE(system::CheckIfAlreadyRunningAndNotifyOrLock(name.c_str(), running, &window));
    EXPECT_FALSE(running);

    // Before the window exists a wake-up only gets logged.
    ASSERT_TRUE(system::CheckIfAlreadyRunningAndNotifyOrLock(name.c_str(), running, &window));
    EXPECT_TRUE(running);
    // The pause gives a wrongly delivered activation time to arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(target.activations.load(), 0);

    // The pointer is read when a later wake-up is handled, so setting it now lets the next check's
    // request reach the target.
    window = &target;
    ASSERT_TRUE(system::CheckIfAlreadyRunningAndNotifyOrLock(name.c_str(), running, &window));
    EXPECT_TRUE(running);
    EXPECT_TRUE(WaitFor(target.activations, 1));

    // Another name is another program.
    ASSERT_TRUE(system::CheckIfAlreadyRunningAndNotifyOrLock((name + "_other").c_str(), running, &window));
    EXPECT_FALSE(running);
}
