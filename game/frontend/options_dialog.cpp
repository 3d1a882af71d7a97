/*
 * Runs the options panel, with sound and music sliders, custom-cursor and full-screen boxes, and
 * OK and Cancel buttons. Open records the mixer's volumes, the window mode and the cursor state as
 * the values to return to. Slider moves set the mixer at once and mark mVolumesChanged, and the
 * cursor box takes effect every Update. Ok commits the choices: it posts a mode change only if the
 * box changed, saves the volumes, writes the cursor setting, saves the user config and the
 * profiles, and slides the panel out. Cancel restores the recorded volumes and cursor. Update must
 * run every frame, because Ok and Cancel act through the input pointer it keeps.
 */
#include "options_dialog.h"
#include "tessel/main_loop/key_codes.h"

#include <algorithm>

#include "game/audio/audio.h"
#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/frontend/message_box.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "tessel/main_loop/main_loop.h"

namespace zel {

namespace {

namespace global = regions::global;
constexpr int kRegionTrackSound = global::kSliderTrackSound;
constexpr int kRegionTrackMusic = global::kSliderTrackMusic;
constexpr int kRegionCorner0 = global::kOptionsCorner0;
constexpr int kRegionKnobSound = global::kSliderKnobSound;
constexpr int kRegionKnobMusic = global::kSliderKnobMusic;
constexpr int kRegionBoxOff = global::kCheckBoxOff0;
constexpr int kRegionBoxOn = global::kCheckBoxOn0;
constexpr int kRegionButtons = global::kFadeButton0;
using tessel::keys::kEscape;

// Clamps to 0..1 and does nothing without audio; the slider callbacks and Cancel both use it.
void SetVolume(int soundClass, float fraction) {
    if (TAudio* audio = Ui().Audio())
        audio->SetVolume(soundClass, std::clamp(fraction, 0.0f, 1.0f));
}

} // namespace

void TOptionsDialog::OnSound(void* dialog, float fraction) {
    SetVolume(SC_ORDINARY, fraction);
    // This flag tells Ok to save the volumes and Cancel to restore them.
    static_cast<TOptionsDialog*>(dialog)->mVolumesChanged = true;
}

void TOptionsDialog::OnMusic(void* dialog, float fraction) {
    SetVolume(SC_MUSIC, fraction);
    static_cast<TOptionsDialog*>(dialog)->mVolumesChanged = true;
}

void TOptionsDialog::OnOk(void* dialog) {
    static_cast<TOptionsDialog*>(dialog)->Ok();
}
void TOptionsDialog::OnCancel(void* dialog) {
    static_cast<TOptionsDialog*>(dialog)->Cancel();
}

TOptionsDialog::TOptionsDialog()
    : mSoundTrack(mContainer, Ui().Region(kRegionTrackSound)),
      mMusicTrack(mContainer, Ui().Region(kRegionTrackMusic)),
      mSound(mContainer, Ui().Region(kRegionKnobSound), Ui().Region(kRegionKnobSound + 1)),
      mMusic(mContainer, Ui().Region(kRegionKnobMusic), Ui().Region(kRegionKnobMusic + 1)),
      mCustomCursor(mContainer, GlobalButtonImages(kRegionBoxOff), GlobalButtonImages(kRegionBoxOn)),
      mFullScreen(mContainer, GlobalButtonImages(kRegionBoxOff), GlobalButtonImages(kRegionBoxOn)),
      mOkButton(mContainer, GlobalButtonImages(kRegionButtons),
                UiText(&loc::TGameLocStrings::button_ok, "button_ok").mText, ArialButtonFonts()),
      mCancelButton(mContainer, GlobalButtonImages(kRegionButtons),
                    UiText(&loc::TGameLocStrings::button_cancel, "button_cancel").mText, ArialButtonFonts()) {
    // The dialog draws its own corners from four consecutive regions instead of the frame's.
    mFrame.mDrawCorners = false;
    for (int i = 0; i < 4; ++i)
        mCorners[i] = Ui().Region(kRegionCorner0 + i);
    mFullScreen.mInsetHitArea = true;
    mSound.SetChangeCallback(OnSound, this);
    mMusic.SetChangeCallback(OnMusic, this);
    mOkButton.SetCallback(OnOk, this);
    mCancelButton.SetCallback(OnCancel, this);
    Layout();
}

void TOptionsDialog::Layout() {
    const int X = mPanel.mX, Y = mPanel.mY;
    const int T = Y + 80;
    // c is half the track width, and both tracks are centred on x + 215. A knob runs from 8 pixels
    // inside the track's left edge to 8 inside its right edge, less the knob's width.
    const int c = mSoundTrack.mWidth / 2;
    mSoundTrack.SetPosition(X + 215 - c, T + 69);
    mMusicTrack.SetPosition(X + 215 - c, T + 154);
    mSound.SetRange(X + 215 - c + 8, X + 215 + c - mSound.mWidth - 8, T + 61);
    mMusic.SetRange(X + 215 - c + 8, X + 215 + c - mMusic.mWidth - 8, T + 146);
    mCustomCursor.SetPosition(X + 65, T + 220);
    mFullScreen.SetPosition(X + 65, T + 280);
    // Both buttons place their tops from OK's height, y + 520 minus that height. OK starts 40 in,
    // and Cancel ends at 390.
    mOkButton.SetPosition(X + 40, Y + 520 - mOkButton.mHeight);
    mCancelButton.SetPosition(X + 390 - mCancelButton.mWidth, Y + 520 - mOkButton.mHeight);
}

void TOptionsDialog::Open(TFrameInput& input) {
    // Kept for Ok and Cancel, which need the main loop and the cursor flag; Update refreshes it
    // every frame.
    mInput = &input;
    mVisible = true;
    const TPlayer* player = GetCurrentPlayer();
    // The sliders and the box show what the game does now: the mixer's volumes and the window's mode,
    // which need not be the player's record (the configuration may have started the game otherwise).
    const TAudio* audio = Ui().Audio();
    // Each volume comes from the mixer, else from the player's record, else full volume.
    mSavedMusic = audio ? audio->GetVolume(SC_MUSIC) : player ? player->mGameOptionMusic : 1.0f;
    mMusic.SetFraction(mSavedMusic);
    mSavedSound = audio ? audio->GetVolume(SC_ORDINARY) : player ? player->mGameOptionSound : 1.0f;
    mSound.SetFraction(mSavedSound);
    mVolumesChanged = false;
    // Full screen comes from the running mode, else from a player record equal to 1.
    mSavedFullScreen = input.mMainLoop ? input.mMainLoop->GetCurrentMode().fullscreen
                                       : player && player->mGameOptionIsFullScreen == 1;
    mFullScreen.SetChecked(mSavedFullScreen);
    // The custom cursor is on exactly when the system cursor is hidden.
    mSavedCustomCursor = !input.mSystemCursorVisible;
    mCustomCursor.SetChecked(mSavedCustomCursor);
    mPanel.Open();
}

// A dialog on its way out takes no second choice: an Escape after OK must not undo what OK saved.
void TOptionsDialog::Ok() {
    if (mPanel.IsClosing())
        return;
    TPlayer* player = GetCurrentPlayer();
    const bool fullScreen = mFullScreen.IsChecked();
    // Only a box the player changed changes the mode.
    if (mInput && mInput->mMainLoop && fullScreen != mSavedFullScreen) {
        TMainLoop& loop = *mInput->mMainLoop;
        // No request is posted when the window already has that mode.
        if (fullScreen != loop.GetCurrentMode().fullscreen) {
            d3d::TVideoMode mode = loop.GetCurrentMode();
            mode.fullscreen = fullScreen;
            loop.PostVideoModeRequest(mode);
        }
    }
    // The player's record is written even when no request was posted.
    if (player)
        player->mGameOptionIsFullScreen = fullScreen ? 1 : 0;
    // Volumes that were never moved are neither saved nor copied to the player.
    if (mVolumesChanged) {
        if (TAudio* audio = Ui().Audio()) {
            audio->SaveVolumes();
            if (player) {
                player->mGameOptionSound = audio->GetVolume(SC_ORDINARY);
                player->mGameOptionMusic = audio->GetVolume(SC_MUSIC);
            }
        }
    }
    const bool custom = mCustomCursor.IsChecked();
    if (player)
        player->mGameOptionIsGameCursor = custom ? 1 : 0;
    if (mInput)
        mInput->mSystemCursorVisible = !custom;
    // Stored as "1" or "0" under is_custom_cursor.
    config::SetString("is_custom_cursor", Format("%i", custom ? 1 : 0).c_str());
    // A full or read-only user folder must not end the game: the settings stay in memory and the
    // profiles are still saved.
    try {
        config::SaveUserConfig();
    } catch (const TError& e) {
        LOG_ERROR("user configuration not saved: %s", e.what());
    }
    // The profiles are saved even when the user config could not be written.
    SaveProfiles();
    mPanel.Close();
}

void TOptionsDialog::Cancel() {
    if (mPanel.IsClosing())
        return;
    TPlayer* player = GetCurrentPlayer();
    if (mVolumesChanged) {
        SetVolume(SC_ORDINARY, mSavedSound);
        SetVolume(SC_MUSIC, mSavedMusic);
        if (player) {
            player->mGameOptionSound = mSavedSound;
            player->mGameOptionMusic = mSavedMusic;
        }
    }
    // The cursor is restored in the player, the box and the input. Full screen needs no undo,
    // because only Ok changes it.
    if (player)
        player->mGameOptionIsGameCursor = mSavedCustomCursor ? 1 : 0;
    mCustomCursor.SetChecked(mSavedCustomCursor);
    if (mInput)
        mInput->mSystemCursorVisible = !mSavedCustomCursor;
    mPanel.Close();
}

void TOptionsDialog::Update(TFrameInput& input) {
    mInput = &input;
    TPlayer* player = GetCurrentPlayer();
    // A pending mode request wins: the box, the saved value and the player's record all follow it,
    // so Ok will not request it again.
    if (input.mMainLoop && input.mMainLoop->HasVideoModeRequest()) {
        const bool requested = input.mMainLoop->GetVideoModeRequest().fullscreen;
        if (player)
            player->mGameOptionIsFullScreen = requested ? 1 : 0;
        mFullScreen.SetChecked(requested);
        mSavedFullScreen = requested;
    }
    mPanel.Update(input.mDt);
    Layout();
    mContainer.ProcessMouse(input);
    // The cursor follows the box at once.
    input.mSystemCursorVisible = !mCustomCursor.IsChecked();
    // The player's record follows the box every frame, which is why Cancel has to restore it.
    if (player)
        player->mGameOptionIsGameCursor = mCustomCursor.IsChecked() ? 1 : 0;
    // Escape goes through Cancel, which ignores it once the panel is closing.
    if (input.KeyPressed(kEscape))
        Cancel();
    // mVisible turns false only after the slide-out ends; Draw checks it.
    mVisible = mPanel.IsActive();
}

void TOptionsDialog::Draw(const TUiContext& context) {
    if (!mVisible)
        return;
    mContainer.Draw(context);
    const int X = mPanel.mX, Y = mPanel.mY, T = Y + 80;
    const int base = mContainer.mBaseDepth;
    mFrame.Draw(context, X, Y, kWidth, kHeight, base + 20, context.mDt);
    const int d = mCorners[0].mWidth;
    // Each corner is centred on a panel corner: (x − 6, y − 6), (x + 424, y − 6), (x + 424, y +
    // 554) and (x − 6, y + 554), moved back by half the sprite width d.
    const int cornerX[4] = {X - d / 2 - 6, X + 424 - d / 2, X + 424 - d / 2, X - d / 2 - 6};
    const int cornerY[4] = {Y - d / 2 - 6, Y - d / 2 - 6, Y + 554 - d / 2, Y + 554 - d / 2};
    for (int i = 0; i < 4; ++i)
        context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, mCorners[i], cornerX[i], cornerY[i], base + 10);

