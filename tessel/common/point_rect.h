#pragma once
// Whole-pixel points and rectangles for hit tests on the logical screen.

namespace tessel {

struct TPoint {
    int mX = 0;
    int mY = 0;
};

// Left and top edges belong to the rectangle, right and bottom edges do not: rectangles laid side by side
// share no pixel.
struct TRect {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    // The rectangle whose corner pixels are (left, top) and (right, bottom), both inside.
    static constexpr TRect FromCorners(int left, int top, int right, int bottom) {
        return TRect{left, top, right - left + 1, bottom - top + 1};
    }

    constexpr bool Contains(TPoint p) const {
        return p.mX >= mX && p.mX < mX + mWidth && p.mY >= mY && p.mY < mY + mHeight;
    }
};

} // namespace tessel
