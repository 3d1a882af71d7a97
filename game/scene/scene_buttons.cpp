#include "scene_buttons.h"

#include "game/common/screen.h"
#include "game/framework/task.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {
constexpr int kRegionMinigamePanel = regions::global::kHudMinigamePanel;
// The goal caption's centre from the button's left edge in the hidden-object layout.
constexpr int kGoalCaptionX = 28;
} // namespace

void LayoutHiddenObjectButtons(const TTask& task, TSceneButtons& buttons) {
    if (buttons.mSkipMinigame)
        buttons.mSkipMinigame->mVisible = false;
    if (buttons.mMenu)
        buttons.mMenu->SetPosition(task.mHudX + 875, 46);
    if (TButton* goal = buttons.mGoal) {
        goal->SetPosition(task.mHudX + 875, task.mHudY + 422);
        goal->mWidth = 243; // covers the objects-left counter
        goal->mHeight = 80;
        // The caption stands at the left of the count, clear of the count and of the hint dial below.
        goal->mExtraTextOffsetX = kGoalCaptionX - goal->mWidth / 2;
    }
}

void LayoutMinigameButtons(const TTask& task, TSceneButtons& buttons, TTimeRamp& hudRamp,
                           const TUiContext& context) {
    if (buttons.mSkipMinigame)
        buttons.mSkipMinigame->mVisible = true;
    hudRamp.Advance(context.mDt);
    const float progress = hudRamp.Fraction();
    const float e = 1.0f - (1.0f - progress) * (1.0f - progress);
    const d3d::TSprite& panel = Ui().Region(kRegionMinigamePanel);
    context.mKeeper.DrawSpriteSimple(
        0xFFFFFFFFu, panel, static_cast<int>(static_cast<float>(kScreenWidth) - panel.mWidth * e), 0, 430);
    const int x = static_cast<int>((1.0f - e) * 130.0f + 917.0f);
    if (buttons.mMenu)
        buttons.mMenu->SetPosition(x, -100);
    if (TButton* goal = buttons.mGoal) {
        goal->SetPosition(x, 28);
        goal->mWidth = 210;
        goal->mHeight = 26;
        goal->mExtraTextOffsetX = 0;
    }
}

} // namespace zel
