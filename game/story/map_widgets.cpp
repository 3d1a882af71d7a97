/*
 * Draws and hit-tests the pieces of the city map's location bar. A location window takes its
 * normal and selected pictures from the list index, wrapping round when the list is longer than
 * the reserved pictures. It swaps between those pictures when selected and grows while hovered. It
 * fades out beside the bar's central places and prints the place's name under itself, split onto
 * two lines or shrunk when the name is too wide. The office button switches between an active and
 * an inactive picture and takes that picture's size. It is tinted while the office is closed and
 * shows a pulsing additive glow while active and open.
 */
#include "map_widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/global_resources.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "game/packages/regions/map_places.h"

namespace zel {

namespace {

namespace global = regions::global;

// Pixels between the bottom of the medallion and the top of the first name line.
constexpr int kNameGap = 2;
// These are ARGB values, and Draw replaces their top byte with the window's visibility.
constexpr uint32_t kNameColour = 0xFFF3E2BEu;
constexpr uint32_t kSelectedNameColour = 0xFFFFE08Au;

// The localized name of a place of the map.
const std::wstring& PlaceName(int place) {
    using S = loc::TGameLocStrings;
    // These are pointers to members of the localized strings, indexed by place. The same index
    // also picks the key from kPlaces, so this order must follow kPlaces.
    static loc::TLocString* S::*const kNames[regions::map_places::kCount] = {
        &S::map_place_curse_estate,
        &S::map_place_office_store_house,
        &S::map_place_office_store_house_now,
        &S::map_place_antic_shop,
        &S::map_place_theatre,
        &S::map_place_factory,
        &S::map_place_dinner_hall,
        &S::map_place_circus1,
        &S::map_place_circus2,
        &S::map_place_museum,
        &S::map_place_journalist_house,
        &S::map_place_richard_room,
    };
    // An out-of-range place is clamped to the nearest end, so -1 shows place 0 and kCount shows
    // the last one.
    const int i = std::clamp(place, 0, regions::map_places::kCount - 1);
    return UiText(kNames[i], regions::map_places::kPlaces[i].mKey).mText;
}

// A button that looks the same in its four states.
TButtonImages OneLook(int region) {
    // All four button states get the same region.
    TButtonImages images;
    for (d3d::TSprite& image : images.mImages)
        image = Ui().Region(region);
    return images;
}

// How much of a window shows: whole in the bar's central places, fading out beside them.
float BarVisibility(int x) {
    const float left = static_cast<float>(TLocationWindow::kActiveLeft);
    const float right = static_cast<float>(TLocationWindow::kActiveRight);
    const float fx = static_cast<float>(x);
    // This is the distance from x to the central span, or zero inside it.
    const float outside = fx < left ? left - fx : fx > right ? fx - right : 0.0f;
    // The window fades linearly over 120 pixels. At x = 600 it is 35 past the right edge, giving 1
    // - 35/120 ≈ 0.71. From 363 or more pixels past either edge it is gone.
    return std::clamp(1.0f - outside / 120.0f, 0.0f, 1.0f);
}

} // namespace

TLocationWindow::TLocationWindow(TWidgetContainer& container, const std::string& stageName, int listIndex,
                                 int place)
    : TButton(container, OneLook(global::kMapLocation0 + listIndex % global::kMapLocationCount)),
      mStageName(stageName), mIndex(listIndex), mPlace(place) {
    // Lists longer than the reserved pictures share them.
    const int picture = listIndex % global::kMapLocationCount;
    mNormal = Ui().Region(global::kMapLocation0 + picture);
    mSelectedPicture = Ui().Region(global::kMapLocationSelected0 + picture);
    // The window starts hidden; HitTest and the header clicks both require it to be visible.
    mVisible = false;
}

bool TLocationWindow::HitTest(int localX, int localY) const {
    // Only open, visible windows standing in the central places take the mouse, so windows sliding
    // past the edges cannot be clicked.
    return mVisible && mOpen && IsInActivePlace() && TButton::HitTest(localX, localY);
}

void TLocationWindow::SetSelected(bool selected) {
    mSelected = selected;
    // Every state image is replaced, so Draw, which uses mImages[0], always shows the current
    // selection.
    for (d3d::TSprite& image : mImages)
        image = selected ? mSelectedPicture : mNormal;
}

void TLocationWindow::AdvanceHover(float dt) {
    // The ramp heads back down outside the central places, even with the pointer still over the
    // window.
    mHover.mSpeed = (mPointerOver || mState == BS_PRESSED) && IsInActivePlace() ? 1.0f : -1.0f;
    mHover.Advance(dt);
}

void TLocationWindow::Draw(const TUiContext& context) {
    const float visibility = BarVisibility(mX);
    // Nothing is drawn once the window is 120 pixels or more outside the central span.
    if (visibility <= 0.0f)
        return;
    const float p = mHover.Fraction();
    d3d::TDrawParams params;
    // Ease-out growth up to 8 percent: p = 0 gives 1.0, p = 0.5 gives 1 + 0.08 × 0.75 = 1.06, and
    // p = 1 gives 1.08.
    params.mScale = 1.0f + 0.08f * (1.0f - (1.0f - p) * (1.0f - p));
    params.mHAlign = 1;
    params.mVAlign = 1;
    params.SetAlpha(visibility);
    context.mKeeper.DrawSprite(mImages[0], static_cast<float>(mX + mWidth / 2),
                               static_cast<float>(mY + mHeight / 2), Depth(), params);
    // The place's name under the medallion: on two lines when it is too wide for the bar's place, and
    // smaller when even a line is.
    const TFont* font = Ui().Font(FONT_INGAME_BUTTON);
    if (!font)
        return;
    const std::wstring& name = PlaceName(mPlace);
    const auto width = [font](const std::wstring& text) {
        return TextWidth(*font, text.c_str(), text.c_str() + text.size(), 1.0f, 0.0f);
    };
    std::vector<std::wstring> lines{name};
    // Spaces are tried from right to left, and the first prefix that fits becomes line one, with
    // the rest as line two. If no space gives a fitting prefix, the name stays on one line.
    if (width(name) > kNameWidth) {
        for (size_t space = name.rfind(L' '); space != std::wstring::npos && space > 0;
             space = name.rfind(L' ', space - 1)) {
            if (width(name.substr(0, space)) <= kNameWidth) {
                lines = {name.substr(0, space), name.substr(space + 1)};
                break;
            }
        }
    }
    float widest = 0.0f;
    for (const std::wstring& line : lines)
        widest = std::max(widest, width(line));
    // Every line is scaled by the widest one. A widest line of 165 gives 132/165 = 0.8, which also
    // applies to a second line that is still too wide.
    const float scale = widest > kNameWidth ? kNameWidth / widest : 1.0f;
    const uint32_t colour = mSelected ? kSelectedNameColour : kNameColour;
    // Visibility becomes the alpha byte: 0.5 gives 127.
    const uint32_t alpha = static_cast<uint32_t>(visibility * 255.0f) << 24;
    // Line spacing shrinks with the same scale as the text.
    const int step = static_cast<int>(static_cast<float>(font->mLineHeight) * scale);
    int y = mY + mHeight + kNameGap;
    for (const std::wstring& line : lines) {
        DrawText(line.c_str(), *font, context.mKeeper, TTextAlign{1, 0}, mX + mWidth / 2, y, Depth() - 1,
                 (colour & 0x00FFFFFFu) | alpha, scale, TSlant{});
        y += step;
    }
}

TMapOfficeButton::TMapOfficeButton(TWidgetContainer& container)
    : TButton(container, OneLook(global::kMapOfficeButtonInactive)) {
    // Starting inactive also gives the button the inactive picture's width and height.
    SetActiveLook(false);
}

void TMapOfficeButton::SetActiveLook(bool active) {
    mActiveLook = active;
    const d3d::TSprite& look =
        Ui().Region(active ? global::kMapOfficeButtonActive : global::kMapOfficeButtonInactive);
    for (d3d::TSprite& image : mImages)
        image = look;
    // The size follows the picture, so hit testing and the glow's centre match whichever look is
    // shown.
    mWidth = look.mWidth;
    mHeight = look.mHeight;
}

void TMapOfficeButton::Draw(const TUiContext& context) {
    // The pulse advances only while the button is drawn, and it drives the glow's sine.
    mPulse += context.mDt;
    // The pressed look is drawn one pixel down and to the right.
    const int shift = PressedLook() ? 1 : 0;
    d3d::TDrawParams params;
    // A closed office gets a tint and never brightens. The highlight brightens only an enabled
    // button.
    if (!mOfficeOpen)
        params.mColour = 0x90A0A0A0u;
    else if (mState == BS_HIGHLIGHTED && !mDisabled)
        params.mBrighten = 1;
    context.mKeeper.DrawSprite(mImages[0], static_cast<float>(mX + shift), static_cast<float>(mY + shift),
                               Depth(), params);
    if (mActiveLook && mOfficeOpen) {
        const d3d::TSprite& glow = Ui().Region(global::kMapOfficeButtonGlow);
        d3d::TDrawParams glowParams;
        glowParams.mHAlign = 1;
        glowParams.mVAlign = 1;
        // Destination blend ONE adds the glow onto what is already drawn.
        glowParams.mDestBlend = d3d::BLEND_ONE;
        // Alpha swings between 0.05 and 0.65, one cycle about every 2.1 seconds (2π/3).
        glowParams.SetAlpha(0.35f + 0.3f * std::sin(mPulse * 3.0f));
        context.mKeeper.DrawSprite(glow, static_cast<float>(mX + mWidth / 2),
                                   static_cast<float>(mY + mHeight / 2), Depth() + 1, glowParams);
    }
}

} // namespace zel
