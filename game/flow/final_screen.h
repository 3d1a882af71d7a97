#pragma once
// The picture shown after the last stage of the story: the final picture drifting slowly, with the
// congratulation over it, until the player presses a key or a mouse button.
#include <memory>
#include <string>

#include "game/common/zel_base.h"
#include "game/core/game_screen.h"
#include "game/packages/package.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TFinalScreen : public TGameScreen {
public:
    static constexpr int kMaxTextLength = 19;

    // Loads the TheEnd package and lets the fade clear; a congratulation longer than 19 characters is fatal.
    TFinalScreen();
    ~TFinalScreen() override;

    // One frame; done (back to the map) once the player has left it and the screen is black.
    TScreenResult Update(TFrameInput& input) override;
    bool IsRunning() const { return mRunning; }

private:
    std::unique_ptr<TResourcePackage> mPackage;
    std::wstring mText;
    bool mRunning = true;
    TTimeRamp mCornerA{4.0f, 0.0f, 1.0f};
    TTimeRamp mCornerB{5.0f, 0.0f, 1.0f};
};

} // namespace zel
