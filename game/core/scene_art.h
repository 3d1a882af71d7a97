#pragma once
// What a hidden-object scene and its clock draw with: the Global package's regions, the game's fonts
// and the one tooltip. The running game answers through its global resource set; tests build their
// own stand-ins.
#include <functional>
#include <string>

#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"

namespace zel {

class TFont;

struct TSceneArt {
    std::function<const d3d::TSprite&(int region)> mRegion;
    std::function<TFont&(int slot)> mFont;
    std::function<void(const std::wstring& text, int x, int y)> mTooltip;

    // Each fails with an error naming the missing service: a scene that draws without it would
    // show a broken frame instead.
    const d3d::TSprite& Region(int region) const;
    TFont& Font(int slot) const;
    void Tooltip(const std::wstring& text, int x, int y) const;
};

// The art of the running game, looked up in its global resource set at each use (the level clock
// is made before the set exists in some runs); a use without the set fails.
TSceneArt GameSceneArt();

} // namespace zel
