/*
 * Runs a stage: the dialog script loaded from its .dia file drives play, calling back into the
 * stage to add, use and view tasks, set the goal text, pick characters and fade. Each frame draws
 * the character, the viewed task and its backdrop, then the fade and the dim overlay with its
 * motes, picks music from the viewed place and steps the runner; the stage ends with result 0 when
 * the runner stops. Finished tasks save a resume point in the current player when the stage has a
 * name. ParseStageSwitch and CreateRequestedStage turn the command-line switch into a nameless
 * stage.
 */
#include "stage.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

#include "game/framework/draw_context.h"
#include "game/framework/global_resources.h"
#include "game/framework/player.h"

namespace zel {

namespace {

constexpr int kFadeDepth = 5000;
constexpr int kDimDepth = -19970;
constexpr int kMoteDepth = -19975;
constexpr int kMoteRegion = 16;
constexpr uint32_t kDimColour = 0x002050; // red 0, green 32, blue 80

// Trampolines for TTaskCallback: the void pointer is the TStage stored by AddTask, cast back to
// call its handler.
void Started(void* stage, TTask& task) {
    static_cast<TStage*>(stage)->OnTaskStarted(task);
}
void Finished(void* stage, TTask& task) {
    static_cast<TStage*>(stage)->OnTaskFinished(task);
}
void Failed(void* stage, TTask& task) {
    static_cast<TStage*>(stage)->OnTaskFailed(task);
}

// Silent when no global resources are installed.
void PlaySound(TGlobalSoundEvent slot) {
    if (TGlobalResources* res = GetResources())
        res->PlaySound(slot);
}

uint32_t WithAlpha(uint32_t rgb, float a) {
    // Keeps the low 24 colour bits and puts a × 255, truncated, in the top byte: 0.9 gives 229, so
    // the dim colour at full strength becomes 0xE5002050.
    return (rgb & 0xFFFFFFu) | static_cast<uint32_t>(static_cast<int>(a * 255.0f) & 0xFF) << 24;
}

} // namespace

// ---- dim overlay motes ----

TDimMotes::TDimMotes() {
    for (TMote& m : mMotes)
        Roll(m);
    // Twenty 0.2-second steps without input age the motes by 4 seconds without drawing, so their
    // lives are spread out from the first frame.
    for (int i = 0; i < 20; ++i)
        Update(nullptr, 0.2f, 0.0f);
}

void TDimMotes::Roll(TMote& m) {
    // Lifetime argument from 2 to 5.96, since Random100 gives 0 to 99.
    m.mLife = TTimeRamp(2.0f + 0.04f * static_cast<float>(Random100()), 0.0f, 1.0f);
    const float r = static_cast<float>(mRandom() % 1024);
    m.mBaseX = r + std::sin(r / 300.0f);
    m.mBaseY = static_cast<float>(mRandom() % 918);
    // Speed 50 to 149 per unit of dt; the mote rises by mTravelled while the sine term sways it up
    // to 30 units either side of mBaseX.
    m.mSpeed = (0.5f + 0.01f * static_cast<float>(Random100())) * 100.0f;
    // Starting angle 0 to about 6.22 radians, nearly a full turn; the spin runs backwards at 0.5
    // to 1.49 per unit of dt.
    m.mAngle = 0.0628f * static_cast<float>(Random100());
    m.mAngleSpeed = -(0.5f + 0.01f * static_cast<float>(Random100()));
    m.mTravelled = 0.0f;
}

void TDimMotes::Update(const TFrameInput* input, float dt, float strength) {
    TGlobalResources* res = GetResources();
    const bool draw = input && input->mMainLoop && res;
    for (TMote& m : mMotes) {
        m.mTravelled += m.mSpeed * dt;
        m.mAngle += m.mAngleSpeed * dt;
        m.mLife.Advance(dt);
        // A mote at the end of its life is rerolled and not drawn this step.
        if (m.mLife.IsAtEnd()) {
            Roll(m);
            continue;
        }
        // Motion still advances without drawing, which the constructor's warm-up relies on.
        if (!draw)
            continue;
        const float f = m.mLife.Fraction();
        // Fades in and out over the life: f of 0 or 1 gives 0, 0.5 gives 1, 0.25 gives 0.75, all
        // times strength; the scale follows, so a mote peaks at 3× at full strength.
        const float a = (1.0f - 4.0f * (f - 0.5f) * (f - 0.5f)) * strength;
        d3d::TDrawParams params;
        params.SetAlpha(a);
        params.mScale = 3.0f * a;
        params.mAngle = m.mAngle;
        params.mSrcBlend = 5;
        params.mDestBlend = 2;
        params.mHAlign = 1;
        params.mVAlign = 1;
        DrawContext(*input).DrawSprite(res->Region(kMoteRegion),
                                       m.mBaseX + 30.0f * std::sin(0.02f * m.mTravelled),
                                       m.mBaseY - m.mTravelled, kMoteDepth, params);
    }
}

// ---- the stage ----

TStage::TStage(const std::string& scriptPath, const TMayBe<std::string>& stageName, const TStartPoint* start,
               bool startAtTask) {
    // Without a name the stage records no progress in OnTaskFinished.
    if (stageName.IsPresent())
        mStageName.Set(stageName.Get());
    bool failed = false;
    std::string error;
    {
        // Inner errors of a failing load are only logged; the wrapping error below is the one shown.
        TExpectedErrorsScope quiet;
        try {
            Load(scriptPath, start, startAtTask);
        } catch (const TError& e) {
            failed = true;
            error = e.what();
        }
    }
    // Thrown after the quiet scope has closed, with the script path put in front of the inner
    // message.
    if (failed)
        ThrowError("Can't load stage '%s':\n%s", scriptPath.c_str(), error.c_str());
}

TStage::~TStage() = default;

void TStage::Load(const std::string& scriptPath, const TStartPoint* start, bool startAtTask) {
    // The script loader is handed this stage as its dialog-side target.
    mScript = LoadDialogScript(scriptPath + ".dia", this);
    mFactory = std::make_unique<TDialogActionFactory>(this);
    // mRunner is declared after mScript and mFactory, so it is destroyed before the objects it was
    // built from.
    mRunner = std::make_unique<TDialogRunner>(mScript, *mFactory);
    if (!start)
        return;
    // An empty or unknown name gives no character, so none is set.
    if (TCharacter* c = CharacterInstance(start->mCharName))
        SetCurrentCharacter(c, 1.0f);
    // Example: tasks A at command 3 and B at 7; a start at B with startAtTask sets position 4,
    // just after A's line, and without it 8, just after B's own; a first task with startAtTask
    // gives 0. A name not found leaves the runner at its start.
    int previousLine = -1;
    for (const auto& task : mTasks) {
        if (task->mName == start->mTaskName) {
            if (startAtTask)
                mRunner->SetPosition(previousLine + 1);
            else if (task->mCommandIndex.IsPresent())
                mRunner->SetPosition(task->mCommandIndex.Get() + 1);
            return;
        }
        // Tasks not yet bound to a command don't move previousLine.
        if (task->mCommandIndex.IsPresent())
            previousLine = task->mCommandIndex.Get();
    }
}

void TStage::SetCurrentCharacter(TCharacter* character, float visibility) {
    mCharacter = character;
    mVisibility = visibility;
}

TCharacter* TStage::CharacterInstance(const std::string& name) {
    if (name.empty() || name == "void")
        return nullptr;
    // The character set is built on the first named request; a missing database is fatal only
    // then.
    if (!mCharacters) {
        const TCharacterDatabase* database = GetCharacterDatabase();
        if (!database)
            ThrowError("can't find character '%s'", name.c_str());
        TGlobalResources* res = GetResources();
        mCharacters = std::make_unique<TStageCharacters>(*database, res ? &res->Textures() : nullptr);
    }
    return mCharacters->Get(name);
}

void TStage::ShowScriptMessage(const std::wstring& text) {
    mGoalText = text;
    mGoalFromButton = false;
}

void TStage::AddTask(const std::string& levelPath, const std::string& name) {
    std::unique_ptr<TTask> task;
    try {
        TiXmlDocument doc;
        // Any load or build error is rethrown with the level path in front of it.
        xml::LoadFile(levelPath.c_str(), RD_GAME_ROOT, doc);
        const TiXmlElement* root = doc.RootElement();
        if (!root)
            ThrowError("can't find root in file '%s'", levelPath.c_str());
        task = CreateTaskByGameType(*root, name.c_str());
    } catch (const TError& e) {
        ThrowError("AddTask: can't parse '%s':\n%s", levelPath.c_str(), e.what());
    }
    // Callbacks carry this stage, which owns the task through mTasks.
    task->mFinished = TTaskCallback{this, Finished};
    task->mStarted = TTaskCallback{this, Started};
    task->mFailed = TTaskCallback{this, Failed};
    mTasks.push_back(std::move(task));
}

TTask& TStage::FindTask(const std::string& name) {
    // With duplicate names the first added task wins.
    for (const auto& task : mTasks)
        if (task->mName == name)
            return *task;
    std::string names;
    // The message lists every task name, e.g. should be one of: "find_1", "cards", .
    for (const auto& task : mTasks)
        names += "\"" + task->mName + "\", ";
    ThrowError("can't find task with name '%s'\nshould be one of: %s", name.c_str(), names.c_str());
}

std::unique_ptr<TDialogAction> TStage::UseTask(const std::string& name, int commandIndex) {
    TTask& task = FindTask(name);
    // The first task used becomes the viewed one until ViewTask changes it.
    if (!mViewedTask)
        mViewedTask = &task;
    // Each task binds to one script command; that index is what Load resumes from.
    if (task.mCommandIndex.IsPresent())
        ThrowError("task with name '%s' used twice", name.c_str());
    task.mCommandIndex.Set(commandIndex);
    return std::make_unique<TTaskAction>(task, *this);
}

void TStage::ViewTask(TTask& task) {
    mViewedTask = &task;
    // Tasks without their own view become the backdrop drawn under later tasks that have one.
    if (!task.HasOwnView())
        mBackdropTask = &task;
}

void TStage::OnTaskStarted(TTask& task) {
    PlaySound(GSE_START_STAGE);
    // Marks the task running, so Draw gets true for it while it is viewed.
    mRunningTask = &task;
    task.OnStart();
}

void TStage::OnTaskFinished(TTask& task) {
    if (!task.mSilentFinish)
        PlaySound(GSE_LEVEL_COMPLETE);
    mRunningTask = nullptr;
    // Progress is saved after each finished task: resuming reopens this stage after it, with the
    // current character.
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

void TStage::OnTaskFailed(TTask&) {}

void TStage::ChooseMusic() {
    // Only a viewed task without its own view names the place; otherwise "default" is looked up.
    // The reset below keeps a name from carrying into the next call.
    if (mViewedTask && !mViewedTask->HasOwnView())
        mViewedTask->GetPlaceName(mPlaceName);
    const TMusicManager::TLocationMusic music = TMusicManager::MusicForLocation(mPlaceName.c_str());
    mTaskMusic = music.mGame;
    mDialogMusic = music.mDialog;
    mPlaceName = "default";
}

void TStage::DrawDim(const TFrameInput& input, float strength) {
    if (input.mMainLoop)
        DrawBox(DrawContext(input), WithAlpha(kDimColour, 0.9f * strength), 0, 0, 1024, 768, kDimDepth);
    mMotes.Update(&input, input.mDt, strength);
}

void TStage::DrawOverlays(const TFrameInput& input) {
    if (mFade.mActive && input.mMainLoop) {
        d3d::TSprite box;
        box.mWidth = 1024;
        box.mHeight = 768;
        d3d::TDrawParams params;
        params.mColour = mFade.mColour;
        params.mSrcBlend = mFade.mSrcBlend;
        params.mDestBlend = mFade.mDestBlend;
        DrawContext(input).DrawSprite(box, 0.0f, 0.0f, kFadeDepth, params);
    }
    const float dim = mRunner->DimProgress();
    // Below 0.01 the dim and its motes are skipped, so the motes stand still.
    if (dim >= 0.01f)
        DrawDim(input, dim);
}

bool TStage::Update(TFrameInput& input) {
    if (mCharacter)
        characters::Draw(input, *mCharacter, mVisibility);
    if (mViewedTask) {
        // The flag tells the viewed task whether it is being played or only shown.
        mViewedTask->Draw(input, mRunningTask != nullptr);
        if (mViewedTask->HasOwnView() && mBackdropTask)
            mBackdropTask->Draw(input, false);
    }
    DrawOverlays(input);
    ChooseMusic();
    // Drawing and music come before the runner steps, so the last frame still shows the scene.
    if (!mRunner->Update(input)) {
        mResult.Set(0);
        return false;
    }
    return true;
}

// ---- the command line ----

TStageRequest ParseStageSwitch(const std::string& value) {
    TStageRequest request;
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // A value that is wholly a number picks a stage by two digits, e.g. "5" gives
    // levels/stages/stage05; an empty value falls through and ends as fatal.
    if (!value.empty() && end && *end == 0) {
        request.mStagePath = Format("levels/stages/stage%02d", static_cast<int>(number));
        return request;
    }
    const size_t slash = value.find_last_of("\\/");
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = value.find_last_of('.');
    // A dot counts only inside the file name, so "a.b/stage05" has no extension and is fatal.
    const bool hasExtension = dot != std::string::npos && dot >= fileStart;
    const std::string extension = hasExtension ? value.substr(dot) : std::string();
    if (extension.size() >= 16)
        ThrowError("append overflow");
    const std::string base = hasExtension ? value.substr(0, dot) : value;
    if (extension == ".dia") {
        request.mStagePath = base;
        return request;
    }
    if (extension == ".rata2lev") {
        // The first underscore of the file name splits stage from task: "x/stage05_find_1" gives
        // "x/stage05" and "find_1".
        const size_t underscore = base.find('_', fileStart);
        if (underscore == std::string::npos)
            ThrowError("invalid command line sub-option for -stage ('%s')", value.c_str());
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
    // The empty character name makes CharacterInstance return null, so no character is set; the
    // nameless stage records no progress.
    const TStage::TStartPoint start{request.mTaskName, ""};
    return std::make_unique<TStage>(request.mStagePath, TMayBe<std::string>(), &start, request.mStartAtTask);
}

} // namespace zel
