#pragma once
// A stage: one dialog script with the tasks it names, played until the script runs out or the player
// leaves through the in-game menu.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/music_manager.h"
#include "game/common/zel_base.h"
#include "game/core/game_screen.h"
#include "game/core/task.h"
#include "game/frontend/button.h"
#include "game/frontend/message_box.h"
#include "game/scene/ingame_menu.h"
#include "game/story/characters.h"
#include "game/story/dialog_runner.h"
#include "game/story/dialog_stage.h"

namespace zel {

// The floating motes over the dim overlay.
class TDimMotes {
public:
    static constexpr int kCount = 20;
    TDimMotes();
    // Advances every mote by dt and draws them with the overlay's strength (no drawing without a frame).
    void Update(const TFrameInput* input, float dt, float strength);

    struct TMote {
        TTimeRamp mLife;
        float mBaseX = 0.0f;
        float mBaseY = 0.0f;
        float mSpeed = 0.0f;
        float mAngle = 0.0f;
        float mAngleSpeed = 0.0f;
        float mTravelled = 0.0f;
    };
    const TMote& Mote(int i) const { return mMotes[static_cast<size_t>(i)]; }

private:
    void Roll(TMote& mote);
    // The game's seeded random source, so "-d_random_seed" repeats the motes too.
    static int Random100() { return std::rand() % 100; }

    TMote mMotes[kCount];
};

class TStage : public TDialogStage, public TGameScreen {
public:
    // Where a saved or requested start stands: the task and the character on screen.
    struct TStartPoint {
        std::string mTaskName;
        std::string mCharName;
    };

    // scriptPath has no extension; a start point either resumes after its task or, with startAtTask,
    // plays the dialog that leads to it again.
    TStage(const std::string& scriptPath, const TMayBe<std::string>& stageName, const TStartPoint* start,
           bool startAtTask);
    ~TStage() override;
    TStage(const TStage&) = delete;
    TStage& operator=(const TStage&) = delete;

    // One frame; done once the stage has ended, with mResult as its code: completed (0) goes back to the
    // map, left by the player (1) to the main menu, anything else ends the run. The chain takes every
    // ended stage back to the map.
    TScreenResult Update(TFrameInput& input) override;

    // 0: the script ran out; 1: the player left through the in-game menu.
    TMayBe<int> mResult;

    // Dialog-side operations.
    TCharacter* CurrentCharacter() override { return mCharacter; }
    float CharacterVisibility() const override { return mVisibility; }
    void SetCurrentCharacter(TCharacter* character, float visibility) override;
    TCharacter* CharacterInstance(const std::string& name) override;
    TFadeOverlay& FadeOverlay() override { return mFade; }
    void ShowScriptMessage(const std::wstring& text) override;
    void AddTask(const std::string& levelPath, const std::string& name) override;
    TTask& FindTask(const std::string& name) override;
    std::unique_ptr<TDialogAction> UseTask(const std::string& name, int commandIndex) override;
    void ViewTask(TTask& task) override;
    void SetSkippingDialog(bool skipping) override { mSkippingDialog = skipping; }
    TMusicManager::TMusicType TaskMusic() const override { return mTaskMusic; }
    TMusicManager::TMusicType DialogMusic() const override { return mDialogMusic; }

    // Takes the music types from the viewed scene's place name.
    void ChooseMusic();

    const std::vector<std::unique_ptr<TTask>>& Tasks() const { return mTasks; }
    TTask* ViewedTask() const { return mViewedTask; }
    TTask* BackdropTask() const { return mBackdropTask; }
    TTask* RunningTask() const { return mRunningTask; }
    TDialogRunner& Runner() { return *mRunner; }
    const TDialogScript& Script() const { return mScript; }
    const std::wstring& GoalText() const { return mGoalText; }
    bool IsSkippingDialog() const { return mSkippingDialog; }

