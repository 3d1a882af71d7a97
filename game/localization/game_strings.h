/*
 * One X-macro list of ids drives three expansions: a struct with one pointer slot per id, a
 * binding table that pairs each id's name with the address of its slot, and a compile-time count
 * of the ids. All three come from the same list, so adding one X line adds the slot, the table
 * entry and the count together, in the same order. The binding's Array is what
 * TLocalizationDataHolder::Reload takes. Reload fills each slot with a text it owns.
 * SetGameStrings then publishes the struct, and Text reads a slot and throws if it is still null.
 */
#pragma once
// The texts the game's own code shows, bound by id when the game object loads the strings.
#include "game/localization/localization.h"

namespace zel {
namespace loc {

// The bound ids in table order.
#define ZEL_GAME_LOC_STRINGS(X)                                                                              \
    X(lang)                                                                                                  \
    X(are_you_sure_exit)                                                                                     \
    X(are_you_sure_exit_new_classic)                                                                         \
    X(are_you_sure_exit_new_relax)                                                                           \
    X(are_you_sure_to_main_menu)                                                                             \
    X(game_gui_button_goal)                                                                                  \
    X(game_gui_button_menu)                                                                                  \
    X(game_gui_button_menu_dialogs)                                                                          \
    X(game_gui_button_skip_dialogs)                                                                          \
    X(game_gui_button_skip_minigame)                                                                         \
    X(game_gui_button_skip_minigame_dialog)                                                                  \
    X(game_gui_button_skip)                                                                                  \
    X(map_place_curse_estate)                                                                                \
    X(map_place_office_store_house)                                                                          \
    X(map_place_office_store_house_now)                                                                      \
    X(map_place_antic_shop)                                                                                  \
    X(map_place_theatre)                                                                                     \
    X(map_place_factory)                                                                                     \
    X(map_place_dinner_hall)                                                                                 \
    X(map_place_circus1)                                                                                     \
    X(map_place_circus2)                                                                                     \
    X(map_place_museum)                                                                                      \
    X(map_place_journalist_house)                                                                            \
    X(map_place_richard_room)                                                                                \
    X(game_clicks_penalty)                                                                                   \
    X(game_level_timeout)                                                                                    \
    X(game_level_complete)                                                                                   \
    X(game_level_objects_left)                                                                               \
    X(enter_your_name)                                                                                       \
    X(button_ok)                                                                                             \
    X(button_cancel)                                                                                         \
    X(button_select)                                                                                         \
    X(button_delete)                                                                                         \
    X(play_menu_continue_classic)                                                                            \
    X(play_menu_continue_relax)                                                                              \
    X(play_menu_classic_mode)                                                                                \
    X(play_menu_relax_mode)                                                                                  \
    X(play_menu_cancel)                                                                                      \
    X(choose_profile_button_create_new_player)                                                               \
    X(choose_profile_are_you_sure_delete_player)                                                             \
    X(choose_profile_choose_profile)                                                                         \
    X(game_window_title)                                                                                     \
    X(main_menu_logo_text)                                                                                   \
    X(main_menu_title)                                                                                       \
    X(main_menu_button_choose_player)                                                                        \
    X(main_menu_button_play_game)                                                                            \
    X(main_menu_button_options)                                                                              \
    X(main_menu_welcome)                                                                                     \
    X(main_menu_button_credits)                                                                              \
    X(main_menu_exit)                                                                                        \
    X(button_back_to_main_menu)                                                                              \
    X(button_start_stage)                                                                                    \
    X(options_menu_title)                                                                                    \
    X(options_game_cursor)                                                                                   \
    X(options_fullscreen)                                                                                    \
    X(options_music_volume)                                                                                  \
    X(options_sound_volume)                                                                                  \
    X(game_menu_continue)                                                                                    \
    X(game_menu_restart_level)                                                                               \
    X(game_menu_options)                                                                                     \
    X(game_menu_exit_to_main_menu)                                                                           \
    X(game_gui_items_left)                                                                                   \
    X(tootip_hint)                                                                                           \
    X(tootip_level_time)                                                                                     \
    X(game_paused)                                                                                           \
    X(win_congratulation)                                                                                    \
    X(all_articles_header)

// One slot per bound id, named as the id; each points at its text once the strings are loaded.
struct TGameLocStrings {
// Every slot starts null. After Reload it points at a TLocString held in the holder's mStrings,
// which stays valid until the next Reload or the holder's end. For example, X(button_ok) expands
// to TLocString* button_ok = nullptr;.
#define ZEL_LOC_SLOT(name) TLocString* name = nullptr;
    ZEL_GAME_LOC_STRINGS(ZEL_LOC_SLOT)
#undef ZEL_LOC_SLOT
};

// The binding table of the game's slots, in table order; it refers to the slots it is built on.
class TGameLocBinding {
public:
    // The # operator turns each id into its string name, so X(button_ok) becomes {"button_ok",
    // &slots.button_ok}. The entries hold addresses inside 'slots', so that struct must outlive
    // this binding and every Reload done through it. There is exactly one initializer per id,
    // matching the kCount-sized array.
    explicit TGameLocBinding(TGameLocStrings& slots)
        : mEntries{
#define ZEL_LOC_ENTRY(name) {#name, &slots.name},
              ZEL_GAME_LOC_STRINGS(ZEL_LOC_ENTRY)
#undef ZEL_LOC_ENTRY
          } {
    }
    // Each id adds one "+1" term, so for three ids this expands to 0 +1 +1 +1 = 3. The count
    // therefore always equals the number of X lines and sizes mEntries exactly.
    static constexpr int kCount = 0
#define ZEL_LOC_COUNT(name) +1 // NOLINT(bugprone-macro-parentheses): a term of the sum
        ZEL_GAME_LOC_STRINGS(ZEL_LOC_COUNT)
#undef ZEL_LOC_COUNT
        ;
    // Points at the first of kCount entries, in table order.
    const TLocBindingStringName* Entries() const {
        return mEntries;
    }
    // Pairs the entries with their count. Reload nulls every slot in the array, binds the ones the
    // file has, and gives each missing one a text made from its own id.
    TLocBindingStringNameArray Array() const {
        return TLocBindingStringNameArray{mEntries, kCount};
    }

private:
    // The array's size is fixed by kCount. The constructor's brace list supplies one entry per id,
    // in the same order.
    TLocBindingStringName mEntries[kCount];
};

} // namespace loc
} // namespace zel

namespace zel {
namespace loc {
// The game's bound texts, published by the game object for every screen (null before).
const TGameLocStrings* GameStrings();
// Only the pointer is stored: the caller keeps the struct alive, and GameStrings returns null
// until this is called.
void SetGameStrings(const TGameLocStrings* strings);
// The text of a bound slot; a slot that is not bound yet is fatal.
const TLocString& Text(TLocString* slot, const char* id);
} // namespace loc
} // namespace zel
