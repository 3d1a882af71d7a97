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
    // Takes the frame's input while the dialog is visible.
    void Update(TFrameInput& input);
    void Draw(const TUiContext& context);
    bool IsVisible() const { return mVisible; }

    void Ok();
    void Cancel();

    // Where the panel stands now, and the controls a player clicks (screen rectangles).
    TPoint Position() const { return {mPanel.mX, mPanel.mY}; }
    TRect SoundKnob() const { return mSound.Bounds(); }
    TRect CustomCursorBox() const { return mCustomCursor.Bounds(); }
    TRect FullScreenBox() const { return mFullScreen.Bounds(); }
    bool CustomCursorChecked() const { return mCustomCursor.IsChecked(); }
    bool FullScreenChecked() const { return mFullScreen.IsChecked(); }
    // A slider moved since the dialog opened.
    bool VolumesChanged() const { return mVolumesChanged; }

private:
    static void OnSound(void* dialog, float fraction);
    static void OnMusic(void* dialog, float fraction);
    static void OnOk(void* dialog);
    static void OnCancel(void* dialog);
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
    TFrameInput* mInput = nullptr; // the frame being run, for the buttons' actions
};

} // namespace zel