    // Scene buttons, boxes and the in-game menu.
    TGlowTextButton& MenuButton() { return *mMenuButton; }
    TGlowTextButton& SkipDialogsButton() { return *mSkipDialogsButton; }
    TGlowTextButton& SkipMinigameButton() { return *mSkipMinigameButton; }
    TMessageBox& GoalBox() { return mGoalBox; }
    TMessageBox& CompletionBox() { return mCompletionBox; }
    TMessageBox& SkipMinigameBox() { return mSkipMinigameBox; }
    TMessageBox& LeaveBox() { return mLeaveBox; }
    TInGameMenu& Menu() { return mMenu; }

    // What the buttons do.
    void ShowGoal();
    void OpenMenu();
    void SkipDialogs();
    void AskSkipMinigame();

    // The stage's handlers of its tasks' callbacks.
    void OnTaskStarted(TTask& task);
    void OnTaskFinished(TTask& task);
    void OnTaskFailed(TTask& task);

private:
    // The frame itself; false once the stage has ended.
    bool Advance(TFrameInput& input);
    void Load(const std::string& scriptPath, const TStartPoint* start, bool startAtTask);
    void DrawOverlays(const TFrameInput& input);
    void DrawDim(const TFrameInput& input, float strength);
    void CreateButtons();
    void DrawButtons(const TFrameInput& input);
    void DrawSkipPlate(const TFrameInput& input);
    void AfterMenu();
    bool UpdateDialog(TFrameInput& input);

    TMusicManager::TMusicType mTaskMusic = TMusicManager::GAME_DEFAULT;
    TMusicManager::TMusicType mDialogMusic = TMusicManager::GAME_DIALOG_DEFAULT;
    TMayBe<std::string> mStageName;
    std::vector<std::unique_ptr<TTask>> mTasks;
    TTask* mViewedTask = nullptr;
    TTask* mBackdropTask = nullptr;
    TTask* mRunningTask = nullptr;
    TDialogScript mScript;
    std::unique_ptr<TDialogActionFactory> mFactory;
    std::unique_ptr<TDialogRunner> mRunner;
    std::unique_ptr<TStageCharacters> mCharacters;
    TCharacter* mCharacter = nullptr;
    float mVisibility = 0.0f;
    std::string mPlaceName = "default";
    TFadeOverlay mFade;
    std::wstring mGoalText;
    bool mGoalFromButton = false;
    bool mSkippingDialog = false;
    TTimeRamp mHudSlide{1.0f, 0.0f, 1.0f};
    TDimMotes mMotes;

    TWidgetContainer mButtons{0};
    std::unique_ptr<TGlowTextButton> mGoalButton;
    int mGoalWidth = 0; // the goal caption's own size, for the hidden-object layout
    int mGoalHeight = 0;
    int mSkipCaptionWidth = 0; // the skip-puzzle caption's own size, for its plate
    int mSkipCaptionHeight = 0;
    std::unique_ptr<TGlowTextButton> mMenuButton;
    std::unique_ptr<TGlowTextButton> mSkipDialogsButton;
    std::unique_ptr<TGlowTextButton> mMenuDialogsButton;
    std::unique_ptr<TGlowTextButton> mSkipMinigameButton;
    TMessageBox mGoalBox{false};
    TMessageBox mCompletionBox{false};
    TMessageBox mSkipMinigameBox{true};
    TMessageBox mLeaveBox{true};
    TInGameMenu mMenu;
};

// What the "stage" command-line switch asks for: a script to play, or a level inside a stage to start
// at (the dialog that leads to it is played again).
struct TStageRequest {
    std::string mStagePath; // without extension
    std::string mTaskName;  // empty: from the start
    bool mStartAtTask = false;
};
// "5" is levels/stages/stage05; "x/stage05.dia" that script; "x/stage05_find_1.rata2lev" the task find_1 of
// x/stage05. Any other extension is fatal.
TStageRequest ParseStageSwitch(const std::string& value);
// The stage of a request (no stage name: it records no progress).
std::unique_ptr<TStage> CreateRequestedStage(const TStageRequest& request);

} // namespace zel
