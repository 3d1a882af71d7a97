#pragma once
// The options dialog: sound and music volume, the game's own cursor, full screen. Opened from the
// main menu and from the in-game menu.
#include "game/frontend/button.h"
#include "game/frontend/dialog_frame.h"
#include "game/frontend/slide_panel.h"
#include "game/frontend/slider.h"

namespace zel {

class TOptionsDialog {
public:
    static constexpr int kWidth = 430;
    static constexpr int kHeight = 560;

    TOptionsDialog();

    void Open(TFrameInput& input);
    // Runs and draws the dialog while it is visible.
    void Update(TFrameInput& input);
    bool IsVisible() const { return mVisible; }

    void Ok();
    void Cancel();
    void Layout();

    TSlidePanel mPanel{kWidth, kHeight};
    TWidgetContainer mContainer{-21000};
    TDialogFrame mFrame;
    d3d::TSprite mCorners[4];
    TPicture mSoundTrack;
    TPicture mMusicTrack;
    TSlider mSound;
    TSlider mMusic;
    TCheckBox mCustomCursor;
    TCheckBox mFullScreen;
    TFadeButton mOkButton;
    TFadeButton mCancelButton;

    bool mVisible = false;
    bool mVolumesChanged = false;
    float mSavedSound = 1.0f;
    float mSavedMusic = 1.0f;
    bool mSavedCustomCursor = true;
    bool mSavedFullScreen = false; // the mode shown when the dialog opened

private:
    TFrameInput* mInput = nullptr; // the frame being run, for the buttons' actions
};

} // namespace zel
