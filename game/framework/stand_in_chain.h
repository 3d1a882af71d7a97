#pragma once
// STAND-IN for the stage chain (city map, stages in turn, office, final screen), which is not part of
// the game yet. Until it lands, play from the main menu runs this: the first stage of the stage list
// for the current player (resumed where the player left it), with the progress recorded and saved when
// the stage ends; then the main menu comes back. The chain takes its place in the game object's chain
// slot with the same two calls (construction, Update).
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TStage;

class TStandInGameChain {
public:
    TStandInGameChain();
    ~TStandInGameChain();

    // One frame; false once the stage has ended and the screen has faded to black.
    [[nodiscard]] bool Update(TFrameInput& input);

private:
    void AfterStage();

    std::unique_ptr<TStage> mStage;
    std::string mStageName;
    bool mStageEnded = false;
};

} // namespace zel
