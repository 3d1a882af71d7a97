#pragma once
// The game's profile system and the shortcut that saves it after progress changes.
#include "game/core/player.h"
#include "tessel/saveload/player_profile.h"

namespace zel {

using TReadFromMem = ::tessel::TReadFromMem;
using TWriteToVec = ::tessel::TWriteToVec;
using TGameProfiles = ::tessel::TPlayerProfilesSystem<TPlayer, TReadFromMem, TWriteToVec>;

// The profiles SaveProfiles writes: the game object's own, for as long as it lives (null: none).
void SetGameProfiles(TGameProfiles* profiles);
TGameProfiles* GetGameProfiles();

// Saves the game's profiles (the list and the current player); failures are only logged.
void SaveProfiles();

} // namespace zel
