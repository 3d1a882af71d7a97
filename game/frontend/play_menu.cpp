/*
 * Builds the play menu's buttons on each Open from a short list of specs and lays them out
 * relative to a sliding panel. Every button press goes through a member action that either records
 * a result and starts the panel closing, or, with a game in progress, first opens a confirmation
 * box and records a pending PMR_CONFIRM_* state. Update runs the panel and either the confirmation
 * or the buttons, and turns an OK answer into the matching new-game result. A finished choice is
 * returned from Update in one frame only.
 */
#include "play_menu.h"

#include "game/core/draw_context.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace global = regions::global;
using loc::TGameLocStrings;

// Adapts a member action to the button's plain callback; the data pointer given to SetCallback
// must be the TPlayMenu itself.
template <void (TPlayMenu::*Action)()> void Call(void* menu) {
    (static_cast<TPlayMenu*>(menu)->*Action)();
}

} // namespace

TPlayMenu::TPlayMenu() {
    // The confirmation box gets its own depth, kept apart from the panel's kBaseDepth and the
    // dim's kDimDepth.
    mConfirm.SetDepth(kConfirmDepth);
}

void TPlayMenu::Open(bool hasContinue, bool continueIsClassic) {
    mPanel.Open();
    mResult = PMR_NONE;
    mHasContinue = hasContinue;
    // Buttons are rebuilt on each Open, so the continue entry exists only when a game is in
    // progress.
    mEntries.clear();
    // One row per button: the localized string slot with its id, the image set and the action its
    // press runs.
    struct TSpec {
        loc::TLocString* TGameLocStrings::*mSlot;
        const char* mId;
        int mImages;
        TButton::TCallback mAction;
    };
    std::vector<TSpec> specs;
    if (hasContinue) {
        if (continueIsClassic)
            specs.push_back({&TGameLocStrings::play_menu_continue_classic, "play_menu_continue_classic",
                             global::kWideButton0, Call<&TPlayMenu::Continue>});
        else
            specs.push_back({&TGameLocStrings::play_menu_continue_relax, "play_menu_continue_relax",
                             global::kWideButton0, Call<&TPlayMenu::Continue>});
    }
    specs.push_back({&TGameLocStrings::play_menu_classic_mode, "play_menu_classic_mode", global::kWideButton0,
                     Call<&TPlayMenu::NewClassic>});
    specs.push_back({&TGameLocStrings::play_menu_relax_mode, "play_menu_relax_mode", global::kWideButton0,
                     Call<&TPlayMenu::NewRelax>});
    specs.push_back({&TGameLocStrings::play_menu_cancel, "play_menu_cancel", global::kFadeButton0,
                     Call<&TPlayMenu::Cancel>});
    // Buttons are spread evenly over the panel height: with continue, 363 / 5 = 72, so centres
    // fall at 72, 144, 216 and 288; without it, 363 / 4 = 90, so centres fall at 90, 180 and 270.
    const int step = kHeight / (hasContinue ? 5 : 4);
    int k = 1;
    for (const TSpec& spec : specs) {
        TEntry entry;
        entry.mButton = std::make_unique<TFadeButton>(mContainer, GlobalButtonImages(spec.mImages),
                                                      UiText(spec.mSlot, spec.mId).mText, ArialButtonFonts());
        entry.mButton->mPressedImageShift = 0;
        entry.mButton->SetCallback(spec.mAction, this);
        entry.mOffsetX = (kWidth - entry.mButton->mWidth) / 2;
        // k * step is the button's centre, so half its height is taken off to get its top.
        entry.mOffsetY = k * step - entry.mButton->mHeight / 2;
        mEntries.push_back(std::move(entry));
        ++k;
    }
    // Places the buttons at once so they start at the panel's opening position.
    Layout();
}

// Offsets are relative to the panel, so this runs every frame while the panel slides.
void TPlayMenu::Layout() {
    for (TEntry& e : mEntries)
        e.mButton->SetPosition(mPanel.mX + e.mOffsetX, mPanel.mY + e.mOffsetY);
}

// The result is reported by the Update that made the choice; the start of the next Update clears
// it.
void TPlayMenu::Choose(int result) {
    mResult = result;
    mPanel.Close();
}

void TPlayMenu::Continue() {
    // Ignored while closing or while the question is open, so a second press cannot replace a
    // choice; Enter also lands here and does nothing without a game in progress.
    if (mHasContinue && !mPanel.IsClosing() && !mConfirm.IsOpen())
        Choose(PMR_CONTINUE);
}

void TPlayMenu::Cancel() {
    if (!mPanel.IsClosing() && !mConfirm.IsOpen())
        Choose(PMR_CANCEL);
}

void TPlayMenu::NewClassic() {
    if (mPanel.IsClosing() || mConfirm.IsOpen())
        return;
    // With nothing in progress there is nothing to lose, so the choice is made without asking.
    if (!mHasContinue)
        return Choose(PMR_NEW_CLASSIC);
    mConfirm.Show(
        UiText(&TGameLocStrings::are_you_sure_exit_new_classic, "are_you_sure_exit_new_classic").mText);
    // Marks which new game the open question is about; Update reads this when the answer comes.
    mResult = PMR_CONFIRM_CLASSIC;
}

void TPlayMenu::NewRelax() {
    if (mPanel.IsClosing() || mConfirm.IsOpen())
        return;
    if (!mHasContinue)
        return Choose(PMR_NEW_RELAX);
    mConfirm.Show(UiText(&TGameLocStrings::are_you_sure_exit_new_relax, "are_you_sure_exit_new_relax").mText);
    mResult = PMR_CONFIRM_RELAX;
}

int TPlayMenu::Update(TFrameInput& input) {
    // A choice is reported once; the panel then slides out without taking another.
    if (mResult >= PMR_CONTINUE && mResult <= PMR_CANCEL)
        mResult = PMR_NONE;
    // A closed menu takes no input and reports nothing.
    if (!mPanel.IsActive())
        return PMR_NONE;
    mPanel.Update(input.mDt);
    Layout();
    // While the question is open only it gets input; the buttons and keys are skipped, and the
    // pending 5 or 6 is what gets returned.
    if (mConfirm.IsOpen()) {
        const int answer = mConfirm.Update(input);
        if (answer == MBR_OK && (mResult == PMR_CONFIRM_CLASSIC || mResult == PMR_CONFIRM_RELAX))
            Choose(mResult == PMR_CONFIRM_CLASSIC ? PMR_NEW_CLASSIC : PMR_NEW_RELAX);
        else if (answer == MBR_CANCEL)
            mResult = PMR_NONE;
        return mResult;
    }
    // While the panel slides out, mResult was already cleared at the top, so nothing is reported
    // again.
    if (mPanel.IsClosing())
        return mResult;
    // Clears the result so only this frame's clicks and keys can set it.
    mResult = PMR_NONE;
    // Button presses fire their callbacks here, which set mResult through the actions above.
    mContainer.ProcessMouse(input);
    if (input.KeyPressed(tessel::keys::kEnter))
        Continue();
    if (input.KeyPressed(tessel::keys::kEscape))
        Cancel();
    return mResult;
}

void TPlayMenu::Draw(const TUiContext& context) {
    if (!mPanel.IsActive())
        return;
    mFrame.Draw(context, mPanel.mX, mPanel.mY, kWidth, kHeight, kBaseDepth, context.mDt);
    mContainer.Draw(context);
    // The dim follows the panel's opacity, reaching 128 of 255 when the panel is fully in.
    DrawDim(context.mKeeper, mPanel.Opacity() * 128.0f, kDimDepth);
    mConfirm.Draw(context);
}

} // namespace zel
