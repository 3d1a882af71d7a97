#pragma once
// The HUD around a hidden-object scene: counter, list of things to find, panels sliding in from the
// right, basket glow and sparkles, the sign preview and the by_diff divider; and the pause overlay.
#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TLevelState;
struct TSceneArt;

// Regions of the Global package the scene draws.
constexpr int kRegionSparkle = 17;
constexpr int kRegionBasketGlow = 26;
constexpr int kRegionListPanel = 57;
constexpr int kRegionCornerPanel = 58;
constexpr int kRegionTopPanel = 60;
constexpr int kRegionHintButton = 61;
constexpr int kRegionHintIcon = 62;
constexpr int kRegionHintHighlight = 63;
constexpr int kRegionDiffDivider = 64;
constexpr int kRegionDiffMarker = 65;
constexpr int kRegionSignPoint = 66;
constexpr int kRegionTraceLine = 67;
constexpr int kRegionSignLine = 68;
constexpr int kRegionFoundRay0 = 69;

// Draws the HUD and stores the task's HUD offset.
void DrawHud(TLevelState& level, const TFrameInput& input, int& hudX, int& hudY);
void DrawBasketGlow(TLevelState& level, const TFrameInput& input);
void DrawPauseOverlay(const TSceneArt& art, const TFrameInput& input);

} // namespace zel
