/*
 * Implements the button widgets. TButton keeps a state that the container's pointer events move
 * between normal, pressed and highlighted, and it plays sounds and fires its callback on click
 * unless it is disabled. ImageIndex picks the image from that state, or the fourth image when the
 * button is disabled. The fade, glow-text and menu kinds point mHoverRamp at their own ramp, so
 * OnEnter and OnLeave set its speed and each Draw advances it by the frame time. The check box
 * swaps its image set when toggled, and TPicture takes its size from its sprite.
 */
#include "button.h"

#include <algorithm>

#include "game/core/global_resources.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

TButtonImages GlobalButtonImages(int first) {
    TButtonImages images;
    // Reads four consecutive regions into the normal, pressed, highlighted and disabled slots.
    for (int i = 0; i < 4; ++i)
        images.mImages[i] = Ui().Region(first + i);
    return images;
}

TFontSet ArialButtonFonts() {
    TFontSet set;
    set.mFonts[0] = Ui().Font(FONT_ARIAL_BUTTON);
    set.mFonts[1] = Ui().Font(FONT_ARIAL_BUTTON_B1);
    set.mFonts[2] = Ui().Font(FONT_ARIAL_BUTTON_B2);
    // The last layer repeats the B2 font, and DrawButtonText draws each layer at its own depth.
    set.mFonts[3] = Ui().Font(FONT_ARIAL_BUTTON_B2);
    return set;
}

TButton::TButton(TWidgetContainer& container, const TButtonImages& images, const std::wstring& text,
                 const TFontSet& fonts)
    : TWidget(container), mText(text), mFonts(fonts) {
    mDepthOffset = -10;
    std::copy(std::begin(images.mImages), std::end(images.mImages), mImages);
    // An image button's size comes from its normal image.
    mWidth = mImages[0].mWidth;
    mHeight = mImages[0].mHeight;
}

TButton::TButton(TWidgetContainer& container, TTextOnly, const std::wstring& text, const TFontSet& fonts,
                 double textScale)
    : TWidget(container), mText(text), mTextScale(textScale), mTextOnly(true), mPressedTextShift(2),
      mFonts(fonts) {
    mDepthOffset = -10;
    FitToText();
}

void TButton::FitToText() {
    const TFont* font = mFonts.mFonts[0];
    if (!font) {
        mWidth = mHeight = 0;
        return;
    }
    const float scale = static_cast<float>(mTextScale);
    // The widest line, and one line step per line break.
    float widest = 0.0f;
    int breaks = 0;
    const wchar_t* line = mText.c_str();
    const wchar_t* end = line + mText.size();
    // Scans each line up to a backslash or the end, measuring it at the text scale. Each backslash
    // counts one extra line step.
    for (const wchar_t* p = line;; ++p) {
        if (p == end || *p == L'\\') {
            widest = std::max(widest, TextWidth(*font, line, p, scale, 0.0f));
            if (p == end)
                break;
            ++breaks;
            line = p + 1;
        }
    }
    // Here the gap is truncated rather than rounded up. With a line height of 20, a gap of 4.5 and
    // scale 1, "Play\Game" is 20 + 24 = 44 high.
    const float step = static_cast<float>(static_cast<int>(font->mLineGap) + font->mLineHeight);
    mWidth = static_cast<int>(widest);
    mHeight = static_cast<int>(static_cast<float>(font->mLineHeight) * scale + breaks * step * scale);
}

bool TButton::HitTest(int localX, int localY) const {
    // A text-only button draws its caption moved by the text offsets, so its hit area is moved the
    // same way to follow the caption.
    if (mTextOnly) {
        localX = static_cast<int>(localX - mTextOffsetX);
        localY = static_cast<int>(localY - mTextOffsetY);
    }
    return TWidget::HitTest(localX, localY);
}

void TButton::OnEnter() {
    if (!mVisible)
        return;
    mPointerOver = true;
    // A pointer that comes back while the button is still held keeps the pressed state, so the
    // pressed look returns.
    if (mState != BS_PRESSED)
        mState = BS_HIGHLIGHTED;
    if (!mDisabled)
        Ui().PlaySound(GSE_DIALOG_BUTTON_HIGHLIGHT);
    if (mHoverRamp)
        mHoverRamp->mSpeed = 1.0f;
}

