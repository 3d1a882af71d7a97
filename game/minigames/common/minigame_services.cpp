#include "minigame_services.h"

#include <cstdlib>

#include "game/core/global_resources.h"

namespace zel {

d3d::TTextureCacher& TMinigameServices::Textures() const {
    if (!mTextures)
        ThrowError("a minigame needs the texture cache");
    return *mTextures;
}

TMinigameServices GameMinigameServices() {
    TMinigameServices s;
    // Without the game's resource set a level can still be read up to its first picture; Textures()
    // and the kept packages then fail with their own messages.
    TGlobalResources* resources = GetResources();
    if (!resources)
        return s;
    s.mTextures = &resources->Textures();
    s.mKeptPackage = [resources](TPackageId id) -> const TResourcePackage& {
        return resources->KeptPackage(id);
    };
    s.mCheatMode = [] {
        const TGlobalResources* r = GetResources();
        return r && r->mCheatMode;
    };
    return s;
}

namespace minigame {

int RandomBelow(int n) {
    return n <= 1 ? 0 : std::rand() % n;
}

} // namespace minigame
} // namespace zel
