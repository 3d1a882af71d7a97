/*
 * Moves a knob inside the bounds mMinX to mMaxX and mMinY to mMaxY and reads its place there as a
 * fraction from 0 to 1. Dragging clamps the knob and calls the change callback on each move;
 * letting go plays a sound and calls the release callback. The fraction is measured along x when
 * the x range has width, otherwise along y.
 */
#include "slider.h"

#include <algorithm>

#include "game/frontend/ui_resources.h"

namespace zel {

TSlider::TSlider(TWidgetContainer& container, const d3d::TSprite& normal, const d3d::TSprite& highlighted)
    : TWidget(container), mKnob(normal), mKnobHighlighted(highlighted) {
    mDepthOffset = -10;
    mWidth = normal.mWidth;
    mHeight = normal.mHeight;
    mX = 100;
    mY = 200;
}

void TSlider::OnEnter() {
    if (!mVisible)
        return;
    mKnobHovered = true;
    Ui().PlaySound(GSE_DIALOG_BUTTON_HIGHLIGHT);
}

void TSlider::OnLeave() {
    if (!mVisible)
        return;
    mKnobHovered = false;
}

void TSlider::OnDrag(int dx, int dy) {
    if (!mVisible)
        return;
    // The knob follows the drag offset from mAnchorX and mAnchorY; the max keeps the clamp's upper
    // bound no lower than its lower one when a range is reversed.
    mX = std::clamp(mAnchorX + dx, mMinX, std::max(mMinX, mMaxX));
    mY = std::clamp(mAnchorY + dy, mMinY, std::max(mMinY, mMaxY));
    if (mOnChange)
        mOnChange(mChangeData, Fraction());
}

void TSlider::OnAfterRelease() {
    if (!mVisible)
        return;
    Ui().PlaySound(GSE_SLIDER);
    if (mOnRelease)
        mOnRelease(mReleaseData, Fraction());
}

void TSlider::Draw(const TUiContext& context) {
    context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mKnobHovered ? mKnobHighlighted : mKnob, mX, mY, Depth());
}

void TSlider::SetRange(int minX, int maxX, int y) {
    // The fraction is read before the bounds change, so the knob keeps its proportion: 0.5 with a
    // new range of 40 to 240 puts x at 140.
    const float f = Fraction();
    mMinX = minX;
    mMaxX = maxX;
    mX = static_cast<int>(f * static_cast<float>(maxX - minX) + static_cast<float>(minX));
    // Equal y bounds stop any vertical movement of the knob.
    mY = mMinY = mMaxY = y;
}

void TSlider::SetFraction(float fraction) {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // A range without width leaves the knob where it is.
    if (mMaxX > mMinX)
        mX = static_cast<int>(f * static_cast<float>(mMaxX - mMinX) + static_cast<float>(mMinX));
    if (mMaxY > mMinY)
        mY = static_cast<int>(f * static_cast<float>(mMaxY - mMinY) + static_cast<float>(mMinY));
}

float TSlider::Fraction() const {
    // With no range on either axis the fraction is 1; for example, mX = 150 in 100 to 300 gives
    // 0.25.
    float f = 1.0f;
    if (mMaxX > mMinX)
        f = static_cast<float>(mX - mMinX) / static_cast<float>(mMaxX - mMinX);
    else if (mMaxY > mMinY)
        f = static_cast<float>(mY - mMinY) / static_cast<float>(mMaxY - mMinY);
    // Keeps the result within 0 to 1 even when the knob was placed outside its bounds.
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace zel
