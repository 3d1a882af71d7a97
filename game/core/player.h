#pragma once
// One player's saved progress and options, walked field by field through a profile archive.
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/saveload/archive.h"

namespace zel {

// Where a stage's dialog stood when its last task ended.
struct TStageState {
    std::string mCharName;
    std::string mTaskName;
    bool operator==(const TStageState& o) const {
        return mCharName == o.mCharName && mTaskName == o.mTaskName;
    }
};

// The resume point: a stage of the stage list and the state inside it.
struct TPlayingStage {
    std::string mStageName;
    TStageState mStageState;
    bool operator==(const TPlayingStage& o) const {
        return mStageName == o.mStageName && mStageState == o.mStageState;
    }
};

// The package box of the office: its three locks and the three puzzles behind them (1 = done).
struct TOfficeState {
    std::vector<int> LocksState;
    std::vector<int> MiniGamesState;
    bool operator==(const TOfficeState& o) const {
        return LocksState == o.LocksState && MiniGamesState == o.MiniGamesState;
    }
};

// What a new game needs to know of the stage list: its first stage and whether it brings mail.
struct TFirstStage {
    std::string mName;
    bool mHasMailMessages = false;
};

struct TPlayer {
    static constexpr int kMaxHints = 6;
    static constexpr int kStartHints = 4;
    static constexpr int kNumMapWindows = 186;
    static constexpr int kNumOfficeItems = 3;

    std::vector<std::string> mOpenedStages;
    TMayBe<TPlayingStage> mCurrentPlayingStage;
    TOfficeState mOfficeState;
    int mNumHints = kStartHints;
    int mIsHintAboutHintUsed = 0;
    int mOpened = 1;
    int mOfficeButtonWasShow = 0;
    int mFiveHintsAdded = 0;
    std::vector<int> mAnagramMinigameState;
    std::vector<int> mMapWindowsLight;
    int mTimeLimited = 1;
    int mMapWasEntered = 0;
    float mGameOptionSound = 1.0f;
    float mGameOptionMusic = 1.0f;
    int mGameOptionIsFullScreen = 1;
    int mGameOptionIsGameCursor = 1;

    // The defaults of a game whose stage list is empty.
    TPlayer();
    // The defaults of a game whose stage list starts with that stage.
    explicit TPlayer(const TFirstStage& firstStage);

    // A new game in the given mode (1 timed, 0 untimed); the option fields keep their values.
    void Reset(int mode, const TFirstStage* firstStage);
    // The same, taking the first stage from a record that holds the defaults.
    void StartNewGame(int mode, const TPlayer& defaults);

    // Saves or loads every field in archive order. After a load the values that index fixed
    // tables elsewhere are brought into their ranges.
    void Walk(TArchive& ar);

    bool operator==(const TPlayer& o) const;
    bool operator!=(const TPlayer& o) const { return !(*this == o); }

private:
    void BringIntoRange();
};

// The current player: the game object points it at the selected profile or at its default record.
TPlayer* GetCurrentPlayer();
void SetCurrentPlayer(TPlayer* player);

} // namespace zel
