#pragma once
// The normal game once the player chose to play: the city map, the stage picked there, back to the map
// with the next stage opened, the office when the map asks for it, and the final screen after the last
// stage of the list. Every change of screen goes through the black fade.
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "game/core/game_screen.h"
#include "game/core/player.h"
#include "game/core/stage_list.h"
#include "game/core/task.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TMapScreen;

class TStagesGameChain : public TGameScreen {
public:
    // The map the player comes to first (no stage has just been completed).
    TStagesGameChain();
    ~TStagesGameChain() override;

    // One frame; done (to the main menu) once the player has left and the screen is black.
    TScreenResult Update(TFrameInput& input) override;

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

private:
    // What the player sees. The map stays, waiting, while the office or the final screen runs over it.
    enum class TShowing { Map, Stage, Office, Final };

    // The change of screen asked for in mLeaving, made once the fade is black.
    void Arrive();
    void LoadStage(const std::string& name);
    void AfterStage(int result);
    void StartOffice();
    void UpdateMap(TFrameInput& input);
    // Starts the fade to black towards where a done screen sends the player.
    void Leave(const TScreenResult& result);

    TShowing mShowing = TShowing::Map;
    std::unique_ptr<TMapScreen> mMap;
    // The stage, the office or the final screen while it shows.
    std::unique_ptr<TGameScreen> mScreen;
    // Where the player goes once the fade to black ends; not done while the screen runs on.
    TScreenResult mLeaving;
    std::string mCurrentStageName;
};

} // namespace zel
