#pragma once
// The pictures of the player dialogs, from the ChoosePlayer package: the name field, the list
// background, the scroll track, the arrows and the scroll knob.
#include <array>
#include <memory>

#include "game/packages/package.h"
#include "game/packages/regions/small_packages.h"

namespace zel {

struct TChoosePlayerArt {
    std::array<d3d::TSprite, regions::choose_player::kRegionCount> mRegions;
    const d3d::TSprite& operator[](int region) const { return mRegions[static_cast<size_t>(region)]; }
};

// The package loaded for as long as the holder lives, and its regions.
class TChoosePlayerPackage {
public:
    explicit TChoosePlayerPackage(d3d::TTextureCacher& textures);
    const TChoosePlayerArt& Art() const { return mArt; }

private:
    std::unique_ptr<TResourcePackage> mPackage;
    TChoosePlayerArt mArt;
};

} // namespace zel
