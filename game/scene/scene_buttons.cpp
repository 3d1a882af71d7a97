#include "scene_buttons.h"

#include <algorithm>

#include "game/common/screen.h"
#include "game/core/task.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"
#include "game/scene/minigame_panel_layout.h"

namespace zel {

namespace {
constexpr int kRegionMinigamePanel = regions::global::kHudMinigamePanel;
// Behind the buttons and captions that stand on it.
constexpr int kMinigamePanelDepth = 430;
// The captions' row on the hidden-object panel, under the clock, and the panel's inner right edge.
constexpr int kTopCaptionY = 46;
constexpr int kTopCaptionRight = 1004;
constexpr int kCaptionGap = 8;
} // namespace

void LayoutHiddenObjectButtons(const TTask& task, TSceneButtons& buttons) {
    if (buttons.mSkipMinigame)
        buttons.mSkipMinigame->mVisible = false;
    TButton* menu = buttons.mMenu;
    if (menu)
        menu->SetPosition(task.mHudX + 875, kTopCaptionY);
    if (TButton* goal = buttons.mGoal) {
        // Over the counter the goal's caption read as a second caption of the count ("Goal 16" under
        // "Items left"): it stands at the right of the menu's instead, as on the minigame panel.
        if (buttons.mGoalWidth > 0) {
            goal->mWidth = buttons.mGoalWidth;
            goal->mHeight = buttons.mGoalHeight;
        }
        int x = task.mHudX + kTopCaptionRight - goal->mWidth;
        if (menu)
            x = std::max(x, menu->mX + menu->mWidth + kCaptionGap);
        goal->SetPosition(x, kTopCaptionY);
        goal->mExtraTextOffsetX = 0;
    }
}

void LayoutMinigameButtons(TSceneButtons& buttons, TTimeRamp& hudRamp, const TUiContext& context) {
    namespace panel_layout = minigame_panel;
    if (buttons.mSkipMinigame)
        buttons.mSkipMinigame->mVisible = true;
    hudRamp.Advance(context.mDt);
    const float progress = hudRamp.Fraction();
    const float e = 1.0f - (1.0f - progress) * (1.0f - progress);
    const d3d::TSprite& panel = Ui().Region(kRegionMinigamePanel);
    const int left = static_cast<int>(static_cast<float>(kScreenWidth) - panel.mWidth * e);
    context.mKeeper.DrawSpriteSimple(0xFFFFFFFFu, panel, left, 0, kMinigamePanelDepth);
    // The goal and menu captions stand on the panel under the clock and slide in with it: caption-only
    // buttons have no picture of their own that could reach down from above the screen.
    const int middle = left + static_cast<int>(panel.mWidth) / 2;
    if (TButton* goal = buttons.mGoal) {
        goal->SetPosition(left + panel_layout::kGoalMargin,
                          panel_layout::kGoalCaptionY - panel_layout::kGoalHeight / 2);
        goal->mWidth = static_cast<int>(panel.mWidth) - 2 * panel_layout::kGoalMargin;
        goal->mHeight = panel_layout::kGoalHeight;
        goal->mExtraTextOffsetX = 0;
    }
    if (TButton* menu = buttons.mMenu)
        menu->SetPosition(middle - menu->mWidth / 2, panel_layout::kMenuCaptionY - menu->mHeight / 2);
}

void HangCaption(TButton& button, int captionWidth, int captionHeight) {
    // Keep the whole caption on the screen, a little in from its edges.
    constexpr int kMargin = kHangingCaptionTop;
    const int centreX = std::clamp(button.mX + captionWidth / 2, captionWidth / 2 + kMargin,
                                   kScreenWidth - kMargin - captionWidth / 2);
    const int centreY = captionHeight / 2 + kMargin;
    button.mExtraTextOffsetX = centreX - (button.mX + button.mWidth / 2);
    button.mExtraTextOffsetY = centreY - (button.mY + button.mHeight / 2);
}

} // namespace zel
