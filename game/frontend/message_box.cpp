/*
 * Runs a modal box with wrapped text, an optional row of detail cells and OK/Cancel fade buttons
 * on a sliding panel. Show rebuilds the buttons, lays them out, opens the panel and wraps the
 * text. Update must be called every frame: it moves the panel, passes mouse and keys on, and
 * returns a result only in the frame of a choice. Draw paints the frame, buttons, text, details
 * and a screen dim. Button clicks and keys both go through OkAction and CancelAction. These call
 * the owner's override if one is set; otherwise they call Choose, which records the result and
 * closes the panel.
 */
#include "message_box.h"
#include "tessel/main_loop/key_codes.h"

#include <algorithm>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/text_edit.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {
// The buttons pass the box as an untyped pointer, registered in SetButtons.
void OnOk(void* box) {
    static_cast<TMessageBox*>(box)->OkAction();
}
void OnCancel(void* box) {
    static_cast<TMessageBox*>(box)->CancelAction();
}
} // namespace

void DrawDim(d3d::TGeometryKeeper& keeper, float alpha, int depth) {
    // Alpha is cut to an int and masked into the top byte over black, so 300 would wrap to 44.
    const uint32_t a = static_cast<uint32_t>(static_cast<int>(alpha) & 0xFF);
    DrawBox(keeper, a << 24, 0, 0, kScreenWidth, kScreenHeight, depth);
}

TMessageBox::TMessageBox(bool withCancel) {
    // A new box always has OK; only Cancel is optional.
    SetButtons(true, withCancel);
    Layout();
}

TMessageBox::~TMessageBox() = default;

void TMessageBox::SetButtons(bool withOk, bool withCancel) {
    // Both buttons are dropped first, so a rebuild never keeps an unwanted one.
    mOk.reset();
    mCancel.reset();
    const TButtonImages images = GlobalButtonImages(regions::global::kFadeButton0);
    const TFontSet fonts = ArialButtonFonts();
    if (withCancel) {
        mCancel = std::make_unique<TFadeButton>(
            mContainer, images, UiText(&loc::TGameLocStrings::button_cancel, "button_cancel").mText, fonts);
        mCancel->mPressedImageShift = 0;
        // The callbacks carry this box, which owns its buttons and so outlives them.
        mCancel->SetCallback(OnCancel, this);
    }
    if (withOk) {
        mOk = std::make_unique<TFadeButton>(
            mContainer, images, UiText(&loc::TGameLocStrings::button_ok, "button_ok").mText, fonts);
        mOk->mPressedImageShift = 0;
        mOk->SetCallback(OnOk, this);
    }
}

void TMessageBox::Layout() {
    const int px = mPanel.mX, py = mPanel.mY;
    const int y = py + kButtonsTop;
    if (mOk && mCancel) {
        // With both buttons, the spare width is split into three equal gaps. At width 540 with two
        // 120-wide buttons, g = 100, which puts OK at x + 100 and Cancel at x + 320.
        const int g = (kWidth - mOk->mWidth - mCancel->mWidth) / 3;
        mOk->SetPosition(px + g, y);
        mCancel->SetPosition(px + mOk->mWidth + 2 * g, y);
    } else if (mOk) {
        mOk->SetPosition(px + (kWidth - mOk->mWidth) / 2, y);
    } else if (mCancel) {
        // A lone Cancel is centred 360 from the panel's left edge, right of the box's middle.
        mCancel->SetPosition(px + 360 - mCancel->mWidth / 2, y);
    }
}

void TMessageBox::Show(const std::wstring& text, TMayBe<bool> withCancel) {
    // An absent withCancel keeps whether Cancel exists now, and OK keeps its state too.
    const bool cancel = withCancel.IsPresent() ? withCancel.Get() : HasCancel();
    SetButtons(HasOk(), cancel);
    Layout();
    mPanel.Open();
    mText = text;
    // Details are cleared here, so SetDetails must come after Show.
    mDetails.clear();
    if (const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU))
        WrapText(mText, *font, kTextWidth);
}

void TMessageBox::Choose(int result) {
    mResult = result;
    mPanel.Close();
}

// A box on its way out takes no second answer: its owner acts on the first one only.
void TMessageBox::OkAction() {
    if (mPanel.IsClosing())
        return;
    if (mOkOverride)
        mOkOverride(mOverrideData, *this);
    else
        Choose(MBR_OK);
}

void TMessageBox::CancelAction() {
    if (mPanel.IsClosing())
        return;
    if (mCancelOverride)
        mCancelOverride(mOverrideData, *this);
    else
        Choose(MBR_CANCEL);
}

