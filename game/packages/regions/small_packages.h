#pragma once
// Regions of the small packages (player choice, final screen, after-game message, table-item
// effects) by number. Numbers marked "assigned" were chosen here; the rest are fixed by the screens.
namespace zel {
namespace regions {

namespace choose_player {
constexpr const char* kName = "ChoosePlayer";
constexpr int kRegionCount = 13;
constexpr const char* kTextures[] = {"atlases/buttons.mjp", "gui\\dialogs\\player_name\\profile_list.mjp"};
constexpr int kNameField = 0;
constexpr int kListBackground = 1;
constexpr int kScrollTrack = 2;
constexpr int kArrowUp0 = 3;   // 3..6: normal, pressed, highlighted, disabled
constexpr int kArrowDown0 = 7; // 7..10
constexpr int kKnob = 11;      // 11, 12: normal, highlighted
} // namespace choose_player

namespace the_end {
constexpr const char* kName = "TheEnd";
constexpr int kRegionCount = 1;
constexpr const char* kTextures[] = {"game\\final_screen.jpg"};
constexpr int kFinalPicture = 0;
} // namespace the_end

namespace office_message_after_game {
constexpr const char* kName = "OfficeMessageAfterGame";
constexpr int kRegionCount = 1;
constexpr const char* kTextures[] = {"minigames\\table_items\\table_minigame_back.jpg"};
constexpr int kBackground = 0;
} // namespace office_message_after_game

namespace minigame_table_items {
constexpr const char* kName = "Minigame_table_items";
constexpr int kRegionCount = 2;
constexpr const char* kTextures[] = {"minigames\\table_items\\select_fx\\card_select_down.mjp",
                                     "minigames\\table_items\\select_fx\\card_select_up.mjp"};
constexpr int kSelectGlow = 0;
constexpr int kSelectRays = 1;
} // namespace minigame_table_items

} // namespace regions
} // namespace zel
