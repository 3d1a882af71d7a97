#pragma once
// The modal message box: a wrapped text over a decorated frame with OK and optionally Cancel, sliding
// in from above and falling out after the choice.
#include <memory>
#include <string>

#include "game/core/task_results.h"
#include "game/frontend/button.h"
#include "game/frontend/dialog_frame.h"
#include "game/frontend/slide_panel.h"

namespace zel {

enum TMessageBoxResult { MBR_NONE = 0, MBR_OK = 1, MBR_CANCEL = 2 };

class TMessageBox {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 363;
    static constexpr float kTextWidth = 460.0f;
    static constexpr int kButtonsTop = 268;

    // An owner may replace what OK or Cancel does (the default: that result, then close).
    using TAction = void (*)(void* userData, TMessageBox& box);

    explicit TMessageBox(bool withCancel);
    ~TMessageBox();

    // withCancel absent: Cancel stays as it is.
    void Show(const std::wstring& text, TMayBe<bool> withCancel = TMayBe<bool>());
    // Takes the frame's input; the result is non-zero only in the frame of the choice.
    int Update(TFrameInput& input);
    // Draws the box as it stands (nothing once it has gone).
    void Draw(const TUiContext& context);
    bool IsOpen() const { return mPanel.IsActive(); }

    // Sets the result and slides the box out.
    void Choose(int result);
    void OkAction();
    void CancelAction();

    bool HasOk() const { return mOk != nullptr; }
    bool HasCancel() const { return mCancel != nullptr; }
    TFadeButton* OkButton() { return mOk.get(); }
    TFadeButton* CancelButton() { return mCancel.get(); }
    const std::wstring& Text() const { return mText; }
    // A row of captioned values under the text (a task's results); the next Show clears it.
    void SetDetails(std::vector<TResultCell> cells) { mDetails = std::move(cells); }
    const std::vector<TResultCell>& Details() const { return mDetails; }
    void Layout();
    // Rebuilds both buttons: each is there only when wanted.
    void SetButtons(bool withOk, bool withCancel);
    // What OK and Cancel do instead of closing with their result (null keeps the default).
    void OverrideActions(TAction ok, TAction cancel, void* userData);

    // The depth the box and its buttons are drawn at (smaller is nearer).
    void SetDepth(int depth) { mContainer.mBaseDepth = depth; }
    int Depth() const { return mContainer.mBaseDepth; }
    // Where the sliding box stands now, and how opaque it is (the dim under it follows).
    int X() const { return mPanel.mX; }
    int Y() const { return mPanel.mY; }
    float Opacity() const { return mPanel.Opacity(); }
    bool IsClosing() const { return mPanel.IsClosing(); }

private:
    TSlidePanel mPanel{kWidth, kHeight};
    TWidgetContainer mContainer{-2000};
    TDialogFrame mFrame;
    int mResult = MBR_NONE;
    TAction mOkOverride = nullptr;
    TAction mCancelOverride = nullptr;
    void* mOverrideData = nullptr;
    std::unique_ptr<TFadeButton> mOk;
    std::unique_ptr<TFadeButton> mCancel;
    std::wstring mText;
    std::vector<TResultCell> mDetails;

    void DrawDetails(const TUiContext& context, int textBottom) const;
};

// The screen dim under dialogs: black over the whole screen with that alpha (0..255).
void DrawDim(d3d::TGeometryKeeper& keeper, float alpha, int depth);

} // namespace zel
