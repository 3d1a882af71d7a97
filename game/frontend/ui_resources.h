#pragma once
// What the widgets take from the game: Global pictures, fonts, sound events and bound texts. The
// game's global resource set answers by default; tests install a set of their own.
#include <string>

#include "game/audio/sounds_global.h"
#include "game/common/zel_base.h"
#include "game/localization/game_strings.h"
#include "game/resources/font.h"
#include "tessel/d3d/sprite.h"

namespace zel {

class TAudio;

class IUiResources {
public:
    virtual ~IUiResources() = default;
    // A region of the Global package.
    virtual const d3d::TSprite& Region(int index) = 0;
    virtual TFont* Font(int slot) = 0;
    virtual void PlaySound(TGlobalSoundEvent slot) = 0;
    // A bound text; 'id' names it in errors.
    virtual const loc::TLocString& Text(loc::TLocString* loc::TGameLocStrings::*slot, const char* id) = 0;
    // The audio system, or null when there is none.
    virtual TAudio* Audio() = 0;
};

// The resources the widgets use now.
IUiResources& Ui();
// Installs another set (null: back to the game's global resource set).
void SetUiResources(IUiResources* resources);

// Shorthand for a bound text of the game: UiText(&loc::TGameLocStrings::button_ok, "button_ok").
inline const loc::TLocString& UiText(loc::TLocString* loc::TGameLocStrings::*slot, const char* id) {
    return Ui().Text(slot, id);
}

} // namespace zel
