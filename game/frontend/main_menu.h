#pragma once
// The front end: the splash screens once, then the main menu over the night town with its buttons,
// welcome line, rays and floating title, and the dialogs it opens (player choice, options, play menu,
// credits). It hands over to the game when the player chooses to play.
#include <memory>
#include <string>

#include "game/core/game_screen.h"
#include "game/core/player_profiles.h"
#include "game/frontend/button.h"
#include "game/frontend/choose_player_art.h"
#include "game/frontend/choose_player_dialog.h"
#include "game/frontend/credits_screen.h"
#include "game/frontend/dialog_frame.h"
#include "game/frontend/menu_backdrop.h"
#include "game/frontend/menu_rays.h"
#include "game/frontend/name_entry_box.h"
#include "game/frontend/options_dialog.h"
#include "game/frontend/play_menu.h"
#include "game/frontend/splash_system.h"
#include "game/frontend/trophies_screen.h"

namespace zel {

class TMainMenu : public TGameScreen {
public:
    // The engine context is the first frame's input. With no current player the name box opens at once,
    // without Cancel.
    TMainMenu(const TFrameInput& engine, TGameProfiles& profiles);
    ~TMainMenu() override;

    // The main menu becomes the visible front end again (after a game, or the credits).
    void Reset();
    // One frame of the front end; done (to the map) once the player chose to play and the screen is black.
    TScreenResult Update(TFrameInput& input) override;
    // No splash screens: the menu rises at once (a developer start that falls back to the menu).
    void SkipSplash();

    bool IsVisible() const { return mVisible; }
    bool IsBusy() const { return mBusy; }

    // What the buttons do (nothing while the menu is locked).
    void ChoosePlayerAction();
    void PlayAction();
    void OptionsAction();
    void CreditsAction();
    void TrophiesAction();
    void ExitAction();

private:
    void Advance(TFrameInput& input);
    void MenuFrame(TFrameInput& input);
    void StartPlay();
    void DrawWelcome(const TFrameInput& input);
    void PlaceButtons();

    TGameProfiles& mProfiles;
    TMayBe<int> mHandover;
    bool mVisible = false;
    bool mShown = false;
    bool mFirstShowSound = true;
    bool mBusy = false;
    bool mCreditsTransition = false;
    bool mLocked = false;
    std::unique_ptr<TSplashSystem> mSplash;
    bool mSplashDone = false;

    TWidgetContainer mContainer{0};
    std::unique_ptr<TMenuButton> mChoosePlayerButton;
    std::unique_ptr<TMenuButton> mPlayButton;
    std::unique_ptr<TMenuButton> mOptionsButton;
    std::unique_ptr<TMenuButton> mCreditsButton;
    std::unique_ptr<TMenuButton> mExitButton;
    std::unique_ptr<TMenuButton> mTrophiesButton;

    std::unique_ptr<TChoosePlayerPackage> mChoosePlayerPackage;
    TMenuBackdrop mBackdrop;
    std::unique_ptr<TChoosePlayerDialog> mChoosePlayer;
    TOptionsDialog mOptions;
    TTrophiesDialog mTrophies;
    TPlayMenu mPlayMenu;
    std::unique_ptr<TNameEntryBox> mNameBox;
    std::unique_ptr<TCreditsScreen> mCredits;
    TDialogFrame mButtonFrame;
    TDialogFrame mWelcomeFrame;
    TMenuRays mRays;
    TFrameInput* mInput = nullptr; // the frame being run, for the buttons' actions
    std::wstring mWelcomeShown;    // logged when it changes
};

} // namespace zel
