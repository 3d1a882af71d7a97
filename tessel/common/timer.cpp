/*
 * Measures seconds on the monotonic clock from the moment Init ran, and sleeps for given spans.
 * Before Init, gStart is 0.0, so Get returns the clock's raw value.
 */
#include "timer.h"

#include <time.h>

#include "log.h"

namespace tessel {
namespace timer {

namespace {
double gStart = 0.0;

double Now() {
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
        LOG_ERROR("clock_gettime failed");
        return 0.0;
    }
    // For example, tv_sec 12 and tv_nsec 500000000 give 12.5 seconds.
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
} // namespace

// A monotonic clock is consistent across processors, so the thread is not pinned.
void Init() {
    gStart = Now();
    LOG_INFO("Timer has initialized, frequency = %llu", 1000000000ULL);
}

double Get() {
    return Now() - gStart;
}

void SleepMs(int milliseconds) {
    if (milliseconds <= 0)
        return;
    // For example, 1500 ms becomes {1 s, 500000000 ns}.
    timespec ts{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the time still left into ts, so each retry sleeps only the
    // rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void SleepSeconds(double seconds) {
    if (seconds <= 0.0)
        return;
    const auto whole = static_cast<time_t>(seconds);
    timespec ts{whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e9)};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

} // namespace timer
} // namespace tessel