int TMessageBox::Update(TFrameInput& input) {
    // Button callbacks fire inside ProcessMouse and the key actions after it, so any Choose made
    // during this call sets the value returned.
    mResult = MBR_NONE;
    if (!mPanel.IsActive())
        return MBR_NONE;
    mPanel.Update(input.mDt);
    mContainer.ProcessMouse(input);
    // Layout runs every frame because the panel moves while it slides.
    Layout();
    // Enter acts only when there is an OK button. Escape cancels, or takes OK when the box has no
    // Cancel.
    if (input.KeyPressed(tessel::keys::kEnter) && mOk)
        OkAction();
    if (input.KeyPressed(tessel::keys::kEscape)) {
        if (mCancel)
            CancelAction();
        else
            OkAction();
    }
    return mResult;
}

void TMessageBox::Draw(const TUiContext& context) {
    if (!mPanel.IsActive())
        return;
    const int base = mContainer.mBaseDepth;
    // The frame is drawn 10 pixels right of the panel's x.
    mFrame.Draw(context, mPanel.mX + 10, mPanel.mY, kWidth, kHeight, base, context.mDt);
    mContainer.Draw(context);
    if (!mText.empty()) {
        if (const TFont* font = Ui().Font(FONT_CANDRA_MAIN_MENU)) {
            // The text has breaks + 1 lines, each a line height plus the gap, centred on panel row
            // 166. Three lines with a step of 30 start at y + 166 − 45.
            int breaks = 0;
            for (wchar_t c : mText)
                breaks += c == L'\\';
            const int step = static_cast<int>(font->mLineGap) + font->mLineHeight;
            const int top = mPanel.mY + 166 - (step * (breaks + 1)) / 2;
            DrawText(mText.c_str(), *font, context.mKeeper, TTextAlign{1, 0}, mPanel.mX + 270, top, base - 10,
                     kUiTextColour, 1.0f, TSlant{});
            // The details row starts just under the last text line.
            DrawDetails(context, top + step * (breaks + 1));
        }
    }
    // The dim is the panel's opacity times 128, at a larger depth than the box so it lies behind
    // it.
    DrawDim(context.mKeeper, mPanel.Opacity() * 128.0f, base + 100);
}

// The cells share the width of the text, each caption over its value and a thin gilt rule between
// neighbours; a caption too wide for its cell (a longer translation) is drawn smaller. The row sits
// between the text and the buttons.
void TMessageBox::DrawDetails(const TUiContext& context, int textBottom) const {
    if (mDetails.empty())
        return;
    const TFont* caption = Ui().Font(FONT_OBJECT_COUNT);
    const TFont* value = Ui().Font(FONT_CLOCK_DIGITS);
    if (!caption || !value)
        return;
    constexpr int kRowGap = 14, kCaptionToValue = 2, kCellMargin = 8, kMaxCellWidth = 132;
    constexpr uint32_t kRuleColour = 0x90D2A859u, kCaptionColour = 0xFFE8D9A8u;
    const int n = static_cast<int>(mDetails.size());
    // The cells split kTextWidth equally, capped at 132 each. Three cells get 132, since 153 is
    // over the cap, and five get 92.
    const int cellWidth = std::min(kMaxCellWidth, static_cast<int>(kTextWidth) / n);
    const int captionHeight = caption->mLineHeight, valueHeight = value->mLineHeight;
    const int rowHeight = captionHeight + kCaptionToValue + valueHeight;
    // Under the text, and never into the buttons.
    const int top = std::min(textBottom + kRowGap, mPanel.mY + kButtonsTop - kRowGap - rowHeight);
    // The row is centred on x + 270, the same centre the text uses.
    const int left = mPanel.mX + 270 - n * cellWidth / 2;
    const int depth = mContainer.mBaseDepth - 10;
    for (int i = 0; i < n; ++i) {
        const TResultCell& cell = mDetails[static_cast<size_t>(i)];
        const int centre = left + i * cellWidth + cellWidth / 2;
        const float width = TextWidth(*caption, cell.mLabel.c_str(), nullptr, 1.0f, 0.0f);
        const float room = static_cast<float>(cellWidth - 2 * kCellMargin);
        // A caption wider than its cell minus both margins is scaled down. One 150 wide in a
        // 116-wide room draws at about 0.77.
        const float scale = width > room ? room / width : 1.0f;
        DrawText(cell.mLabel.c_str(), *caption, context.mKeeper, TTextAlign{1, 0}, centre, top, depth,
                 kCaptionColour, scale, TSlant{});
        DrawText(cell.mValue.c_str(), *value, context.mKeeper, TTextAlign{1, 0}, centre,
                 top + captionHeight + kCaptionToValue, depth, kUiTextColour, 1.0f, TSlant{});
        // Rules go only between cells, on the left edge of each cell from the second on, inset 4
        // from the top and the bottom.
        if (i > 0)
            DrawBox(context.mKeeper, kRuleColour, left + i * cellWidth, top + 4, 1, rowHeight - 8, depth);
    }
}

void TMessageBox::OverrideActions(TAction ok, TAction cancel, void* userData) {
    // A null action leaves the default Choose, since OkAction and CancelAction test each pointer.
    // Both overrides share the one userData.
    mOkOverride = ok;
    mCancelOverride = cancel;
    mOverrideData = userData;
}

} // namespace zel
