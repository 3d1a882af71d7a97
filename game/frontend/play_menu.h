#pragma once
// The play menu over the main menu: continue the game in progress, start a new classic (timed) or
// relaxed (untimed) game, or go back. A new game over one in progress asks first.
#include <memory>

#include "game/frontend/button.h"
#include "game/frontend/dialog_frame.h"
#include "game/frontend/message_box.h"
#include "game/frontend/slide_panel.h"

namespace zel {

enum TPlayMenuResult {
    PMR_NONE = 0,
    PMR_CONTINUE = 1,
    PMR_NEW_CLASSIC = 2,
    PMR_NEW_RELAX = 3,
    PMR_CANCEL = 4,
    PMR_CONFIRM_CLASSIC = 5,
    PMR_CONFIRM_RELAX = 6
};

class TPlayMenu {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 363;
    static constexpr int kBaseDepth = -23000;
    static constexpr int kDimDepth = -22900;
    static constexpr int kConfirmDepth = -25000;

    TPlayMenu();

    void Open(bool hasContinue, bool continueIsClassic);
    // Takes the frame's input; a choice (1 to 4) is reported in its frame only.
    int Update(TFrameInput& input);
    void Draw(const TUiContext& context);
    bool IsOpen() const { return mPanel.IsActive(); }
    bool IsClosing() const { return mPanel.IsClosing(); }
    // The question before a new game replaces the one in progress.
    bool IsConfirmOpen() const { return mConfirm.IsOpen(); }

    struct TEntry {
        std::unique_ptr<TFadeButton> mButton;
        int mOffsetX = 0;
        int mOffsetY = 0;
    };
    // The present buttons from the top: continue (with a game in progress), classic, relax, cancel.
    const std::vector<TEntry>& Entries() const { return mEntries; }

    void Continue();
    void NewClassic();
    void NewRelax();
    void Cancel();

private:
    TSlidePanel mPanel{kWidth, kHeight};
    TWidgetContainer mContainer{kBaseDepth};
    TDialogFrame mFrame;
    TMessageBox mConfirm{true};

    void Choose(int result);
    void Layout();

    std::vector<TEntry> mEntries;
    bool mHasContinue = false;
    int mResult = PMR_NONE;
};

} // namespace zel
