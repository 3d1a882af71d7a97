/*
 * Holds the published pointer to the game's bound strings and turns an unbound slot into a thrown
 * error naming its id.
 */
#include "game_strings.h"

namespace zel {
namespace loc {

namespace {
const TGameLocStrings* gStrings = nullptr;
} // namespace

const TGameLocStrings* GameStrings() {
    return gStrings;
}
void SetGameStrings(const TGameLocStrings* strings) {
    gStrings = strings;
}

const TLocString& Text(TLocString* slot, const char* id) {
    if (!slot)
        ThrowError("Localization string for %s not found", id);
    return *slot;
}

} // namespace loc
} // namespace zel
