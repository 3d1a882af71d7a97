/*
 * Loads the global sound events by their fixed names, one per slot, and looks them up by name.
 */
#include "game/audio/sounds_global.h"

#include <cstring>

namespace zel {

// Indexed by TGlobalSoundEvent; the order must match the enum, because slot i is requested under
// name i.
const char* const kGlobalSoundEventNames[GSE_COUNT] = {
    "HintFoundSound",
    "ChooseStageButtonSound",
    "GameDialogMoveShowSound",
    "GameDialogMoveHideSound",
    "ShowHintSound",
    "HideHintSound",
    "ItemFoundSound",
    "LevelCompleteSound",
    "MainMenuMovingSound",
    "MessageBoxMoveHideSound",
    "MessageBoxMoveShowSound",
    "OnHintSound",
    "PenaltySound",
    "PlayerDialogMoveHideSound",
    "PlayerDialogMoveShowSound",
    "StartStageSound",
    "StartGameSound",
    "UseHintSound",
    "DialogButtonHighlightSound",
    "DialogButtonClickSound",
    "DialogButtonNotClickSound",
    "ItemStartFlightSound",
    "CheckboxSound",
    "SliderSound",
    "MosaicCompleteSound",
    "scales_plummet_select",
    "scales_plummet_move",
    "scales_win",
    "lock_change",
    "lock_open",
    "anagram_click",
    "anagram_move",
    "table_items_disappear",
    "table_items_add_item",
    "table_items_new_item_list",
    "stones_highlight_crystal",
    "stones_highlight_remove_crystal",
    "stones_start_bad_intersection",
    "stones_finish_bad_intersection",
};

// Unloads only when loaded, so a set that was never loaded writes no unload log line.
TSoundsGlobal::~TSoundsGlobal() {
    if (IsLoaded())
        Unload();
}

void TSoundsGlobal::Load() {
    // Events are built in a local vector and swapped in only after LoadSoundEvents returns, so a
    // thrown error leaves mEvents as it was.
    std::vector<std::unique_ptr<TSoundEvent>> events;
    std::vector<TSoundEventRequest> requests;
    for (int slot = 0; slot < GSE_COUNT; ++slot) {
        events.push_back(std::make_unique<TSoundEvent>());
        requests.push_back({kGlobalSoundEventNames[slot], events.back().get()});
    }
    LoadSoundEvents(mBank, GSE_COUNT, requests.data());
    mEvents.swap(events);
    LOG_INFO("package 'SoundsGlobal' loaded");
}

void TSoundsGlobal::Unload() {
    LOG_INFO("package 'SoundsGlobal' unloaded");
    // Destroys the events newest first; the sounds they point to stay owned by the bank.
    while (!mEvents.empty())
        mEvents.pop_back();
}

TSoundEvent* TSoundsGlobal::Find(const char* name) {
    // Before loading, every name misses, because the IsLoaded check ends the loop at once.
    for (int slot = 0; slot < GSE_COUNT && IsLoaded(); ++slot)
        if (std::strcmp(kGlobalSoundEventNames[slot], name) == 0)
            return mEvents[slot].get();
    return nullptr;
}

} // namespace zel
