/*
 * Holds the single profile-system pointer that SaveProfiles writes through; with none set, saving
 * does nothing.
 */
#include "player_profiles.h"

namespace zel {

namespace {
TGameProfiles* gGameProfiles = nullptr;
} // namespace

void SetGameProfiles(TGameProfiles* profiles) {
    gGameProfiles = profiles;
}
TGameProfiles* GetGameProfiles() {
    return gGameProfiles;
}

void SaveProfiles() {
    if (gGameProfiles)
        gGameProfiles->Save();
}

} // namespace zel
