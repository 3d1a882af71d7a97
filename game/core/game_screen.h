#pragma once
// The one contract of the game's top screens: the main menu, the map, a stage, the office, the final
// screen, and the chain that strings the last four together. Its owner calls Update once a frame with the
// frame record; the screen takes its input, advances, and draws into the frame's draw context (the engine
// collects what is drawn and sorts it by depth, so a screen draws where its state is current). The result
// says whether the screen runs on or is done, and where it would send the player; the owner decides.
#include <string>
#include <utility>

#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

enum class TScreenExit {
    None,     // the screen runs on
    MainMenu, // back to the front end
    Map,      // back to the city map (a stage or the final screen ended, the office was left)
    Stage,    // into the stage named in the result (picked on the map)
    Office,   // into the office (asked for on the map)
    EndOfRun, // nothing follows: the program ends
};

struct TScreenResult {
    TScreenExit mNext = TScreenExit::None;
    // Stage: the stage's name.
    std::string mStage;
    // A stage's own result: 0 completed, 1 left by the player, -1 its script ran out.
    int mCode = 0;

    bool IsDone() const { return mNext != TScreenExit::None; }
    static TScreenResult Running() { return {}; }
    static TScreenResult GoTo(TScreenExit next, std::string stage = {}, int code = 0) {
        return TScreenResult{next, std::move(stage), code};
    }
};

class TGameScreen {
public:
    TGameScreen() = default;
    virtual ~TGameScreen() = default;
    TGameScreen(const TGameScreen&) = delete;
    TGameScreen& operator=(const TGameScreen&) = delete;

    // One frame of the screen.
    virtual TScreenResult Update(TFrameInput& input) = 0;
};

} // namespace zel
