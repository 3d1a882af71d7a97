/*
 * Holds one player's progress and options and walks them through an archive. The same Walk code
 * reads and writes; field names are the archive's keys. The resume point and office state are
 * walked as nested groups by helper functions. After a read, BringIntoRange forces the values that
 * index fixed tables back into range. Reset and StartNewGame build a fresh game state but keep the
 * option fields. A global pointer, set from outside, tells which record is current.
 */
#include "player.h"

#include <algorithm>

namespace zel {

namespace {

void WalkResumePoint(TArchive& ar, TMayBe<TPlayingStage>& stage) {
    // If the group is absent on reading, the stage keeps the value it had.
    if (!ar.Begin("mCurrentPlayingStage"))
        return;
    // On reading, a group without "el" leaves no resume point; on writing, an absent point writes
    // the group empty.
    if (ar.IsReading()) {
        stage.Reset();
        if (ar.Begin("el")) {
            // The value is filled in a local and set only once all three fields are read.
            TPlayingStage value;
            archive::Field(ar, "x.mStageName", value.mStageName);
            archive::Field(ar, "x.mStageState.mCharName", value.mStageState.mCharName);
            archive::Field(ar, "x.mStageState.mTaskName", value.mStageState.mTaskName);
            stage.Set(value);
            ar.End();
        }
    } else if (stage.IsPresent()) {
        ar.Begin("el");
        archive::Field(ar, "x.mStageName", stage.Get().mStageName);
        archive::Field(ar, "x.mStageState.mCharName", stage.Get().mStageState.mCharName);
        archive::Field(ar, "x.mStageState.mTaskName", stage.Get().mStageState.mTaskName);
        ar.End();
    }
    ar.End();
}

void WalkOfficeState(TArchive& ar, TOfficeState& office) {
    // A missing group leaves the office state as it was; BringIntoRange then fixes the list sizes.
    if (!ar.Begin("mOfficeState"))
        return;
    archive::Field(ar, "x.LocksState", office.LocksState);
    archive::Field(ar, "x.MiniGamesState", office.MiniGamesState);
    ar.End();
}

// Not owned here: it points at a record kept by its setter.
TPlayer* gCurrentPlayer = nullptr;

} // namespace

TPlayer::TPlayer() {
    Reset(1, nullptr);
}

TPlayer::TPlayer(const TFirstStage& firstStage) {
    Reset(1, &firstStage);
}

void TPlayer::Reset(int mode, const TFirstStage* firstStage) {
    mCurrentPlayingStage.Reset();
    // Three zeros each: no lock open, no puzzle done.
    mOfficeState.LocksState.assign(kNumOfficeItems, 0);
    mOfficeState.MiniGamesState.assign(kNumOfficeItems, 0);
    mTimeLimited = mode;
    mNumHints = kStartHints;
    mIsHintAboutHintUsed = 0;
    mMapWasEntered = 0;
    mOfficeButtonWasShow = 0;
    // 1 stays when there is no first stage or the first stage brings mail.
    mOpened = 1;
    mFiveHintsAdded = 0;
    mAnagramMinigameState.clear();
    mMapWindowsLight.clear();
    mOpenedStages.clear();
    if (firstStage) {
        // Opened without the hint bonus a later stage brings.
        mOpenedStages.push_back(firstStage->mName);
        if (!firstStage->mHasMailMessages)
            mOpened = 0;
    }
}

void TPlayer::StartNewGame(int mode, const TPlayer& defaults) {
    // Starts from the defaults' progress, then keeps this player's four options and the requested
    // mode over the defaults' values.
    TPlayer fresh(defaults);
    fresh.mGameOptionSound = mGameOptionSound;
    fresh.mGameOptionMusic = mGameOptionMusic;
    fresh.mGameOptionIsFullScreen = mGameOptionIsFullScreen;
    fresh.mGameOptionIsGameCursor = mGameOptionIsGameCursor;
    fresh.mTimeLimited = mode;
    *this = std::move(fresh);
}

void TPlayer::Walk(TArchive& ar) {
    archive::Field(ar, "mOpenedStages", mOpenedStages);
    WalkResumePoint(ar, mCurrentPlayingStage);
    WalkOfficeState(ar, mOfficeState);
    archive::Field(ar, "mNumHints", mNumHints);
    archive::Field(ar, "mIsHintAboutHintUsed", mIsHintAboutHintUsed);
    archive::Field(ar, "mOpened", mOpened);
    archive::Field(ar, "mOfficeButtonWasShow", mOfficeButtonWasShow);
    archive::Field(ar, "mFiveHintsAdded", mFiveHintsAdded);
    archive::Field(ar, "mAnagramMinigameState", mAnagramMinigameState);
    archive::Field(ar, "mMapWindowsLight", mMapWindowsLight);
    archive::Field(ar, "mTimeLimited", mTimeLimited);
    archive::Field(ar, "mMapWasEntered", mMapWasEntered);
    archive::Field(ar, "mGameOptionSound", mGameOptionSound);
    archive::Field(ar, "mGameOptionMusic", mGameOptionMusic);
    archive::Field(ar, "mGameOptionIsFullScreen", mGameOptionIsFullScreen);
    archive::Field(ar, "mGameOptionIsGameCursor", mGameOptionIsGameCursor);
    // Only a read is corrected; writing saves the values as they stand.
    if (ar.IsReading())
        BringIntoRange();
}

// Profiles are files the user can edit: values that index fixed tables are kept inside them.
void TPlayer::BringIntoRange() {
    // Out of range is clamped: 9 becomes 6, -2 becomes 0.
    const int hints = std::clamp(mNumHints, 0, kMaxHints);
    if (hints != mNumHints) {
        LOG_WARNING("mNumHints %d out of range, using %d", mNumHints, hints);
        mNumHints = hints;
    }
    // Indices outside 0 to 185 are removed, the rest keep their order.
    const auto outside = [](int i) { return i < 0 || i >= kNumMapWindows; };
    const size_t windows = mMapWindowsLight.size();
    mMapWindowsLight.erase(std::remove_if(mMapWindowsLight.begin(), mMapWindowsLight.end(), outside),
                           mMapWindowsLight.end());
    if (windows != mMapWindowsLight.size())
        LOG_WARNING("%d map window indices out of range dropped", int(windows - mMapWindowsLight.size()));
    for (std::vector<int>* list : {&mOfficeState.LocksState, &mOfficeState.MiniGamesState}) {
        // A wrong length is truncated or padded with zeros to exactly three entries.
        if (list->size() != size_t(kNumOfficeItems)) {
            LOG_WARNING("office state list of %d entries, using %d", int(list->size()), kNumOfficeItems);
            list->resize(kNumOfficeItems, 0);
        }
    }
}

bool TPlayer::operator==(const TPlayer& o) const {
    // Two absent resume points compare equal; Get is reached only when both are present.
    const bool samePoint =
        mCurrentPlayingStage.IsPresent() == o.mCurrentPlayingStage.IsPresent() &&
        (!mCurrentPlayingStage.IsPresent() || mCurrentPlayingStage.Get() == o.mCurrentPlayingStage.Get());
    return mOpenedStages == o.mOpenedStages && samePoint && mOfficeState == o.mOfficeState &&
           mNumHints == o.mNumHints && mIsHintAboutHintUsed == o.mIsHintAboutHintUsed &&
           mOpened == o.mOpened && mOfficeButtonWasShow == o.mOfficeButtonWasShow &&
           mFiveHintsAdded == o.mFiveHintsAdded && mAnagramMinigameState == o.mAnagramMinigameState &&
           mMapWindowsLight == o.mMapWindowsLight && mTimeLimited == o.mTimeLimited &&
           mMapWasEntered == o.mMapWasEntered && mGameOptionSound == o.mGameOptionSound &&
           mGameOptionMusic == o.mGameOptionMusic && mGameOptionIsFullScreen == o.mGameOptionIsFullScreen &&
           mGameOptionIsGameCursor == o.mGameOptionIsGameCursor;
}

TPlayer* GetCurrentPlayer() {
    return gCurrentPlayer;
}
void SetCurrentPlayer(TPlayer* player) {
    gCurrentPlayer = player;
}

} // namespace zel
