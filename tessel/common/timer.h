#pragma once

namespace tessel {
namespace timer {
void Init();
// Seconds since Init on a monotonic clock.
double Get();
void SleepMs(int milliseconds);
// Sleeps at least this many seconds (fractions of a millisecond count).
void SleepSeconds(double seconds);
} // namespace timer
} // namespace tessel
