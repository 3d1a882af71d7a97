/*
 * Loads the ChoosePlayer package through the given texture cacher and copies each of its regions
 * into the art table.
 */
#include "choose_player_art.h"

namespace zel {

TChoosePlayerPackage::TChoosePlayerPackage(d3d::TTextureCacher& textures)
    : mPackage(std::make_unique<TResourcePackage>(PKG_CHOOSE_PLAYER, textures)) {
    // The loop runs over indices 0 to kRegionCount-1, which is also the size of mRegions, so every
    // slot is filled from the package region with the same number. mPackage is built before the
    // loop and is kept as a member, so the loaded package stays alive for as long as the holder
    // does.
    for (int i = 0; i < regions::choose_player::kRegionCount; ++i)
        mArt.mRegions[static_cast<size_t>(i)] = mPackage->Region(i);
}

} // namespace zel
