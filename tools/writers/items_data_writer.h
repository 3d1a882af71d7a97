#pragma once
// Writes the items data pair of a hidden-object scene (".dat_rata" and ".fix_rata"): a root record,
// 300-byte item records, their 44-byte picture records and the names, as the level editor stores them.
#include <array>
#include <string>
#include <vector>

#include "tools/writers/blob_builder.h"

namespace tools {

struct TItemsDataLayer {
    std::string mImageName; // empty: no layer
    int mWidth = 0;
    int mHeight = 0;
    std::array<float, 16> mTexTransform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Colour argument 1, colour argument 2, colour operation, alpha argument 1, 2, alpha operation.
    std::array<int, 6> mStage{2, 0, 4, 2, 0, 4};
};

struct TItemsDataItem {
    int mGroupSize = 0;
    std::string mGroupName;
    std::array<float, 16> mTransform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint32_t mColour1 = 0xFFFFFFFFu;
    uint32_t mColour2 = 0;
    uint32_t mTextureFactor = 0xFFFFFFFFu;
    TItemsDataLayer mLayers[2];
    int mSrcBlend = 5;
    int mDestBlend = 6;
    bool mClickAbsorbing = false;
    bool mBackground = false;

    TItemsDataItem() { mLayers[1].mStage = {2, 1, 1, 2, 1, 1}; }
    // Places the layer-1 picture with its top-left corner at a screen point (a background whose
    // transform is a pure translation of (0, 0) maps level space onto the screen).
    void PlaceAt(float x, float y, float scale = 1.0f);
};

// backIndex < 0 writes no background reference (a damaged file for tests).
TBlobBuilder BuildItemsData(const std::vector<TItemsDataItem>& items, int backIndex);
// Writes "<fullBasePath>.dat_rata" and ".fix_rata".
void WriteItemsData(const std::string& fullBasePath, const std::vector<TItemsDataItem>& items, int backIndex);

} // namespace tools
