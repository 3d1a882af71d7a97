#pragma once

// The window on the hint panel that shows how many hints are stored, shared by the dial's drawing and
// by the generator that paints the panel. Coordinates are from the panel picture's corner; the stored
// hints circle the dial at (122, 120).
namespace zel::hint_dial {

constexpr int kCountCentreX = 58;
constexpr int kCountCentreY = 122;
constexpr int kCountRadius = 20;

} // namespace zel::hint_dial
