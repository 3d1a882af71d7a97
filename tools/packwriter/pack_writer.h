#pragma once
// Builds the region table of one resource package: a fixed number of regions, each a rectangle
// of one of the package's textures, written as the 44-byte records the package loader reads.
#include <string>
#include <vector>

#include "game/packages/packbin_layout.h"
#include "tools/writers/compressed_block.h"

namespace tools {

// A rectangle of a picture that is padded to power-of-two sizes when loaded.
struct TRegionRect {
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

class TPackWriter {
public:
    TPackWriter(std::string name, int regionCount, int textureCount);

    // Region 'index' is 'rect' of texture 'texture', a picture of pictureWidth x pictureHeight.
    void SetRegion(int index, int texture, const TRegionRect& rect, int pictureWidth, int pictureHeight);
    bool HasRegion(int index) const { return mSet.at(index); }
    const zel::TPackbinRecord& Record(int index) const { return mRecords.at(index); }
    const std::string& Name() const { return mName; }
    int RegionCount() const { return static_cast<int>(mRecords.size()); }

    // The file's bytes; every region must have been set.
    TByteVector Build() const;
    // Writes "<gameDir>/package_info/<name>.packbin".
    void Write(const std::string& gameDir) const;

private:
    std::string mName;
    int mTextureCount;
    std::vector<zel::TPackbinRecord> mRecords;
    std::vector<bool> mSet;
};

// The record of a rectangle in a picture padded to power-of-two sizes (the picture at the top left).
zel::TPackbinRecord MakeRegionRecord(int texture, const TRegionRect& rect, int pictureWidth,
                                     int pictureHeight);

} // namespace tools
