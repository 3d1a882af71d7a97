#pragma once
// Stands in for the game object until it exists: a cleared frame, Alt+Enter switches between window
// and full screen, Escape or the close button ends the program.
#include "tessel/main_loop/game_interface.h"

namespace app {

class TPlaceholderGame : public tessel::TGame {
public:
    explicit TPlaceholderGame(const tessel::TFrameInput& firstFrame);
    void OnFrame(const tessel::TFrameInput& input, tessel::TGame*& next) override;
    void OnLoadingFrame(const tessel::TFrameInput& input, tessel::TGame*& next, float) override {
        OnFrame(input, next);
    }

private:
    bool mAltDown[2] = {false, false};
};

class TPlaceholderGameFactory : public tessel::TEmbeddedGameFactory<TPlaceholderGame> {
public:
    void GetVideoMode(tessel::d3d::TVideoMode& wanted, const tessel::d3d::TVideoMode& desktop) override;
};

} // namespace app
