#pragma once
// Where the stage's scene buttons stand while a task runs: beside the hidden-object HUD, or on the
// minigame panel that slides in from the right.
#include "game/frontend/button.h"

namespace zel {

class TTask;

// The stage's buttons the layouts move (each may be null).
struct TSceneButtons {
    TButton* mMenu = nullptr;
    TButton* mGoal = nullptr;
    TButton* mSkipMinigame = nullptr;
    // The goal caption's own size (the minigame layout stretches the button).
    int mGoalWidth = 0;
    int mGoalHeight = 0;
};

// Menu and goal captions side by side on the top-right panel under the clock, clear of the
// objects-left counter (which has its own caption); both follow the task's HUD offset.
void LayoutHiddenObjectButtons(const TTask& task, TSceneButtons& buttons);
// Advances the stage's 1 s HUD ramp by dt, draws the minigame panel sliding in and moves the buttons
// along with it.
void LayoutMinigameButtons(TSceneButtons& buttons, TTimeRamp& hudRamp, const TUiContext& context);
// How far a hanging caption stands below the screen's top edge (and in from its sides).
constexpr int kHangingCaptionTop = 8;
// For a button whose box hangs from above the screen's top edge: places its caption (of the given
// size) in the part of the box the player sees, on the screen, instead of at the box's centre.
void HangCaption(TButton& button, int captionWidth, int captionHeight);

} // namespace zel
