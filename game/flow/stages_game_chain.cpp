/*
 * Runs the game after the main menu as a small state machine over TShowing. The map picks a stage
 * or the office; Leave starts a fade to black and stores the target in mLeaving; once the fade
 * stops, Arrive builds the next screen. A stage's result goes to AfterStage, which opens the next
 * stage in the list, saves the profiles, reports to the journal and rebuilds the map, or shows the
 * final screen after the last stage. The shared fade and the current player come from global
 * accessors that are fatal when unset.
 */
#include "stages_game_chain.h"

#include <algorithm>
#include <utility>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/player_profiles.h"
#include "game/flow/final_screen.h"
#include "game/flow/frame_rules.h"
#include "game/flow/office_plug.h"
#include "game/flow/stage.h"
#include "game/scene/hint_count.h"
#include "game/story/dialog_script.h"
#include "game/story/map_screen.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

// Fatal instead of returning null, so every caller can use the result directly.
TGlobalResources& Resources() {
    TGlobalResources* resources = GetResources();
    if (!resources)
        ThrowError("the stage chain needs the global resources");
    return *resources;
}

TPlayer& Player() {
    TPlayer* player = GetCurrentPlayer();
    if (!player)
        ThrowError("the stage chain needs a current player");
    return *player;
}

} // namespace

TStagesGameChain::TStagesGameChain() {
    // The hint dial starts from the count of the player who plays now, without a flash.
    SharedHintCount().Forget();
    // The false flag tells the map that no stage has just been completed, unlike the map
    // AfterStage builds.
    mMap = std::make_unique<TMapScreen>(Resources().Stages(), false, office_plug::IsAvailable());
    LOG_INFO("stage chain: map shown");
}

TStagesGameChain::~TStagesGameChain() = default;

TMayBe<std::string> TStagesGameChain::GoToNextStageName(const TStageList& list, const std::string& name) {
    const std::vector<TStageListEntry>& stages = list.Stages();
    // Example: with stages a, b, c, "b" gives "c", "c" gives none because it is last, and "z"
    // gives none after the warning below.
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].mName != name)
            continue;
        if (i + 1 < stages.size())
            return TMayBe<std::string>(stages[i + 1].mName);
        return TMayBe<std::string>();
    }
    LOG_WARNING("can't find '%s'", name.c_str());
    return TMayBe<std::string>();
}

bool TStagesGameChain::OpenStage(TPlayer& player, const std::string& name) {
    // A stage already in the player's list brings no hints, so completing its predecessor again
    // adds nothing.
    if (std::find(player.mOpenedStages.begin(), player.mOpenedStages.end(), name) !=
        player.mOpenedStages.end())
        return false;
    // Three hints per newly opened stage, kept between 0 and TPlayer::kMaxHints by the clamp.
    player.mNumHints = std::clamp(player.mNumHints + 3, 0, TPlayer::kMaxHints);
    player.mOpenedStages.push_back(name);
    return true;
}

int TStagesGameChain::LastOpenedStageIndex(const TStageList& list, const TPlayer& player) {
    // Starting at 0 makes a player with no opened stages report the first position.
    int last = 0;
    for (const std::string& name : player.mOpenedStages)
        last = std::max(last, list.StageIndex(name));
    return last;
}

void TStagesGameChain::LoadStage(const std::string& name) {
    // The old screen is dropped before the new stage loads, so the two never exist together.
    mScreen.reset();
    Resources().Fade().FadeToClear();
    const TPlayer& player = Player();
    TStage::TStartPoint resume;
    // Resumes only when the saved stage is this one; a saved point from another stage is ignored
    // here, not cleared.
    const bool resuming =
        player.mCurrentPlayingStage.IsPresent() && player.mCurrentPlayingStage.Get().mStageName == name;
    if (resuming) {
        resume.mTaskName = player.mCurrentPlayingStage.Get().mStageState.mTaskName;
        resume.mCharName = player.mCurrentPlayingStage.Get().mStageState.mCharName;
    }
    // The stage name is passed so OnTaskFinished records progress; false for startAtTask means
    // play continues after the saved task instead of replaying the dialog that leads to it.
    mScreen = std::make_unique<TStage>("levels/stages/" + name, TMayBe<std::string>(name),
                                       resuming ? &resume : nullptr, false);
    journal::EnterStage(name);
    journal::SetProgress(static_cast<int>(player.mOpenedStages.size()), player.mTimeLimited);
    mShowing = TShowing::Stage;
    if (resuming)
        LOG_INFO("stage chain: stage '%s' started, resumed after task '%s'", name.c_str(),
                 resume.mTaskName.c_str());
    else
        LOG_INFO("stage chain: stage '%s' started", name.c_str());
}

