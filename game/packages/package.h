#pragma once
// Named picture packages: a fixed texture list and a fixed number of regions read from
// "package_info/<Name>.packbin". Constructing a package loads it; destroying it unloads it.
#include <memory>
#include <vector>

#include "game/binary/binary_stream.h"
#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/d3d/texture_cacher.h"

namespace zel {

struct TPackageInfo {
    const char* mName;
    int mRegionCount;
    std::vector<const char*> mTextures; // below "textures/"
};

enum TPackageId {
    PKG_GLOBAL,
    PKG_CHOOSE_PLAYER,
    PKG_THE_END,
    PKG_OFFICE_MESSAGE_AFTER_GAME,
    PKG_MINIGAME_TABLE_ITEMS,
    PKG_MINIGAME_STONES,
    PKG_PLUMMETS_IMAGES,
    PKG_MINIGAME_ANAGRAM,
    PKG_MINIGAME_DIGITAL_LOCK,
    PKG_ROOM_OFFICE,
    PKG_MINIGAME_TABLES,
    PKG_TROPHIES,
    PKG_COUNT
};

const TPackageInfo& PackageInfo(TPackageId id);

// The extra files the Global package reads whole, in this order.
enum TGlobalExtraFile { GEF_CREDITS = 0, GEF_FIRST_FONT = 1, GEF_STRINGS = 16, GEF_COUNT = 17 };
const char* GlobalExtraFilePath(int index);

class TResourcePackage {
public:
    TResourcePackage(TPackageId id, d3d::TTextureCacher& cacher);
    ~TResourcePackage();
    TResourcePackage(const TResourcePackage&) = delete;
    TResourcePackage& operator=(const TResourcePackage&) = delete;

    const d3d::TSprite& Region(int index) const;
    int RegionCount() const { return static_cast<int>(mRegions.size()); }
    const TPackageInfo& Info() const { return mInfo; }
    // Global only: the contents of its extra files.
    const TByteVector& ExtraFile(int index) const;

private:
    const TPackageInfo& mInfo;
    double mStartTime = 0.0;
    std::vector<d3d::TTextureRef> mTextures;
    std::vector<d3d::TSprite> mRegions;
    std::vector<TByteVector> mExtraFiles;
};

} // namespace zel
