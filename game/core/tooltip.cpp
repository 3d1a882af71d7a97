#include "tooltip.h"

#include <algorithm>
#include <cmath>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"

namespace zel {

TTooltip::TTooltip() {
    // The timing is fixed, but checked as the configurable values it came from were.
    if (!(kAppearDelay >= 0.0f && kAppearDelay < 10.0f))
        ThrowError("invalid 'hint_timeout_before_appear' in confing");
    if (!(kPopTime >= 0.0f && kPopTime < 10.0f))
        ThrowError("invalid 'hint_fly_time' in confing");
}

void TTooltip::SetTooltip(const std::wstring& text, int x, int y) {
    mText = text;
    mX = x;
    mY = y;
}

void TTooltip::UpdateTooltip(const TFrameInput& input) {
    mRamp.Advance(input.mDt);
    TGlobalResources* res = GetResources();
    if (!mText.empty()) {
        mRamp.mSpeed = 1.0f;
        if (mRamp.mValue > kAppearDelay) {
            Draw(input, (mRamp.mValue - kAppearDelay) / kPopTime);
            if (mSoundPending) {
                if (res)
                    res->PlaySound(GSE_SHOW_HINT);
                mSoundPending = false;
            }
        }
        return;
    }
    mRamp.mSpeed = -1.0f;
    if (mRamp.mValue < kAppearDelay) {
        mSoundPending = true;
    } else {
        if (res)
            res->PlaySound(GSE_HIDE_HINT);
        mRamp.mValue = 0.0f;
    }
}

namespace {
constexpr float kBoxMargin = 10.0f;    // the box's margin around the text
constexpr float kRightLimit = 1014.0f; // the box's right edge at most
constexpr int kTextDepth = 201;        // the name in front of its box
constexpr int kBoxDepth = 211;
} // namespace

float TooltipTextX(float pointerX, float width) {
    // The box (10 pixels wider than the text on each side) keeps 10 pixels inside the screen. Where it
    // would not fit to the right of the pointer it goes to its left, never under it.
    const float right = pointerX + 18.0f;
    if (right + width + kBoxMargin <= kRightLimit)
        return right;
    return std::max(2.0f * kBoxMargin, pointerX - 18.0f - width);
}

void TTooltip::Draw(const TFrameInput& input, float x) const {
    TGlobalResources* res = GetResources();
    if (input.mDt == 0.0f || !res)
        return;
    const float pi = 3.14159265f;
    float s = std::sqrt(1.2f * std::sin(x * (pi - std::asin(1.0f / 1.2f))));
    if (std::fabs(s - 1.0f) < 0.0001f || !(s == s))
        s = 1.0f;
    const TFont& font = res->Font(FONT_OBJECT_NAME);
    const float width = TextWidth(font, mText.c_str(), nullptr, s, 0.0f);
    const float px =
        static_cast<float>(mX) + (static_cast<float>(input.mCursorX) - static_cast<float>(mX)) * s;
    const float tx = TooltipTextX(px, width);
    const float ty = static_cast<float>(mY) +
                     (static_cast<float>(input.mCursorY) - static_cast<float>(mY)) * s +
                     20.0f * std::sin(pi * x);
    d3d::TGeometryKeeper& context = DrawContext(input);
    DrawText(mText.c_str(), font, context, TTextAlign{0, 2}, static_cast<int>(tx), static_cast<int>(ty),
             kTextDepth, 0xFFFFFFFFu, s, TSlant{});
    const int boxHeight = static_cast<int>((static_cast<float>(font.mLineHeight) + font.mLineGap) * s) + 1;
    DrawBox(context, kTooltipBoxColour, static_cast<int>(tx) - 10, static_cast<int>(ty) - boxHeight + 7,
            static_cast<int>(width) + 20, boxHeight, kBoxDepth);
}

} // namespace zel
