#pragma once
// The clickable pieces of the city map: a location of the bar, and the office button.
#include <string>

#include "game/frontend/button.h"

namespace zel {

// One stage of the list as a medallion of the location bar, with the place's name under it.
class TLocationWindow : public TButton {
public:
    // The bar's central places: only windows standing there react to the mouse.
    static constexpr int kActiveLeft = 243;
    static constexpr int kActiveRight = 565;
    // The widest a line of a place's name is drawn (the medallion's width).
    static constexpr float kNameWidth = 132.0f;

    TLocationWindow(TWidgetContainer& container, const std::string& stageName, int listIndex, int place);

    bool HitTest(int localX, int localY) const override;
    void Draw(const TUiContext& context) override;
    void SetSelected(bool selected);
    // Grows the picture while the pointer is over it or it is pressed, shrinks it back otherwise.
    void AdvanceHover(float dt);
    bool IsInActivePlace() const { return mX >= kActiveLeft && mX <= kActiveRight; }

    std::string mStageName;
    int mIndex = 0;         // in the stage list
    void* mOwner = nullptr; // the map, for the click
    int mPlace = 0;
    bool mOpen = false;
    bool mSelected = false;
    TTimeRamp mHover{0.1f, 0.0f, 0.0f};

private:
    d3d::TSprite mNormal;
    d3d::TSprite mSelectedPicture;
};

// The office button at the left end of the bar: the mailbox with its flag up while new mail waits
// (with a pulsing glow), down otherwise; dimmed while the office is closed.
class TMapOfficeButton : public TButton {
public:
    explicit TMapOfficeButton(TWidgetContainer& container);

    void Draw(const TUiContext& context) override;
    void SetActiveLook(bool active);

    bool mActiveLook = false;
    // The office exists in this build (else the button is drawn dimmed).
    bool mOfficeOpen = true;
    float mPulse = 0.0f;
};

} // namespace zel
