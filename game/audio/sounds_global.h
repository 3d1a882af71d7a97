#pragma once
// The game's set of 39 sound events, loaded once with the global resources as "SoundsGlobal".
#include <memory>
#include <vector>

#include "game/audio/sound_events.h"

namespace zel {

// Slots of the set, in the order the events are requested.
enum TGlobalSoundEvent {
    GSE_HINT_FOUND = 0,
    GSE_CHOOSE_STAGE_BUTTON,
    GSE_GAME_DIALOG_MOVE_SHOW,
    GSE_GAME_DIALOG_MOVE_HIDE,
    GSE_SHOW_HINT,
    GSE_HIDE_HINT,
    GSE_ITEM_FOUND,
    GSE_LEVEL_COMPLETE,
    GSE_MAIN_MENU_MOVING,
    GSE_MESSAGE_BOX_MOVE_HIDE,
    GSE_MESSAGE_BOX_MOVE_SHOW,
    GSE_ON_HINT,
    GSE_PENALTY,
    GSE_PLAYER_DIALOG_MOVE_HIDE,
    GSE_PLAYER_DIALOG_MOVE_SHOW,
    GSE_START_STAGE,
    GSE_START_GAME,
    GSE_USE_HINT,
    GSE_DIALOG_BUTTON_HIGHLIGHT,
    GSE_DIALOG_BUTTON_CLICK,
    GSE_DIALOG_BUTTON_NOT_CLICK,
    GSE_ITEM_START_FLIGHT,
    GSE_CHECKBOX,
    GSE_SLIDER,
    GSE_MOSAIC_COMPLETE,
    GSE_SCALES_PLUMMET_SELECT,
    GSE_SCALES_PLUMMET_MOVE,
    GSE_SCALES_WIN,
    GSE_LOCK_CHANGE,
    GSE_LOCK_OPEN,
    GSE_ANAGRAM_CLICK,
    GSE_ANAGRAM_MOVE,
    GSE_TABLE_ITEMS_DISAPPEAR,
    GSE_TABLE_ITEMS_ADD_ITEM,
    GSE_TABLE_ITEMS_NEW_ITEM_LIST,
    GSE_STONES_HIGHLIGHT_CRYSTAL,
    GSE_STONES_HIGHLIGHT_REMOVE_CRYSTAL,
    GSE_STONES_START_BAD_INTERSECTION,
    GSE_STONES_FINISH_BAD_INTERSECTION,
    GSE_COUNT
};

// The event name of each slot.
extern const char* const kGlobalSoundEventNames[GSE_COUNT];

class TSoundsGlobal {
public:
    // The bank receives the sounds; it must outlive the loaded events.
    explicit TSoundsGlobal(TSoundBank& bank) : mBank(bank) {}
    ~TSoundsGlobal();

    void Load();
    void Unload();
    bool IsLoaded() const { return !mEvents.empty(); }

    TSoundEvent& Event(TGlobalSoundEvent slot) { return *mEvents[slot]; }
    // The event of that name, or null.
    TSoundEvent* Find(const char* name);
    // Plays the event of a slot (an empty channel before loading).
    TChannel Play(TGlobalSoundEvent slot) { return IsLoaded() ? mEvents[slot]->Play() : TChannel(); }

private:
    TSoundBank& mBank;
    std::vector<std::unique_ptr<TSoundEvent>> mEvents;
};

} // namespace zel
