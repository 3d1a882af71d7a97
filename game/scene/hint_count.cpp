/*
 * Tracks what the hint dial shows. Follow moves the shown count and builds the flashed change, and
 * Advance runs the flash clock up to kFlashTime. The getters derive the fade progress and the
 * number's pop from that clock.
 */
#include "hint_count.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {
constexpr float kPi = 3.14159265358979f;
// The pop of the number: how long it lasts and how much larger it gets at its peak.
constexpr float kPopTime = 0.45f;
constexpr float kPopGrowth = 0.35f;
} // namespace

void THintCountDisplay::Follow(int count) {
    if (mShown < 0) {
        mShown = count;
        return;
    }
    const int change = count - mShown;
    if (change == 0)
        return;
    // Shown 2 then count 5 gives +3; 6 within the flash makes it +4; then 5 replaces it with -1.
    const bool sameWay = Flashing() && (change > 0) == (mChange > 0);
    mChange = sameWay ? mChange + change : change;
    mShown = count;
    mTime = 0.0f;
}

void THintCountDisplay::Advance(float dt) {
    if (mChange != 0)
        mTime = std::min(kFlashTime, mTime + dt);
}

void THintCountDisplay::Forget() {
    mShown = -1;
    mChange = 0;
    mTime = 0.0f;
}

float THintCountDisplay::Progress() const {
    return Flashing() ? mTime / kFlashTime : 1.0f;
}

float THintCountDisplay::NumberScale() const {
    if (!Flashing() || mTime >= kPopTime)
        return 1.0f;
    // The sine pop peaks at 1.35 at 0.225 s and is back to 1 at 0.45 s.
    return 1.0f + kPopGrowth * std::sin(kPi * mTime / kPopTime);
}

std::wstring THintCountDisplay::ChangeText(int change) {
    if (change == 0)
        return std::wstring();
    return (change > 0 ? L"+" : L"-") + std::to_wstring(std::abs(change));
}

THintCountDisplay& SharedHintCount() {
    static THintCountDisplay display;
    return display;
}

} // namespace zel
