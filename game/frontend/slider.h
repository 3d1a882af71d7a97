#pragma once
// A knob dragged along a line, reporting its position as a fraction.
#include "game/frontend/widget.h"
#include "tessel/d3d/sprite.h"

namespace zel {

class TSlider : public TWidget {
public:
    using TCallback = void (*)(void* userData, float fraction);

    TSlider(TWidgetContainer& container, const d3d::TSprite& normal, const d3d::TSprite& highlighted);

    void OnEnter() override;
    void OnLeave() override;
    void OnDrag(int dx, int dy) override;
    void OnAfterRelease() override;
    void Draw(const TUiContext& context) override;

    // Keeps the fraction; the knob's y and both y bounds become y.
    void SetRange(int minX, int maxX, int y);
    void SetFraction(float fraction);
    float Fraction() const;

    void SetChangeCallback(TCallback callback, void* userData) {
        mOnChange = callback;
        mChangeData = userData;
    }
    void SetReleaseCallback(TCallback callback, void* userData) {
        mOnRelease = callback;
        mReleaseData = userData;
    }

    d3d::TSprite mKnob;
    d3d::TSprite mKnobHighlighted;
    int mMinX = 100;
    int mMaxX = 300;
    int mMinY = 0;
    int mMaxY = 0;
    bool mKnobHovered = false;

private:
    TCallback mOnChange = nullptr;
    void* mChangeData = nullptr;
    TCallback mOnRelease = nullptr;
    void* mReleaseData = nullptr;
};

} // namespace zel
