#pragma once
// Regions of the small packages (player choice, final screen, after-game message, table-item
// effects) by number. Numbers marked "assigned" were chosen here; the rest are fixed by the screens.
namespace zel {
namespace regions {

namespace choose_player {
constexpr int kRegionCount = 13;
constexpr int kNameField = 0;
constexpr int kListBackground = 1;
constexpr int kScrollTrack = 2;
constexpr int kArrowUp0 = 3;   // 3..6: normal, pressed, highlighted, disabled
constexpr int kArrowDown0 = 7; // 7..10
constexpr int kKnob = 11;      // 11, 12: normal, highlighted
} // namespace choose_player

namespace the_end {
constexpr int kRegionCount = 1;
constexpr int kFinalPicture = 0;
} // namespace the_end

namespace office_message_after_game {
constexpr int kRegionCount = 1;
constexpr int kBackground = 0;
} // namespace office_message_after_game

namespace minigame_table_items {
constexpr int kRegionCount = 2;
constexpr int kSelectGlow = 0;
constexpr int kSelectRays = 1;
} // namespace minigame_table_items

// One medal per trophy, in the order of TTrophy (assigned).
namespace trophies {
constexpr int kRegionCount = 14;
constexpr int kMedalSize = 96;
} // namespace trophies

} // namespace regions
} // namespace zel
