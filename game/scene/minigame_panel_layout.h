#pragma once

// The minigame panel at the top right of the screen, shared by the layout that places the scene
// buttons on it and by the generator that draws its picture.
namespace zel::minigame_panel {

constexpr int kWidth = 160;
constexpr int kHeight = 128;
// The level clock is drawn behind the panel, centred on screen x 949 with its top at y 10; the panel
// has a window cut out there.
constexpr int kClockCenterX = 949;
constexpr int kClockWindowTop = 5;
constexpr int kClockWindowWidth = 120;
constexpr int kClockWindowHeight = 34;
// Centres of the goal and menu captions below the clock, from the panel's top.
constexpr int kGoalCaptionY = 62;
constexpr int kMenuCaptionY = 102;
// The goal's clickable strip keeps this margin from the panel's sides.
constexpr int kGoalMargin = 12;
constexpr int kGoalHeight = 30;

} // namespace zel::minigame_panel
