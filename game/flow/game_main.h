#pragma once
// The game object: owns the texts, the global resources, the profiles and the screens, and applies
// the game-wide rules of every frame (letterbox, frame-time clamp, cursor, Alt+Enter, quit, cheats).
#include <memory>

#include "game/core/global_resources.h"
#include "game/core/player_profiles.h"
#include "game/flow/frame_rules.h"
#include "game/flow/screenshot_notice.h"
#include "game/frontend/message_box.h"
#include "game/frontend/trophy_toast.h"
#include "game/localization/game_strings.h"
#include "game/story/characters.h"
#include "tessel/d3d/video_mode.h"
#include "tessel/main_loop/game_interface.h"

namespace zel {

class TMainMenu;
class TGameScreen;

class TGameMain : public TGame {
public:
    // startScreens false: nothing starts by itself (test programs that run their own screen inside).
    explicit TGameMain(TFrameInput& first, bool startScreens = true);
    ~TGameMain() override;

    void OnFrame(TFrameInput& input, TGame*& next) override;
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

    // The letterbox rule for a mode: stores the viewport and posts the physical mode when it differs.
    void ApplyVideoModeRule(TMainLoop& loop, const d3d::TVideoMode& mode);

private:
    // Starts what the command line asks for; false when it asks for nothing.
    bool ProcessCommandLine();
    // The load test of every script of the story; the last stage loaded stays in the stage slot.
    void LoadAllStages();
    // The quit confirmation; false when the player confirmed.
    bool UpdateQuitBox(TFrameInput& frame);
    // The screen of this frame; false when the program should end.
    [[nodiscard]] bool UpdateScreens(TFrameInput& frame);
    // The main menu, and the game once the menu handed over to it.
    void UpdateFrontEnd(TFrameInput& frame);
    void BackToMainMenu();

    loc::TGameLocStrings mStrings;
    loc::TGameLocBinding mBinding;
    loc::TLocalizationDataHolder mLocalization;
    std::unique_ptr<TGlobalResources> mResources;
    // The people of the dialog scenes, read once from "levels/characters.xml"; the stages find them through
    // GetCharacterDatabase.
    TCharacterDatabase mCharacters;
    std::unique_ptr<TGameProfiles> mProfiles;
    // The front end, kept for the whole run; none in programs that run a screen of their own inside the game
    // object.
    std::unique_ptr<TMainMenu> mMainMenu;
    // The screen over the front end, null while the main menu shows: the game the menu handed over to (map,
    // stages, office and final screen), or the one screen the command line asked for (a stage, the office,
    // the after-game message, a script played on its own, the final screen), which ends the run when it is
    // done unless a stage sends the player to the main menu.
    std::unique_ptr<TGameScreen> mScreen;
    std::unique_ptr<TMessageBox> mQuitBox;
    std::unique_ptr<TPlayer> mDefaultPlayer;
    TMayBe<d3d::TViewportRect> mLetterbox;
    TScreenshotNotice mScreenshotNotice;
    TTrophyToast mTrophyToast;
    TFrameRules mRules;
};

// The wanted mode at start: full screen from the configuration, 1024x768, through the letterbox rule.
d3d::TVideoMode WantedVideoMode(const d3d::TVideoMode& desktop);
std::unique_ptr<IFrameAudio> CreateGameAudio();

// A factory for the engine that builds a game object of type G (the game, or a test program's game
// that wraps it) with the game's video mode and audio system.
template <typename G> class TGameFactoryFor : public TEmbeddedGameFactory<G> {
public:
    void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode& desktop) override {
        wanted = WantedVideoMode(desktop);
    }
    std::unique_ptr<IFrameAudio> CreateAudio() override { return CreateGameAudio(); }
};
using TGameFactoryMain = TGameFactoryFor<TGameMain>;

// Runs the engine with a factory under the game's application name and window title.
int RunGameProgram(TGameFactory& factory, int argc, char** argv);

} // namespace zel
