/*
 * Runs the normal play session as a per-frame state machine: the city map, a picked stage, the
 * office, and a final screen after the last stage of the list. A change of screen takes two steps.
 * A request flag is raised together with a fade to black, and Update makes the switch on a later
 * frame, once the fade has stopped. A stage ending with result 0 unlocks the next stage with bonus
 * hints, and every stage end saves the profiles and rebuilds the map.
 */
#include "stages_game_chain.h"

#include <algorithm>

#include "game/framework/draw_context.h"
#include "game/framework/frame_rules.h"
#include "game/framework/global_resources.h"
#include "game/framework/office_plug.h"
#include "game/framework/player_profiles.h"
#include "game/framework/stage.h"
#include "game/story/map_screen.h"
#include "game/story/office_task.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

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
    // The false flag means no stage has just been completed; AfterStage passes true after a result
    // of 0.
    mMap = std::make_unique<TMapScreen>(Resources().Stages(), false);
    LOG_INFO("stage chain: map shown");
}

TStagesGameChain::~TStagesGameChain() = default;

// With a list A, B, C: A gives B, and C gives nothing, after which AfterStage asks for the final
// screen. An unknown name gives nothing plus a warning.
TMayBe<std::string> TStagesGameChain::GoToNextStageName(const TStageList& list, const std::string& name) {
    const std::vector<TStageListEntry>& stages = list.Stages();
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
    // An already opened stage returns false before the hints change, so replaying a stage never
    // grants hints twice.
    if (std::find(player.mOpenedStages.begin(), player.mOpenedStages.end(), name) !=
        player.mOpenedStages.end())
        return false;
    // For example, 2 hints become 5; the sum is capped at kMaxHints.
    player.mNumHints = std::clamp(player.mNumHints + 3, 0, TPlayer::kMaxHints);
    player.mOpenedStages.push_back(name);
    return true;
}

int TStagesGameChain::LastOpenedStageIndex(const TStageList& list, const TPlayer& player) {
    // Starting at 0 gives 0 for a player with no opened stages.
    int last = 0;
    for (const std::string& name : player.mOpenedStages)
        last = std::max(last, list.StageIndex(name));
    return last;
}

void TStagesGameChain::LoadStage(const std::string& name) {
    mStage.reset();
    Resources().Fade().FadeToClear();
    const TPlayer& player = Player();
    TStage::TStartPoint resume;
    // The stage resumes only when the saved in-progress stage is this one; otherwise it gets no
    // start point.
    const bool resuming =
        player.mCurrentPlayingStage.IsPresent() && player.mCurrentPlayingStage.Get().mStageName == name;
    if (resuming) {
        resume.mTaskName = player.mCurrentPlayingStage.Get().mStageState.mTaskName;
        resume.mCharName = player.mCurrentPlayingStage.Get().mStageState.mCharName;
    }
    mStage = std::make_unique<TStage>("levels/stages/" + name, TMayBe<std::string>(name),
                                      resuming ? &resume : nullptr, false);
    if (resuming)
        LOG_INFO("stage chain: stage '%s' started, resumed after task '%s'", name.c_str(),
                 resume.mTaskName.c_str());
    else
        LOG_INFO("stage chain: stage '%s' started", name.c_str());
}

void TStagesGameChain::AfterStage() {
    TPlayer& player = Player();
    const int result = mStage->mResult.IsPresent() ? mStage->mResult.Get() : -1;
    // Only result 0 counts as completed. Any other result, including the -1 for a missing result,
    // keeps the saved in-progress stage, so the next LoadStage of it resumes.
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
            mFinalRequested = true;
        }
        player.mCurrentPlayingStage.Reset();
    }
    SaveProfiles();
    LOG_INFO("stage chain: stage '%s' ended with result %d, profiles saved", mCurrentStageName.c_str(),
             result);
    mStage.reset();
    mCurrentStageName.clear();
    mMap = std::make_unique<TMapScreen>(Resources().Stages(), result == 0);
}

