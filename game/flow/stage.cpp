/*
 * Runs one stage of the story as a screen. TDialogRunner plays the stage's ".dia" dialog script.
 * The tasks, which are minigames or scenes without a view of their own, come from level XML files
 * through AddTask and are tied to script lines through UseTask. They report start, finish and
 * failure back through callbacks bound to the stage. Each frame, Update calls Advance, which draws
 * the character, the viewed task and the overlays. Input then goes to the first open box, in the
 * order completion, leave, menu, goal, skip puzzle, and only with none open does the dialog
 * advance. The result code picks the next screen. The file also parses the -stage command-line
 * switch and animates the motes of the dim overlay.
 */
#include "stage.h"
#include "tessel/main_loop/key_codes.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/level_clock.h"
#include "game/core/player.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "game/scene/scene_buttons.h"

namespace zel {

namespace {

constexpr int kFadeDepth = 5000;
constexpr int kDimDepth = -19970;
constexpr int kMoteDepth = -19975;
constexpr uint32_t kDimColour = 0x002050; // red 0, green 32, blue 80
constexpr int kBoxDepth = -20000;
// In front of a minigame's board and frame, behind the buttons' captions.
constexpr int kSkipPlateDepth = -8;
using tessel::keys::kEscape;
using tessel::keys::kF12;

// Trampolines for TTaskCallback: the void pointer is the TStage bound in AddTask, cast back to
// call the member.
void Started(void* stage, TTask& task) {
    static_cast<TStage*>(stage)->OnTaskStarted(task);
}
void Finished(void* stage, TTask& task) {
    static_cast<TStage*>(stage)->OnTaskFinished(task);
}
void Failed(void* stage, TTask& task) {
    static_cast<TStage*>(stage)->OnTaskFailed(task);
}

void PlaySound(TGlobalSoundEvent slot) {
    Ui().PlaySound(slot);
}

// Button callbacks; SetCallback in CreateButtons hands this stage as their void pointer.
void OnGoal(void* stage) {
    static_cast<TStage*>(stage)->ShowGoal();
}
void OnMenu(void* stage) {
    static_cast<TStage*>(stage)->OpenMenu();
}
void OnSkipDialogs(void* stage) {
    static_cast<TStage*>(stage)->SkipDialogs();
}
void OnSkipMinigame(void* stage) {
    static_cast<TStage*>(stage)->AskSkipMinigame();
}

// Passes the member pointer and the id's own name as a string, so one token names both.
#define STAGE_TEXT(id) UiText(&loc::TGameLocStrings::id, #id).mText

} // namespace

// ---- dim overlay motes ----

TDimMotes::TDimMotes() {
    // Twenty updates of 0.2 s with no input advance every mote by 4 s without drawing, so the
    // first frame shows motes spread over their lives, not all starting together.
    for (TMote& m : mMotes)
        Roll(m);
    for (int i = 0; i < 20; ++i)
        Update(nullptr, 0.2f, 0.0f);
}

void TDimMotes::Roll(TMote& m) {
    // The life grows with Random100 at 0.04 s per unit over a 2 s base.
    m.mLife = TTimeRamp(2.0f + 0.04f * static_cast<float>(Random100()), 0.0f, 1.0f);
    const float r = static_cast<float>(std::rand() % 1024);
    m.mBaseX = r + std::sin(r / 300.0f);
    m.mBaseY = static_cast<float>(std::rand() % 918);
    m.mSpeed = (0.5f + 0.01f * static_cast<float>(Random100())) * 100.0f;
    m.mAngle = 0.0628f * static_cast<float>(Random100());
    m.mAngleSpeed = -(0.5f + 0.01f * static_cast<float>(Random100()));
    m.mTravelled = 0.0f;
}

// With no input, or no main loop in it, motes still move and respawn but nothing is drawn.
void TDimMotes::Update(const TFrameInput* input, float dt, float strength) {
    const bool draw = input && input->mMainLoop;
    for (TMote& m : mMotes) {
        m.mTravelled += m.mSpeed * dt;
        m.mAngle += m.mAngleSpeed * dt;
        m.mLife.Advance(dt);
        // A mote that ends its life is re-rolled and skips drawing this frame.
        if (m.mLife.IsAtEnd()) {
            Roll(m);
            continue;
        }
        if (!draw)
            continue;
        const float f = m.mLife.Fraction();
        // The fade is a parabola over the life: 0 at the start and end, strength at the middle; at
        // f = 0.25, a = 0.75 × strength. The sprite size follows the same curve through mScale.
        const float a = (1.0f - 4.0f * (f - 0.5f) * (f - 0.5f)) * strength;
        d3d::TDrawParams params;
        params.SetAlpha(a);
        params.mScale = 3.0f * a;
        params.mAngle = m.mAngle;
        params.mDestBlend = d3d::BLEND_ONE;
        params.mHAlign = 1;
        params.mVAlign = 1;
        // The mote rises by the distance travelled while swaying 30 units left and right around
        // its base x.
        DrawContext(*input).DrawSprite(Ui().Region(regions::global::kMote),
                                       m.mBaseX + 30.0f * std::sin(0.02f * m.mTravelled),
                                       m.mBaseY - m.mTravelled, kMoteDepth, params);
    }
}

// ---- the stage ----

TStage::TStage(const std::string& scriptPath, const TMayBe<std::string>& stageName, const TStartPoint* start,
               bool startAtTask) {
    // The buttons are built before the script loads, so they exist whatever Load reaches.
    CreateButtons();
    if (stageName.IsPresent())
        mStageName.Set(stageName.Get());
    bool failed = false;
    std::string error;
    {
        // Inner errors of a failing load are only logged; the wrapping error below is the one shown.
        TExpectedErrorsScope quiet;
        // The error is kept in a flag and raised only after the quiet scope has closed, so the
        // wrapping error, with the script path, is the one shown.
        try {
            Load(scriptPath, start, startAtTask);
        } catch (const TError& e) {
            failed = true;
            error = e.what();
        }
    }
    if (failed)
        ThrowError("Can't load stage '%s':\n%s", scriptPath.c_str(), error.c_str());
}

TStage::~TStage() = default;

// Positioning needs the command indexes that UseTask records while the script is loaded, so it
// runs after the runner is built. A start point whose task name matches no task leaves the runner
// at its default position.
void TStage::Load(const std::string& scriptPath, const TStartPoint* start, bool startAtTask) {
    mScript = LoadDialogScript(scriptPath + ".dia", this);
    mFactory = std::make_unique<TDialogActionFactory>(this);
    mRunner = std::make_unique<TDialogRunner>(mScript, *mFactory);
    if (!start)
        return;
    if (TCharacter* c = CharacterInstance(start->mCharName))
        SetCurrentCharacter(c, 1.0f);
    int previousLine = -1;
    for (const auto& task : mTasks) {
        if (task->mName == start->mTaskName) {
            if (startAtTask)
                mRunner->SetPosition(previousLine + 1);
            else if (task->mCommandIndex.IsPresent())
                mRunner->SetPosition(task->mCommandIndex.Get() + 1);
            return;
        }
        if (task->mCommandIndex.IsPresent())
            previousLine = task->mCommandIndex.Get();
    }
}

void TStage::SetCurrentCharacter(TCharacter* character, float visibility) {
    mCharacter = character;
    mVisibility = visibility;
}

// An empty name or "void" means no character. The stage's character set is built lazily on the
// first real name and then reused for later lookups.
TCharacter* TStage::CharacterInstance(const std::string& name) {
    if (name.empty() || name == "void")
        return nullptr;
    if (!mCharacters) {
        const TCharacterDatabase* database = GetCharacterDatabase();
        if (!database)
            ThrowError("can't find character '%s'", name.c_str());
        TGlobalResources* res = GetResources();
        // Without global resources, the characters are built with no texture store.
        mCharacters = std::make_unique<TStageCharacters>(*database, res ? &res->Textures() : nullptr);
    }
    return mCharacters->Get(name);
}

void TStage::ShowScriptMessage(const std::wstring& text) {
    mGoalText = text;
    mGoalFromButton = false;
    mGoalBox.Show(text);
    // A script message also becomes the journal's objective, and it is the text the goal button
    // shows again later.
    journal::SetObjective(text);
}

void TStage::CreateButtons() {
    // One layer: the font already carries its outline, and four copies of one font only thicken
    // the caption's edges.
    TFontSet fonts;
    fonts.mFonts[0] = Ui().Font(FONT_INGAME_BUTTON);
    auto make = [&](const std::wstring& caption, TButton::TCallback callback) {
        auto button = std::make_unique<TGlowTextButton>(mButtons, caption, fonts);
        button->SetCallback(callback, this);
        return button;
    };
    mGoalButton = make(STAGE_TEXT(game_gui_button_goal), OnGoal);
    // The goal button's size is kept before any change for the in-task button layout.
    mGoalWidth = mGoalButton->mWidth;
    mGoalHeight = mGoalButton->mHeight;
    mMenuButton = make(STAGE_TEXT(game_gui_button_menu), OnMenu);
    mSkipDialogsButton = make(STAGE_TEXT(game_gui_button_skip_dialogs), OnSkipDialogs);
    mMenuDialogsButton = make(STAGE_TEXT(game_gui_button_menu_dialogs), OnMenu);
    mSkipMinigameButton = make(STAGE_TEXT(game_gui_button_skip_minigame), OnSkipMinigame);
    // These three hang from the top edge; their boxes reach onto the screen from above.
    mSkipDialogsButton->SetPosition(1008 - mSkipDialogsButton->mWidth, -100);
    mMenuDialogsButton->SetPosition(-84, -100);
    mSkipMinigameButton->SetPosition(kScreenCenterX - mSkipMinigameButton->mWidth / 2, -100);
    // The caption size of "skip puzzle" is saved before the enlargement, because DrawSkipPlate
    // sizes its tab from the caption, not the enlarged box.
    mSkipCaptionWidth = mSkipMinigameButton->mWidth;
    mSkipCaptionHeight = mSkipMinigameButton->mHeight;
    for (TGlowTextButton* b :
         {mSkipDialogsButton.get(), mMenuDialogsButton.get(), mSkipMinigameButton.get()}) {
        // HangCaption gets the caption's size from before the 100-unit enlargement, taken per
        // button inside the loop.
        const int captionWidth = b->mWidth, captionHeight = b->mHeight;
        b->mWidth += 100;
        b->mHeight += 100;
        HangCaption(*b, captionWidth, captionHeight);
    }
    mGoalButton->mVisible = false;
    mMenuButton->mVisible = false;
    mSkipMinigameButton->mVisible = false;
    for (TMessageBox* box : {&mGoalBox, &mCompletionBox, &mSkipMinigameBox, &mLeaveBox})
        box->SetDepth(kBoxDepth);
}

void TStage::ShowGoal() {
    mGoalFromButton = true;
    mGoalBox.Show(mGoalText);
}

void TStage::OpenMenu() {
    mMenu.Open(mRunningTask != nullptr, false);
}

void TStage::SkipDialogs() {
    mRunner->RequestSkip();
    mSkippingDialog = true;
    mSkipDialogsButton->mVisible = false;
    mMenuDialogsButton->mVisible = false;
}

void TStage::AskSkipMinigame() {
    mSkipMinigameBox.Show(STAGE_TEXT(game_gui_button_skip_minigame_dialog));
}

// Duplicate names return before any file is read. Parse errors are rewrapped with the level path,
// and callbacks are bound only after the task is built.
void TStage::AddTask(const std::string& levelPath, const std::string& name) {
    // A "task_view" line and the "task" line of the same name name one level: one task serves both
    // (building it twice cost a second load of its pictures, the office's whole room among them).
    for (const auto& existing : mTasks)
        if (existing->mName == name)
            return;
    std::unique_ptr<TTask> task;
    try {
        TiXmlDocument doc;
        xml::LoadFile(levelPath.c_str(), RD_GAME_ROOT, doc);
        const TiXmlElement* root = doc.RootElement();
        if (!root)
            ThrowError("can't find root in file '%s'", levelPath.c_str());
        task = CreateTaskByGameType(*root, name.c_str());
    } catch (const TError& e) {
        ThrowError("AddTask: can't parse '%s':\n%s", levelPath.c_str(), e.what());
    }
    task->mFinished = TTaskCallback{this, Finished};
    task->mStarted = TTaskCallback{this, Started};
    task->mFailed = TTaskCallback{this, Failed};
    mTasks.push_back(std::move(task));
}

TTask& TStage::FindTask(const std::string& name) {
    for (const auto& task : mTasks)
        if (task->mName == name)
            return *task;
    std::string names;
    for (const auto& task : mTasks)
        names += "\"" + task->mName + "\", ";
    // The message lists every task name, each quoted and followed by a comma, for example "a",
    // "b", .
    ThrowError("can't find task with name '%s'\nshould be one of: %s", name.c_str(), names.c_str());
}

// The first task the script uses becomes the viewed one unless one was set before. Each task may
// be used once; the recorded command index is what Load uses to start at a task.
std::unique_ptr<TDialogAction> TStage::UseTask(const std::string& name, int commandIndex) {
    TTask& task = FindTask(name);
    if (!mViewedTask)
        mViewedTask = &task;
    if (task.mCommandIndex.IsPresent())
        ThrowError("task with name '%s' used twice", name.c_str());
    task.mCommandIndex.Set(commandIndex);
    return std::make_unique<TTaskAction>(task, *this);
}

void TStage::ViewTask(TTask& task) {
    mViewedTask = &task;
    // A task without its own view becomes the backdrop, which Advance draws behind a later task
    // that has its own view.
    if (!task.HasOwnView())
        mBackdropTask = &task;
}

void TStage::OnTaskStarted(TTask& task) {
    LOG_INFO("task '%s' started", task.mName.c_str());
    PlaySound(GSE_START_STAGE);
    mRunningTask = &task;
    task.OnStart();
    // The journal gets whether the task is a scene without its own view and the time left on its
    // clock, or 0 when it has no clock.
    journal::TaskStarted(!task.HasOwnView(), task.mClock ? task.mClock->Remaining() : 0.0f);
}

void TStage::OnTaskFinished(TTask& task) {
    LOG_INFO("task '%s' finished", task.mName.c_str());
    const TGlobalResources* resources = GetResources();
    journal::TaskFinished(task.mClock ? task.mClock->Remaining() : 0.0f, resources && resources->mCheatMode);
    // A silent finish skips the sound and the results box, but the button state and the saved
    // position below still change.
    if (!task.mSilentFinish) {
        PlaySound(GSE_LEVEL_COMPLETE);
        mCompletionBox.Show(STAGE_TEXT(game_level_complete));
        mCompletionBox.SetDetails(ResultCells(task.mResults, task.mClock.get(), LocalizedResultLabels()));
        LOG_INFO("task '%s' results: %.1f s, %d misses, %d hints used", task.mName.c_str(),
                 static_cast<double>(task.mResults.mSeconds), task.mResults.mMisses,
                 task.mResults.mHintsUsed);
    }
    mRunningTask = nullptr;
    mSkipDialogsButton->mVisible = true;
    mMenuDialogsButton->mVisible = true;
    mGoalButton->mVisible = false;
    mMenuButton->mVisible = false;
    // The player's position is saved only for named stages with a current player; it records the
    // task just finished and the shown character, or an empty name when there is none.
    if (mStageName.IsPresent()) {
        if (TPlayer* player = GetCurrentPlayer()) {
            TPlayingStage playing;
            playing.mStageName = mStageName.Get();
            playing.mStageState.mCharName = mCharacter ? mCharacter->mName : std::string();
            playing.mStageState.mTaskName = task.mName;
            player->mCurrentPlayingStage.Set(playing);
        }
    }
}

void TStage::OnTaskFailed(TTask& task) {
    LOG_INFO("task '%s' failed: the level clock ran out", task.mName.c_str());
    // The menu is opened in its failure form; the task stays the running one, so restart can still
    // rebuild it.
    mMenu.Open(mRunningTask != nullptr, true);
}

// GetPlaceName is asked only for a viewed task without its own view. Otherwise the music is looked
// up under whatever mPlaceName holds, and the reset to "default" afterwards makes that the
// fallback on the next frame.
void TStage::ChooseMusic() {
    if (mViewedTask && !mViewedTask->HasOwnView())
        mViewedTask->GetPlaceName(mPlaceName);
    const TMusicManager::TLocationMusic music = TMusicManager::MusicForLocation(mPlaceName.c_str());
    mTaskMusic = music.mGame;
    mDialogMusic = music.mDialog;
    mPlaceName = "default";
}

void TStage::DrawDim(const TFrameInput& input, float strength) {
    if (input.mMainLoop)
        DrawBox(DrawContext(input), WithAlpha(kDimColour, 0.9f * strength), 0, 0, kScreenWidth, kScreenHeight,
                kDimDepth);
    // The motes advance even without a main loop, so their animation keeps time while nothing is
    // drawn.
    mMotes.Update(&input, input.mDt, strength);
}

void TStage::DrawOverlays(const TFrameInput& input) {
    if (mFade.mActive && input.mMainLoop) {
        d3d::TSprite box;
        box.mWidth = kScreenWidth;
        box.mHeight = kScreenHeight;
        d3d::TDrawParams params;
        params.mColour = mFade.mColour;
        params.mSrcBlend = mFade.mSrcBlend;
        params.mDestBlend = mFade.mDestBlend;
        DrawContext(input).DrawSprite(box, 0.0f, 0.0f, kFadeDepth, params);
    }
    const float dim = mRunner->DimProgress();
    // Dim strengths below 0.01 skip the box and the motes entirely, motes' movement included.
    if (dim >= 0.01f)
        DrawDim(input, dim);
}

void TStage::DrawButtons(const TFrameInput& input) {
    mButtons.Draw(UiContext(input));
    if (mSkipMinigameButton->mVisible && input.mMainLoop)
        DrawSkipPlate(input);
}

// "Skip puzzle" hangs from the top edge, where a minigame's board has its frame: a navy tab with a
// gilt rim under the caption keeps it a button on the frame instead of words across its border.
void TStage::DrawSkipPlate(const TFrameInput& input) {
    constexpr uint32_t kPlate = 0xF0101C3Cu, kRim = 0xFFD2A859u;
    constexpr int kSideMargin = 18, kBottomMargin = 7, kRimWidth = 2;
    const int left = kScreenCenterX - mSkipCaptionWidth / 2 - kSideMargin;
    const int width = mSkipCaptionWidth + 2 * kSideMargin;
    const int height = kHangingCaptionTop + mSkipCaptionHeight + kBottomMargin;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    DrawBox(keeper, kPlate, left, 0, width, height, kSkipPlateDepth);
    // The side rims are height + kRimWidth tall, so they meet the bottom rim at its corners. All
    // three sit at a depth one below the plate's.
    DrawBox(keeper, kRim, left - kRimWidth, 0, kRimWidth, height + kRimWidth, kSkipPlateDepth - 1);
    DrawBox(keeper, kRim, left + width, 0, kRimWidth, height + kRimWidth, kSkipPlateDepth - 1);
    DrawBox(keeper, kRim, left, height, width, kRimWidth, kSkipPlateDepth - 1);
}

void TStage::AfterMenu() {
    const TMayBe<int> result = mMenu.Result();
    mMenu.ClearResult();
    if (!result.IsPresent())
        return;
    // A restart drops the clock and builds a fresh one from the level timeout, or leaves no clock
    // when there is none. It also clears the results and slides the HUD back to 0.
    if (result.Get() == IGM_RESTART_LEVEL && mRunningTask) {
        mRunningTask->mClock.reset();
        if (mRunningTask->mLevelTimeout.IsPresent())
            mRunningTask->mClock = std::make_unique<TLevelClock>(mRunningTask->mLevelTimeout.Get());
        mRunningTask->Restart();
        mRunningTask->mResults.Clear();
        mHudSlide.mValue = 0.0f;
    } else if (result.Get() == IGM_EXIT_TO_MAIN_MENU) {
        // Leaving is not immediate: the confirmation box is opened here, and Advance acts on its
        // answer.
        mLeaveBox.Show(STAGE_TEXT(are_you_sure_to_main_menu));
    }
}

bool TStage::UpdateDialog(TFrameInput& input) {
    // Button visibility is set again every frame from whether a task runs. While a skip of the
    // dialogs is pending, the dialog buttons stay hidden.
    if (mRunningTask) {
        mSkipDialogsButton->mVisible = false;
        mMenuDialogsButton->mVisible = false;
        mMenuButton->mVisible = true;
        mGoalButton->mVisible = true;
    } else {
        // "Skip puzzle" belongs to a running minigame only; its layout shows it again.
        mSkipMinigameButton->mVisible = false;
        if (!mSkippingDialog) {
            mSkipDialogsButton->mVisible = true;
            mMenuDialogsButton->mVisible = true;
        }
    }
    mButtons.ProcessMouse(input);
    DrawButtons(input);
    if (input.KeyPressed(kEscape))
        OpenMenu();
    // F12 skips the dialogs only while their button is visible, so it does nothing during a task
    // or after a skip.
    if (input.KeyPressed(kF12) && mSkipDialogsButton->mVisible)
        SkipDialogs();
    if (mRunningTask) {
        TSceneButtons buttons{mMenuButton.get(), mGoalButton.get(), mSkipMinigameButton.get(), mGoalWidth,
                              mGoalHeight};
        if (mRunningTask->HasOwnView())
            LayoutMinigameButtons(buttons, mHudSlide, UiContext(input));
        else
            LayoutHiddenObjectButtons(*mRunningTask, buttons);
    }
    // The runner's end sets result 0, which Update maps to the map screen.
    if (!mRunner->Update(input)) {
        mResult.Set(0);
        return false;
    }
    return true;
}

TScreenResult TStage::Update(TFrameInput& input) {
    const bool wasRunning = !mResult.IsPresent();
    if (Advance(input))
        return TScreenResult::Running();
    // With no result set, the code is -1. Codes 0 and 1 go to the map and the main menu; any other
    // ends the run.
    const int code = mResult.IsPresent() ? mResult.Get() : -1;
    // The log line is written only when the result was still unset at the start of this frame.
    if (wasRunning)
        LOG_INFO("stage ended with result %d", code);
    const TScreenExit next = code == 0   ? TScreenExit::Map
                             : code == 1 ? TScreenExit::MainMenu
                                         : TScreenExit::EndOfRun;
    return TScreenResult::GoTo(next, {}, code);
}

// The boxes are checked in a fixed order and each returns early. While any one is open, the dialog
// runner does not advance and the boxes after it get no input.
bool TStage::Advance(TFrameInput& input) {
    if (mCharacter)
        characters::Draw(input, *mCharacter, mVisibility);
    if (mViewedTask) {
        mViewedTask->Draw(input, mRunningTask != nullptr);
        if (mViewedTask->HasOwnView() && mBackdropTask)
            mBackdropTask->Draw(input, false);
    }
    DrawOverlays(input);
    ChooseMusic();

    if (mCompletionBox.IsOpen()) {
        mCompletionBox.Update(input);
        mCompletionBox.Draw(UiContext(input));
        DrawDim(input, mCompletionBox.Opacity());
        return true;
    }
    if (mLeaveBox.IsOpen()) {
        DrawButtons(input);
        const int answer = mLeaveBox.Update(input);
        mLeaveBox.Draw(UiContext(input));
        DrawDim(input, mLeaveBox.Opacity());
        // Confirming sets result 1, the main menu, and tells a running task it was abandoned
        // before the stage ends.
        if (answer == MBR_OK) {
            mResult.Set(1);
            if (mRunningTask)
                mRunningTask->OnAbandon();
            return false;
        }
        return true;
    }
    if (mMenu.IsVisible()) {
        DrawButtons(input);
        mMenu.Update(input);
        mMenu.Draw(UiContext(input));
        DrawDim(input, mMenu.Opacity());
        // The menu's choice is applied on the frame it closes, once IsVisible turns false.
        if (!mMenu.IsVisible())
            AfterMenu();
        return true;
    }
    if (mGoalBox.IsOpen()) {
        DrawButtons(input);
        mGoalBox.Update(input);
        mGoalBox.Draw(UiContext(input));
        if (mGoalFromButton)
            DrawDim(input, mGoalBox.Opacity());
        return true;
    }
    if (mSkipMinigameBox.IsOpen()) {
        DrawButtons(input);
        // A skip is requested only when confirmed while a task is running; the journal records it
        // first.
        if (mSkipMinigameBox.Update(input) == MBR_OK && mRunningTask) {
            journal::PuzzleSkipped();
            mRunner->RequestSkipTask();
        }
        mSkipMinigameBox.Draw(UiContext(input));
        return true;
    }
    return UpdateDialog(input);
}

// ---- the command line ----

TStageRequest ParseStageSwitch(const std::string& value) {
    TStageRequest request;
    char* end = nullptr;
    // A whole integer, read as the engine reads integers (hexadecimal and octal prefixes too).
    const long number = std::strtol(value.c_str(), &end, 0);
    // "7" gives "levels/stages/stage07", and "0x0A" gives stage10 through base 0. An empty value
    // falls through to the extension checks and fails there.
    if (!value.empty() && end && *end == 0) {
        request.mStagePath = Format("levels/stages/stage%02d", static_cast<int>(number));
        return request;
    }
    const size_t slash = value.find_last_of("\\/");
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = value.find_last_of('.');
    // A dot only counts when it is in the file name after the last slash, so "dir.v2/stage" has no
    // extension.
    const bool hasExtension = dot != std::string::npos && dot >= fileStart;
    const std::string extension = hasExtension ? value.substr(dot) : std::string();
    if (extension.size() >= 16)
        ThrowError("append overflow");
    const std::string base = hasExtension ? value.substr(0, dot) : value;
    // "levels/stage03.dia" starts the script "levels/stage03" from its beginning.
    if (extension == ".dia") {
        request.mStagePath = base;
        return request;
    }
    if (extension == ".rata2lev") {
        // The underscore is searched from the file name's start, so underscores in folder names
        // are ignored. "dir/stage03_lamp.rata2lev" gives path "dir/stage03" and task "lamp",
        // started at the task.
        const size_t underscore = base.find('_', fileStart);
        if (underscore == std::string::npos)
            ThrowError("can't find seperator '_' in filename '%s'", value.substr(fileStart).c_str());
        request.mStagePath = base.substr(0, underscore);
        request.mTaskName = base.substr(underscore + 1);
        request.mStartAtTask = true;
        return request;
    }
    ThrowError("invalid command line sub-option for -stage ('%s')", value.c_str());
}

std::unique_ptr<TStage> CreateRequestedStage(const TStageRequest& request) {
    if (request.mTaskName.empty())
        return std::make_unique<TStage>(request.mStagePath, TMayBe<std::string>(), nullptr, false);
    // The start point's character name is empty, so Load sets no character for it.
    const TStage::TStartPoint start{request.mTaskName, ""};
    return std::make_unique<TStage>(request.mStagePath, TMayBe<std::string>(), &start, request.mStartAtTask);
}

} // namespace zel
