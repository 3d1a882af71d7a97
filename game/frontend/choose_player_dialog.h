#pragma once
// The player choice: a scrolling list of the players with New player, Delete, Select and Cancel, the
// arrows and a scroll knob, and under the list the selected player's progress (case reached, mode,
// trophies); it drops in from above and falls out at the bottom.
#include <map>
#include <string>

#include "game/core/player_profiles.h"
#include "game/frontend/button.h"
#include "game/frontend/choose_player_art.h"
#include "game/frontend/dialog_frame.h"
#include "game/frontend/message_box.h"
#include "game/frontend/name_entry_box.h"
#include "game/frontend/slider.h"

namespace zel {

enum TChoosePlayerResult { CPR_NONE = 0, CPR_SELECTED = 1, CPR_CANCELLED = 2 };

class TChoosePlayerDialog {
public:
    static constexpr int kX = 226;
    static constexpr int kRestY = 110;
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 520;
    static constexpr int kBaseDepth = -500;
    static constexpr int kVisibleRows = 6;
    static constexpr int kRowHeight = 33;

    TChoosePlayerDialog(TGameProfiles& profiles, const TChoosePlayerArt& art);

    void Open();
    // Takes the frame's input while the dialog is open; the result is non-zero only in the frame of the
    // choice.
    int Update(TFrameInput& input);
    void Draw(const TUiContext& context);
    bool IsOpen() const { return mOpen; }

    // The list: the selected row (-1: none) and the first row in view.
    int Selected() const { return mSelected; }
    int FirstVisibleRow() const;
    void Select(int index);
    void ScrollTo(int row);

    // What the buttons and keys do.
    void SelectAction();
    void DeleteAction();
    void CancelAction();
    void CreateAction();
    void Up();
    void Down();

    int X() const { return kX; }
    int Y() const;

    bool UpDisabled() const { return mUp.mDisabled; }
    // More players than rows: the arrows and the knob show.
    bool IsScrolling() const { return mSelected >= 0 && Count() > kVisibleRows; }
    bool IsDeleteQuestionOpen() const { return mDeleteBox.IsOpen(); }
    const TNameEntryBox& NameBox() const { return mNameBox; }

private:
    void Layout();
    TWidgetContainer mContainer{kBaseDepth};
    TFadeButton mCreate;
    TFadeButton mDelete;
    TFadeButton mSelect;
    TFadeButton mCancel;
    TButton mUp;
    TButton mDown;
    TSlider mScroll;
    TNameEntryBox mNameBox;
    TMessageBox mDeleteBox{true};

    int Count() const { return static_cast<int>(mProfiles.GetEntries().size()); }
    // Sets the knob from a fraction of the scroll range, and the arrows' disabled looks.
    void SetScrollFraction(float fraction);
    void UpdateArrows();
    void Hide();
    bool IsHiding() const { return mHide.mSpeed > 0.0f; }
    void ListClicks(TFrameInput& input);
    void DrawRows(const TUiContext& context);
    void ApplyChosenOptions();

    TGameProfiles& mProfiles;
    const TChoosePlayerArt& mArt;
    TDialogFrame mFrame;
    TTimeRamp mShow{0.3f, 0.0f, 0.0f};
    TTimeRamp mHide{0.3f, 0.0f, 0.0f};
    bool mOpen = false;
    int mSelected = -1;
    // The progress line of each player shown so far, by profile id (read once per opening).
    std::map<int, std::wstring> mProgress;
    // The view's place in the list, 0 (top) to 1; the knob shows it in whole pixels.
    float mScrollFraction = 0.0f;
    int mResult = CPR_NONE;
    TFrameInput* mInput = nullptr; // the frame being run, for the options a selection applies
};

} // namespace zel
