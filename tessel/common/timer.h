#pragma once

namespace tessel {
namespace timer {
void Init();
// Seconds since Init on a monotonic clock.
double Get();
void SleepMs(int milliseconds);
} // namespace timer
} // namespace tessel