void TButton::OnPress() {
    if (!mVisible)
        return;
    // The state is set even when disabled; PressedLook and ImageIndex hide it then.
    mState = BS_PRESSED;
    if (!mDisabled)
        Ui().PlaySound(GSE_DIALOG_BUTTON_CLICK);
}

void TButton::OnRelease() {
    if (!mVisible)
        return;
    // Releasing away from the button plays the sound for a press that did not click.
    mState = mPointerOver ? BS_HIGHLIGHTED : BS_NORMAL;
    if (!mPointerOver && !mDisabled)
        Ui().PlaySound(GSE_DIALOG_BUTTON_NOT_CLICK);
}

void TButton::OnLeave() {
    if (!mVisible)
        return;
    mPointerOver = false;
    // Leaving while the button is held keeps it pressed until the release.
    if (mState != BS_PRESSED)
        mState = BS_NORMAL;
    if (mHoverRamp)
        mHoverRamp->mSpeed = -2.0f;
}

void TButton::OnClick() {
    if (!mVisible)
        return;
    if (mCallback && !mDisabled)
        mCallback(mUserData);
}

void TButton::DrawButtonText(const TUiContext& context) const {
    if (mText.empty())
        return;
    const int s = PressedLook() ? mPressedTextShift : 0;
    const int x = static_cast<int>(mX + mWidth / 2 + mExtraTextOffsetX + mTextOffsetX + s - 1);
    const int y = static_cast<int>(mY + mHeight / 2 + mExtraTextOffsetY + mTextOffsetY + s - 1);
    // The layers stack from Depth() - 20 to Depth() - 17, each at its own depth, and null fonts
    // are skipped.
    for (int i = 0; i < 4; ++i)
        if (const TFont* font = mFonts.mFonts[i])
            DrawText(mText.c_str(), *font, context.mKeeper, TTextAlign{1, 1}, x, y, Depth() + i - 20,
                     mTextColour, 1.0f, TSlant{});
}

void TButton::Draw(const TUiContext& context) {
    DrawButtonText(context);
    if (mTextOnly)
        return;
    // Only the image shifts when pressed; a text-only button has no image to draw.
    const int p = PressedLook() ? mPressedImageShift : 0;
    context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mImages[ImageIndex()], mX + p, mY + p, Depth());
}

// ---- check box

TCheckBox::TCheckBox(TWidgetContainer& container, const TButtonImages& unchecked,
                     const TButtonImages& checked)
    : TButton(container, unchecked), mSets{unchecked, checked} {}

bool TCheckBox::HitTest(int localX, int localY) const {
    if (!mInsetHitArea)
        return TButton::HitTest(localX, localY);
    // The inset area keeps x strictly between 14 and width - 20, and y from 20 to below height -
    // 15.
    return localX > 14 && localX < mWidth - 20 && localY >= 20 && localY < mHeight - 15;
}

void TCheckBox::OnClick() {
    // A disabled box ignores the click entirely, and this override never calls the button's
    // callback.
    if (!mVisible || mDisabled)
        return;
    Ui().PlaySound(GSE_CHECKBOX);
    SetChecked(!mChecked);
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == mChecked)
        return;
    mChecked = checked;
    const TButtonImages& set = mSets[checked ? 1 : 0];
    // Copying the new set into mImages lets the base Draw and ImageIndex use it as they are.
    std::copy(std::begin(set.mImages), std::end(set.mImages), mImages);
}

// ---- fading highlight

TFadeButton::TFadeButton(TWidgetContainer& container, const TButtonImages& images, const std::wstring& text,
                         const TFontSet& fonts)
    : TButton(container, images, text, fonts) {
    // Pointing the base's ramp at mHighlight lets the base's enter and leave handlers steer the
    // fade.
    mHoverRamp = &mHighlight;
}

