#pragma once
// The button of the whole game and its kinds: check box, fading, glowing-text and menu buttons; and
// the plain picture widget.
#include <string>

#include "game/frontend/widget.h"
#include "game/resources/font.h"
#include "tessel/d3d/sprite.h"

namespace zel {

// Normal, pressed, highlighted, disabled.
struct TButtonImages {
    d3d::TSprite mImages[4];
};
// The four Global regions from 'first' on, in that order.
TButtonImages GlobalButtonImages(int first);

// The layers of one text look; null entries are skipped.
struct TFontSet {
    TFont* mFonts[4] = {nullptr, nullptr, nullptr, nullptr};
};
// The arial button set: fonts 5, 6, 7, 7.
TFontSet ArialButtonFonts();

enum TButtonState { BS_NORMAL = 0, BS_PRESSED = 1, BS_HIGHLIGHTED = 2 };

struct TTextOnly {};

class TButton : public TWidget {
public:
    using TCallback = void (*)(void* userData);

    // An image button: its size is the normal image's.
    TButton(TWidgetContainer& container, const TButtonImages& images,
            const std::wstring& text = std::wstring(), const TFontSet& fonts = TFontSet());
    // A text-only button: its size is the text's in the first font at the text scale.
    TButton(TWidgetContainer& container, TTextOnly, const std::wstring& text, const TFontSet& fonts,
            double textScale = 1.0);

    bool HitTest(int localX, int localY) const override;
    void Draw(const TUiContext& context) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnClick() override;
    void OnPress() override;
    void OnRelease() override;

    void SetCallback(TCallback callback, void* userData) {
        mCallback = callback;
        mUserData = userData;
    }
    // The size of the text in the first font at the text scale (0 without a font).
    void FitToText();
    bool PressedLook() const { return mState == BS_PRESSED && !mDisabled; }
    int ImageIndex() const { return mDisabled ? 3 : mState; }

    std::wstring mText;
    double mTextScale = 1.0;
    double mTextOffsetX = 0.0;
    double mTextOffsetY = 0.0;
    int mExtraTextOffsetX = 0;
    int mExtraTextOffsetY = 0;
    bool mTextOnly = false;
    d3d::TSprite mImages[4];
    int mPressedImageShift = 0;
    int mPressedTextShift = 1;
    TFontSet mFonts;
    uint32_t mTextColour = 0xFFFFFFFFu;
    void* mUserData = nullptr;
    TCallback mCallback = nullptr;
    TButtonState mState = BS_NORMAL;
    bool mPointerOver = false;
    bool mDisabled = false;

protected:
    void DrawButtonText(const TUiContext& context) const;
    // The animated highlight of the kinds that have one: it rises while the pointer is over the button
    // and falls twice as fast after it left.
    TTimeRamp* mHoverRamp = nullptr;
};

class TCheckBox : public TButton {
public:
    TCheckBox(TWidgetContainer& container, const TButtonImages& unchecked, const TButtonImages& checked);

    bool HitTest(int localX, int localY) const override;
    void OnClick() override;
    void SetChecked(bool checked);
    bool IsChecked() const { return mChecked; }

    // The options dialog's full-screen box reacts only inside its picture's frame.
    bool mInsetHitArea = false;

private:
    TButtonImages mSets[2];
    bool mChecked = false;
};

// An image button whose highlighted look fades in.
class TFadeButton : public TButton {
public:
    TFadeButton(TWidgetContainer& container, const TButtonImages& images,
                const std::wstring& text = std::wstring(), const TFontSet& fonts = TFontSet());
    void Draw(const TUiContext& context) override;

    TTimeRamp mHighlight{0.3f, 0.0f, 0.0f};
};

// A text-only button with a glow behind the text while highlighted.
class TGlowTextButton : public TButton {
public:
    TGlowTextButton(TWidgetContainer& container, const std::wstring& text, const TFontSet& fonts,
                    double textScale = 1.0);
    void Draw(const TUiContext& context) override;

    TTimeRamp mGlow{0.3f, 0.0f, 0.0f};
    int mGlowOffsetX = 0;
    int mGlowOffsetY = 0;
};

// A text button of the menus with its own glow picture.
class TMenuButton : public TButton {
public:
    TMenuButton(TWidgetContainer& container, const std::wstring& text, const TFontSet& fonts,
                const d3d::TSprite& glow, bool fixedText);
    void Draw(const TUiContext& context) override;

    d3d::TSprite mGlowPicture;
    bool mFixedText = false;
    TTimeRamp mGlow{0.4f, 0.0f, 0.0f};
    int mGlowOffsetX = 0;
    int mGlowOffsetY = 0;
};

class TPicture : public TWidget {
public:
    TPicture(TWidgetContainer& container, const d3d::TSprite& sprite);
    void Draw(const TUiContext& context) override;
    void SetSprite(const d3d::TSprite& sprite);

    d3d::TSprite mSprite;
};

constexpr uint32_t kUiTextColour = 0xFFFAFCFFu;

} // namespace zel
