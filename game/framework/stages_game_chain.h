#pragma once
// The normal game once the player chose to play: the city map, the stage picked there, back to the map
// with the next stage opened, the office when the map asks for it, and the final screen after the last
// stage of the list. Every change of screen goes through the black fade.
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "game/framework/final_screen.h"
#include "game/framework/player.h"
#include "game/framework/stage_list.h"
#include "game/framework/task.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TStage;
class TMapScreen;
class TOfficeTask;

class TStagesGameChain {
public:
    // The map the player comes to first (no stage has just been completed).
    TStagesGameChain();
    ~TStagesGameChain();
    TStagesGameChain(const TStagesGameChain&) = delete;
    TStagesGameChain& operator=(const TStagesGameChain&) = delete;

    // One frame; false once the player has left for the main menu and the screen is black.
    [[nodiscard]] bool Update(TFrameInput& input);

    // The stage after that one in the list; none after the last one or for a name not in the list
    // (logged).
    static TMayBe<std::string> GoToNextStageName(const TStageList& list, const std::string& name);
    // Unlocks a stage; a stage opened for the first time brings three hints (at most six are kept).
    // False when it was open already.
    static bool OpenStage(TPlayer& player, const std::string& name);
    // The position of the stage in the list; a name that is not there is fatal.
    static int StageIndex(const TStageList& list, const std::string& name) { return list.StageIndex(name); }
    // The largest list position among the player's opened stages (0 with none).
    static int LastOpenedStageIndex(const TStageList& list, const TPlayer& player);

    // What runs now, for tests and the log.
    TMapScreen* Map() const { return mMap.get(); }
    TStage* Stage() const { return mStage.get(); }
    bool IsFinalRunning() const { return mFinalRunning; }
    bool IsOfficeRunning() const { return mOfficeRunning; }

private:
    void LoadStage(const std::string& name);
    void AfterStage();
    void StartOffice();
    void UpdateMap(TFrameInput& input);

    bool mExitRequested = false;
    bool mStagePending = false;
    bool mStageEnded = false;
    std::unique_ptr<TMapScreen> mMap;
    std::unique_ptr<TStage> mStage;
    std::string mCurrentStageName;
    std::unique_ptr<TFinalScreen> mFinal;
    bool mFinalRequested = false;
    bool mFinalRunning = false;
    std::unique_ptr<TOfficeTask> mOffice;
    bool mOfficeRequested = false;
    bool mOfficeRunning = false;
};

} // namespace zel