void TStagesGameChain::StartOffice() {
    mOffice.reset();
    mOffice = office_plug::CreateOffice();
    if (mMap)
        mMap->ForgetPick();
    if (!mOffice) {
        // Nothing to show yet: the map comes back.
        LOG_INFO("stage chain: the office is not available yet, back to the map");
        // With every flag now false, the next Update fades back to clear over the map, which was
        // kept.
        mOfficeRequested = false;
        return;
    }
    mOfficeRunning = true;
    LOG_INFO("stage chain: office shown");
}

void TStagesGameChain::UpdateMap(TFrameInput& input) {
    TScreenFade& fade = Resources().Fade();
    mMap->Update(input);
    // Escape leaves for the main menu the way the map's own button does (the map saves on leaving).
    if (input.KeyPressed(tessel::keys::kEscape) && !fade.IsRunning())
        mMap->BackToMainMenu();
    // A pick is acted on only once: after the map is done, the fade is idle and no earlier request
    // is pending.
    if (!mMap->IsDone() || fade.IsRunning() || mExitRequested || mStagePending || mOfficeRequested)
        return;
    fade.FadeToBlack();
    const std::string& pick = mMap->Destination();
    if (pick.empty()) {
        mExitRequested = true;
        LOG_INFO("stage chain: leaving for the main menu");
    } else if (pick == TMapScreen::kOffice) {
        mOfficeRequested = true;
        LOG_INFO("stage chain: office requested");
    } else {
        mStagePending = true;
        mCurrentStageName = pick;
        LOG_INFO("stage chain: stage '%s' picked", pick.c_str());
    }
}

bool TStagesGameChain::Update(TFrameInput& input) {
    TScreenFade& fade = Resources().Fade();
    // The final screen stands over everything until the player leaves it.
    if (mFinalRequested) {
        mFinal.reset();
        mFinal = std::make_unique<TFinalScreen>();
        mFinalRequested = false;
        mFinalRunning = true;
    }
    if (mFinalRunning) {
        if (!mFinal->Update(input)) {
            mFinalRunning = false;
            mFinal.reset();
        }
        return true;
    }
    if (mStageEnded && !fade.IsRunning()) {
        mStageEnded = false;
        AfterStage();
    }
    // With nothing pending, each frame asks the fade to clear, bringing the screen back after a
    // load, a return to the map or a failed office start.
    if (!mExitRequested && !mStagePending && !mStageEnded && !mOfficeRequested && !mOfficeRunning)
        fade.FadeToClear();
    if (mStagePending && !fade.IsRunning()) {
        mStagePending = false;
        mMap.reset();
        LoadStage(mCurrentStageName);
    }
    if (mOfficeRequested && !fade.IsRunning() && !mOfficeRunning)
        StartOffice();
    // The office is destroyed only after the fade that started when its screen finished has
    // stopped.
    if (!mOfficeRequested && mOfficeRunning && !fade.IsRunning()) {
        mOfficeRunning = false;
        mOffice.reset();
        LOG_INFO("stage chain: office left");
    }
    if (mOfficeRunning) {
        if (!mOffice->UpdateScreen(input) && mOfficeRequested) {
            mOfficeRequested = false;
            fade.FadeToBlack();
        }
        return true;
    }
    if (mMap) {
        UpdateMap(input);
    } else if (mStage) {
        if (mStageEnded) {
            // The ended stage stays on screen while it fades out, deaf and still.
            TFrameRules::Freeze(input);
            (void)mStage->Update(input);
        } else if (!mStage->Update(input)) {
            // AfterStage then runs at the top of a later Update, once this fade is over.
            mStageEnded = true;
            fade.FadeToBlack();
        }
    }
    // When leaving for the main menu, this returns true until the fade to black stops, then false.
    return mExitRequested ? fade.IsRunning() : true;
}

} // namespace zel
