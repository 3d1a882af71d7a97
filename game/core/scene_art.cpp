/*
 * Builds scene art whose services fail loudly when absent. Each TSceneArt accessor throws if its
 * function is unset. The game's own art looks up the global resource set on every call and throws
 * when that set is not loaded.
 */
#include "scene_art.h"

#include "game/core/global_resources.h"

namespace zel {

namespace {

// The word passed in only names the service in the error, for example "pictures".
TGlobalResources& RequireResources(const char* what) {
    TGlobalResources* res = GetResources();
    if (!res)
        ThrowError("the scene's %s need the game's resource set, which is not loaded", what);
    return *res;
}

} // namespace

const d3d::TSprite& TSceneArt::Region(int region) const {
    if (!mRegion)
        ThrowError("the scene has no pictures to draw region %d with", region);
    return mRegion(region);
}

TFont& TSceneArt::Font(int slot) const {
    if (!mFont)
        ThrowError("the scene has no fonts to draw font slot %d with", slot);
    return mFont(slot);
}

void TSceneArt::Tooltip(const std::wstring& text, int x, int y) const {
    if (!mTooltip)
        ThrowError("the scene has no tooltip to show a text with");
    mTooltip(text, x, y);
}

// The lambdas capture nothing, so the art stays usable however long it is kept. The lookup happens
// only when something draws.
TSceneArt GameSceneArt() {
    TSceneArt art;
    art.mRegion = [](int region) -> const d3d::TSprite& {
        return RequireResources("pictures").Region(region);
    };
    art.mFont = [](int slot) -> TFont& { return RequireResources("fonts").Font(slot); };
    art.mTooltip = [](const std::wstring& text, int x, int y) {
        RequireResources("tooltips").Tooltip().SetTooltip(text, x, y);
    };
    return art;
}

} // namespace zel
