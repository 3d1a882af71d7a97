/*
 * Runs one hidden-object level as a task. It keeps its own copy of the level's XML and services,
 * builds a fresh TLevelState from them when constructed and on each restart, and forwards each
 * frame's update and drawing to it. Each update copies the level's miss total and hints used into
 * the task's results. OnStart saves the player's hint count, and a restart or an abandon writes it
 * back, so hints spent on a level that is replayed or left are returned.
 */
#include "play_level_task.h"

#include "game/core/level_clock.h"
#include "game/core/player.h"

namespace zel {

TPlayLevelTask::TPlayLevelTask(const TiXmlElement& root, const char* name)
    : TPlayLevelTask(root, name, GameSceneServices()) {}

TPlayLevelTask::TPlayLevelTask(const TiXmlElement& root, const char* name, TSceneServices services)
    : TTask(root, name), mRoot(root), mServices(std::move(services)) {
    // The lambda captures this, so every level later built from these services charges this task's
    // clock; the task owns each level, so it outlives them.
    mServices.mPenalty = [this] { ApplyPenalty(); };
    mResults.mCountsMisses = true;
    mResults.mUsesHints = true;
    Build();
}

TPlayLevelTask::~TPlayLevelTask() = default;

void TPlayLevelTask::Build() {
    mLevel.reset();
    mLevel = std::make_unique<TLevelState>(mRoot, mServices);
}

bool TPlayLevelTask::IsFinishing() {
    // The task counts as finishing while found items are still flying to the basket.
    return !mLevel->Flying().empty();
}

void TPlayLevelTask::Draw(const TFrameInput& input, bool active) {
    mLevel->Draw(input, active, mHudX, mHudY);
}

void TPlayLevelTask::Restart() {
    if (TPlayer* player = GetCurrentPlayer(); player && mSavedHints.IsPresent())
        player->mNumHints = mSavedHints.Get();
    Build();
}

void TPlayLevelTask::OnAbandon() {
    if (TPlayer* player = GetCurrentPlayer(); player && mSavedHints.IsPresent())
        player->mNumHints = mSavedHints.Get();
}

void TPlayLevelTask::OnStart() {
    if (TPlayer* player = GetCurrentPlayer())
        mSavedHints.Set(player->mNumHints);
}

void TPlayLevelTask::GetPlaceName(std::string& buffer) {
    const TItemsDrawing& d = mLevel->Drawing();
    buffer = d.Item(d.Data().mBackItem).Name();
}

bool TPlayLevelTask::UpdateOwn(TFrameInput& input) {
    const bool running = mLevel->Update(input);
    mResults.mMisses = mLevel->Misses().Total();
    mResults.mHintsUsed = mLevel->Hint().HintsUsed();
    return running;
}

void TPlayLevelTask::ApplyPenalty() {
    if (mClock)
        mClock->ApplyPenalty(mServices.mOptions.mMissClicksPenaltyTime);
}

std::unique_ptr<TTask> CreatePlayLevelTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TPlayLevelTask>(root, name);
}

} // namespace zel
