/*
 * Plays the first stage of the stage list for the current player, resumed from the saved
 * in-progress stage when its name matches, and ends the session when that stage ends. Once the
 * stage's Update returns false, the chain fades to black while the stage keeps drawing with its
 * input emptied. After the fade it records progress, saves the profiles and returns false from
 * then on.
 */
#include "stand_in_chain.h"

#include <algorithm>

#include "game/framework/global_resources.h"
#include "game/framework/player.h"
#include "game/framework/player_profiles.h"
#include "game/framework/stage.h"

namespace zel {

namespace {

TGlobalResources& Resources() {
    TGlobalResources* resources = GetResources();
    if (!resources)
        ThrowError("the game needs the global resources");
    return *resources;
}

TPlayer& Player() {
    TPlayer* player = GetCurrentPlayer();
    if (!player)
        ThrowError("the game needs a current player");
    return *player;
}

// Unlocks a stage for the player; each newly opened stage brings three hints.
void OpenStage(TPlayer& player, const std::string& name) {
    // A stage that is already opened is left alone and brings no hints.
    if (std::find(player.mOpenedStages.begin(), player.mOpenedStages.end(), name) !=
        player.mOpenedStages.end())
        return;
    player.mNumHints = std::clamp(player.mNumHints + 3, 0, TPlayer::kMaxHints);
    player.mOpenedStages.push_back(name);
}

} // namespace

TStandInGameChain::TStandInGameChain() {
    const TStageList& list = Resources().Stages();
    // An empty list is an error here, since front() below needs an entry.
    if (list.Stages().empty())
        ThrowError("the stage list has no stages to play");
    mStageName = list.Stages().front().mName;
    const TPlayer& player = Player();
    TStage::TStartPoint resume;
    const bool resuming =
        player.mCurrentPlayingStage.IsPresent() && player.mCurrentPlayingStage.Get().mStageName == mStageName;
    if (resuming) {
        resume.mTaskName = player.mCurrentPlayingStage.Get().mStageState.mTaskName;
        resume.mCharName = player.mCurrentPlayingStage.Get().mStageState.mCharName;
    }
    Resources().Fade().FadeToClear();
    mStage = std::make_unique<TStage>("levels/stages/" + mStageName, TMayBe<std::string>(mStageName),
                                      resuming ? &resume : nullptr, false);
    LOG_INFO("stand-in chain: stage '%s' started%s", mStageName.c_str(), resuming ? " (resumed)" : "");
}

TStandInGameChain::~TStandInGameChain() = default;

void TStandInGameChain::AfterStage() {
    TPlayer& player = Player();
    const int result = mStage->mResult.IsPresent() ? mStage->mResult.Get() : -1;
    // Result 0 unlocks the next stage in the list, if any, and clears the saved in-progress stage.
    // A missing result counts as -1, and any result other than 0 keeps the saved stage, so the
    // next start resumes it.
    if (result == 0) {
        const std::vector<TStageListEntry>& stages = Resources().Stages().Stages();
        const int index = Resources().Stages().StageIndex(mStageName);
        // In a list of three stages, index 2 is the last one, so nothing is opened.
        if (index + 1 < static_cast<int>(stages.size()))
            OpenStage(player, stages[static_cast<size_t>(index) + 1].mName);
        player.mCurrentPlayingStage.Reset();
    }
    SaveProfiles();
    LOG_INFO("stand-in chain: stage '%s' ended with result %d, profiles saved", mStageName.c_str(), result);
    mStage.reset();
}

bool TStandInGameChain::Update(TFrameInput& input) {
    TScreenFade& fade = Resources().Fade();
    if (mStageEnded) {
        if (fade.IsRunning()) {
            // The ended stage stays on screen while it fades out, deaf to the player.
            input.mKeyEventCount = input.mMouseEventCount = input.mCharEventCount = 0;
            mStage->Update(input);
            return true;
        }
        // mStage is null once AfterStage has run, so later calls skip it and keep returning false.
        if (mStage)
            AfterStage();
        return false;
    }
    fade.FadeToClear();
    if (!mStage->Update(input)) {
        mStageEnded = true;
        fade.FadeToBlack();
    }
    return true;
}

} // namespace zel