void TFadeButton::Draw(const TUiContext& context) {
    DrawButtonText(context);
    const int index = ImageIndex();
    // Only the highlighted state blends, drawing the highlighted image over the normal one. Once
    // the state leaves highlighted, the plain image shows at once, even while the ramp is still
    // falling.
    if (index == BS_HIGHLIGHTED) {
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mImages[BS_NORMAL], mX, mY, Depth());
        d3d::TDrawParams params;
        params.SetAlpha(mHighlight.Fraction());
        context.mKeeper.DrawSprite(mImages[BS_HIGHLIGHTED], static_cast<float>(mX), static_cast<float>(mY),
                                   Depth() - 1, params);
    } else {
        const int p = PressedLook() ? mPressedImageShift : 0;
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mImages[index], mX + p, mY + p, Depth());
    }
    // The ramp advances after drawing, so each frame shows the fraction of the frame before.
    mHighlight.Advance(context.mDt);
}

// ---- glowing text

TGlowTextButton::TGlowTextButton(TWidgetContainer& container, const std::wstring& text, const TFontSet& fonts,
                                 double textScale)
    : TButton(container, TTextOnly{}, text, fonts, textScale) {
    mHoverRamp = &mGlow;
}

void TGlowTextButton::Draw(const TUiContext& context) {
    TButton::Draw(context);
    // The glow is drawn only in the highlighted state, so it disappears when the pointer leaves or
    // the button is pressed.
    if (mState == BS_HIGHLIGHTED) {
        d3d::TDrawParams params;
        params.mHAlign = params.mVAlign = 1;
        params.mDestBlend = d3d::BLEND_ONE; // the glow adds light
        params.SetAlpha(mGlow.Fraction());
        // The glow follows the caption wherever its extra offsets put it.
        const float cx = static_cast<float>(mX + mWidth / 2 + mGlowOffsetX + mExtraTextOffsetX + 3);
        const float cy = static_cast<float>(mY + mHeight / 2 + mGlowOffsetY + mExtraTextOffsetY + 1);
        context.mKeeper.DrawSprite(Ui().Region(regions::global::kGlowTextButtonGlow), cx, cy, Depth() - 15,
                                   params);
    }
    mGlow.Advance(context.mDt);
}

// ---- menu button

TMenuButton::TMenuButton(TWidgetContainer& container, const std::wstring& text, const TFontSet& fonts,
                         const d3d::TSprite& glow, bool fixedText)
    : TButton(container, TTextOnly{}, text, fonts), mGlowPicture(glow), mFixedText(fixedText) {
    mHoverRamp = &mGlow;
}

void TMenuButton::Draw(const TUiContext& context) {
    const int s = PressedLook() ? mPressedTextShift : 0;
    if (const TFont* font = mFonts.mFonts[0]; font && !mText.empty()) {
        int x = mX + mWidth / 2;
        // Fixed text stays centred across and does not shift when pressed or move with the extra X
        // offset, but it still moves down.
        if (!mFixedText)
            x += s + mExtraTextOffsetX;
        const int y = mY + mHeight / 2 + mExtraTextOffsetY + s;
        DrawText(mText.c_str(), *font, context.mKeeper, TTextAlign{1, 1}, x, y, Depth() - 20, kUiTextColour,
                 1.0f, TSlant{});
    }
    d3d::TDrawParams params;
    params.mHAlign = params.mVAlign = 1;
    // The glow is drawn in every state at 0.6 times the ramp, so it fades out after the pointer
    // leaves.
    params.SetAlpha(0.6f * mGlow.Fraction());
    context.mKeeper.DrawSprite(mGlowPicture, static_cast<float>(mX + mWidth / 2 + mGlowOffsetX + 3),
                               static_cast<float>(mY + mHeight / 2 + mGlowOffsetY + 3), Depth() - 15, params);
    mGlow.Advance(context.mDt);
}

// ---- picture

TPicture::TPicture(TWidgetContainer& container, const d3d::TSprite& sprite) : TWidget(container) {
    SetSprite(sprite);
}

void TPicture::SetSprite(const d3d::TSprite& sprite) {
    // The widget's size always follows the sprite, so an empty sprite gives a button of zero size.
    mSprite = sprite;
    mWidth = sprite.mWidth;
    mHeight = sprite.mHeight;
}

void TPicture::Draw(const TUiContext& context) {
    context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mSprite, mX, mY, Depth());
}

} // namespace zel