void TStagesGameChain::AfterStage(int result) {
    TPlayer& player = Player();
    bool final = false;
    // Only a completed stage (code 0) opens the next one and clears the resume point; a stage left
    // through the menu keeps its saved point, so picking it again resumes it.
    if (result == 0) {
        const TMayBe<std::string> next = GoToNextStageName(Resources().Stages(), mCurrentStageName);
        if (next.IsPresent()) {
            const int hints = player.mNumHints;
            if (OpenStage(player, next.Get()))
                LOG_INFO("stage chain: stage '%s' opened, hints %d -> %d", next.Get().c_str(), hints,
                         player.mNumHints);
            else
                LOG_INFO("stage chain: stage '%s' was open already, hints stay %d", next.Get().c_str(),
                         hints);
        } else {
            // No next stage means this was the last one in the list, or its name wasn't found
            // there.
            final = true;
        }
        player.mCurrentPlayingStage.Reset();
    }
    // Profiles are saved after every stage, whatever its result.
    SaveProfiles();
    journal::StageEnded(journal::TStageOutcome{
        result == 0, final, final && dialog_script::AlternativeFinalEnabled(), player.mTimeLimited != 0});
    journal::SetProgress(static_cast<int>(player.mOpenedStages.size()), player.mTimeLimited);
    LOG_INFO("stage chain: stage '%s' ended with result %d, profiles saved", mCurrentStageName.c_str(),
             result);
    mScreen.reset();
    mCurrentStageName.clear();
    // The fresh map is told whether a stage was just completed.
    mMap = std::make_unique<TMapScreen>(Resources().Stages(), result == 0, office_plug::IsAvailable());
    mShowing = TShowing::Map;
    // After the last stage the final picture stands over the map until the player leaves it.
    if (final) {
        mScreen = std::make_unique<TFinalScreen>();
        mShowing = TShowing::Final;
    }
}

void TStagesGameChain::StartOffice() {
    // The map stays alive while the office runs over it, so its pick is cleared before the office
    // takes the screen.
    mMap->ForgetPick();
    mScreen = office_plug::CreateOffice();
    mShowing = TShowing::Office;
    LOG_INFO("stage chain: office shown");
}

void TStagesGameChain::Leave(const TScreenResult& result) {
    // Nothing changes screens here; Update calls Arrive once the fade has stopped running.
    Resources().Fade().FadeToBlack();
    mLeaving = result;
}

void TStagesGameChain::UpdateMap(TFrameInput& input) {
    TScreenFade& fade = Resources().Fade();
    (void)mMap->Update(input);
    // Escape leaves for the main menu the way the map's own button does (the map saves on leaving).
    if (input.KeyPressed(tessel::keys::kEscape) && !fade.IsRunning())
        mMap->BackToMainMenu();
    const TScreenResult result = mMap->Result();
    // A done result is acted on only once: not while the fade still runs, and not when a leave is
    // already pending.
    if (!result.IsDone() || fade.IsRunning() || mLeaving.IsDone())
        return;
    Leave(result);
    switch (result.mNext) {
    case TScreenExit::Stage:
        // Kept so AfterStage knows which stage ended and which one follows it.
        mCurrentStageName = result.mStage;
        LOG_INFO("stage chain: stage '%s' picked", result.mStage.c_str());
        break;
    case TScreenExit::Office:
        LOG_INFO("stage chain: office requested");
        break;
    default:
        LOG_INFO("stage chain: leaving for the main menu");
        break;
    }
}

void TStagesGameChain::Arrive() {
    // mLeaving goes back to Running at once, so the next frame doesn't arrive a second time.
    const TScreenResult next = std::exchange(mLeaving, TScreenResult::Running());
    switch (mShowing) {
    case TShowing::Stage:
        // Every ended stage goes through AfterStage to the map, whatever mNext it asked for.
        AfterStage(next.mCode);
        break;
    case TShowing::Office:
        mScreen.reset();
        mShowing = TShowing::Map;
        LOG_INFO("stage chain: office left");
        break;
    case TShowing::Map:
        if (next.mNext == TScreenExit::Stage) {
            // The map is destroyed for a stage and rebuilt by AfterStage, but kept under the
            // office.
            mMap.reset();
            LoadStage(next.mStage);
        } else if (next.mNext == TScreenExit::Office) {
            StartOffice();
        }
        break;
    case TShowing::Final:
        break;
    }
}

TScreenResult TStagesGameChain::Update(TFrameInput& input) {
    TScreenFade& fade = Resources().Fade();
    // The final screen skips the fade handling; when it is done it uncovers the map AfterStage
    // already built.
    if (mShowing == TShowing::Final) {
        if (mScreen->Update(input).IsDone()) {
            mScreen.reset();
            mShowing = TShowing::Map;
        }
        return TScreenResult::Running();
    }
    if (mLeaving.IsDone() && !fade.IsRunning()) {
        // Only leaving the map for the main menu ends the chain, handing the done result to the
        // caller.
        if (mLeaving.mNext == TScreenExit::MainMenu && mShowing == TShowing::Map)
            return mLeaving;
        Arrive();
        // A final screen just created by AfterStage starts running on the next frame.
        if (mShowing == TShowing::Final)
            return TScreenResult::Running();
    }
    // The office clears the fade itself.
    if (!mLeaving.IsDone() && mShowing != TShowing::Office)
        fade.FadeToClear();
    switch (mShowing) {
    case TShowing::Map:
        UpdateMap(input);
        break;
    case TShowing::Office:
        // An office that reports done sends the player back to the map, once.
        if (mScreen->Update(input).IsDone() && !mLeaving.IsDone())
            Leave(TScreenResult::GoTo(TScreenExit::Map));
        break;
    case TShowing::Stage:
        if (mLeaving.IsDone()) {
            // The ended stage stays on screen while it fades out, deaf and still.
            TFrameRules::Freeze(input);
            (void)mScreen->Update(input);
        } else if (const TScreenResult result = mScreen->Update(input); result.IsDone()) {
            // The stage's result code travels in mLeaving to AfterStage.
            Leave(result);
        }
        break;
    case TShowing::Final:
        break;
    }
    return TScreenResult::Running();
}

} // namespace zel