    struct TLabel {
        // A pointer to the TGameLocStrings member that holds the string, passed to UiText with its
        // id.
        loc::TLocString* loc::TGameLocStrings::*mSlot;
        const char* mId;
        // mAlign is the horizontal part of TTextAlign; the vertical part is always 3.
        int mFont, mAlign, mX, mY;
    };
    const TLabel labels[] = {
        {&loc::TGameLocStrings::options_menu_title, "options_menu_title", FONT_CANDRA_MAIN_MENU, 1,
         kScreenCenterX, T},
        {&loc::TGameLocStrings::options_sound_volume, "options_sound_volume", FONT_BREEZE_DIALOG, 1, X + 215,
         T + 72},
        {&loc::TGameLocStrings::options_music_volume, "options_music_volume", FONT_BREEZE_DIALOG, 1, X + 215,
         T + 157},
        {&loc::TGameLocStrings::options_game_cursor, "options_game_cursor", FONT_BREEZE_DIALOG, 0, X + 130,
         T + 268},
        {&loc::TGameLocStrings::options_fullscreen, "options_fullscreen", FONT_BREEZE_DIALOG, 0, X + 130,
         T + 328},
    };
    for (const TLabel& l : labels)
        if (const TFont* font = Ui().Font(l.mFont))
            DrawText(UiText(l.mSlot, l.mId).mText.c_str(), *font, context.mKeeper, TTextAlign{l.mAlign, 3},
                     l.mX, l.mY, base - 3, kUiTextColour, 1.0f, TSlant{});
    // The dim follows the panel's opacity up to 128 and is drawn at base + 50, behind the panel.
    DrawDim(context.mKeeper, mPanel.Opacity() * 128.0f, base + 50);
}

} // namespace zel
