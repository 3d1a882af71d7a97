#pragma once
// Textures and package regions of the demo game: pictures are collected into atlases (or whole
// textures), each region of each package records where its picture landed, and at the end every
// texture is encoded by its file ending and every package's region table is written.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/packages/package.h"
#include "tools/contentgen/canvas.h"
#include "tools/packwriter/pack_writer.h"

namespace contentgen {

// The file path of a texture as the game opens it: below "textures/", lower case, '/' separators.
std::string TextureFilePath(const std::string& listedPath);
// Writes a file of the game folder only when its bytes differ from what is there, so that files
// keep their times across builds (the game copies "userconfig.xml" when the game folder's is newer).
void WriteIfChanged(const std::string& fullPath, const tools::TByteVector& bytes);
// Encodes a picture by the path's ending (".jpg" opaque JPEG, ".png" RGBA PNG, ".mjp" JPEG colour
// with a grey PNG alpha plane when the picture has any transparency). A lossless ".mjp" stores its
// colour as PNG too: for flat interface pieces whose edges meet other pictures edge to edge.
tools::TByteVector EncodeTexture(const std::string& path, const TPicture& picture, bool lossless = false);

// Pictures packed in rows into one texture of fixed width; its height is what the rows need.
class TAtlas {
public:
    explicit TAtlas(int width) : mWidth(width) {}
    // The first picture may be pinned at texel (0, 0) (pictures that are cut into sub-regions).
    tools::TRegionRect Add(const TPicture& picture, bool atOrigin = false);
    TPicture Compose() const;
    int Width() const { return mWidth; }
    int Height() const;

private:
    struct TItem {
        TPicture mPicture;
        tools::TRegionRect mRect;
    };
    int mWidth;
    int mX = 0, mY = 0, mRowHeight = 0;
    std::vector<TItem> mItems;
};

struct TPackage {
    // A package of the game's package table.
    explicit TPackage(zel::TPackageId id)
        : mTextures(zel::PackageInfo(id).mTextures.begin(), zel::PackageInfo(id).mTextures.end()),
          mWriter(zel::PackageInfo(id).mName, zel::PackageInfo(id).mRegionCount,
                  static_cast<int>(mTextures.size())) {}
    std::vector<std::string> mTextures;
    tools::TPackWriter mWriter;
};

class TTextureSet {
public:
    // The atlas behind a texture path (created with 'width' on first use).
    TAtlas& Atlas(const std::string& listedPath, int width = 1024);
    // Region 'region' of 'package' shows 'picture' in the package's texture 'textureIndex'.
    tools::TRegionRect Region(TPackage& package, int region, int textureIndex, const TPicture& picture,
                              bool atOrigin = false);
    // Region 'region' shows an already placed rectangle of texture 'textureIndex'.
    void RegionAt(TPackage& package, int region, int textureIndex, const tools::TRegionRect& rect);
    // The texture is stored without loss (see EncodeTexture).
    void SetLossless(const std::string& listedPath) { mLossless.insert(TextureFilePath(listedPath)); }
    // A texture that is one picture (not an atlas).
    void Whole(const std::string& listedPath, const TPicture& picture);
    // A texture that is one picture, shown whole by region 'region'; returns its rectangle.
    tools::TRegionRect WholeRegion(TPackage& package, int region, int textureIndex, const TPicture& picture);

    // Composes every atlas, writes every texture below "<gameDir>/textures/" and fills the regions.
    void Finish(const std::string& gameDir);
    // The composed picture of a texture (after Finish), for the contact sheet.
    const std::map<std::string, TPicture>& Composed() const { return mComposed; }

private:
    struct TPending {
        TPackage* mPackage;
        int mRegion;
        int mTexture;
        std::string mKey;
        tools::TRegionRect mRect;
    };
    std::map<std::string, std::unique_ptr<TAtlas>> mAtlases;
    std::map<std::string, TPicture> mWhole;
    std::vector<TPending> mPending;
    std::map<std::string, TPicture> mComposed;
    std::set<std::string> mLossless;
};

} // namespace contentgen
