#pragma once
// The items of a hidden-object scene as the level editor stores them: a relocatable blob pair under
// "levels/data/". Every record is read and checked once at load into plain values.
#include <array>
#include <string>
#include <vector>

#include "game/binary/binary_stream.h"
#include "game/common/zel_base.h"
#include "tessel/d3d/render_state.h"

namespace zel {

// The stored sizes of the records.
constexpr size_t kItemRecordSize = 300;
constexpr size_t kLayerRecordSize = 92;
constexpr size_t kPictureRecordSize = 44;

using TMatrix16 = std::array<float, 16>;

// A layer picture: a sprite in its stored form (its texture is fetched by the layer's image name).
struct TItemPicture {
    int mWidth = 0;
    int mHeight = 0;
    float mLeftU = 0.0f, mTopV = 0.0f, mUSpan = 0.0f, mVSpan = 0.0f;
    float mTrims[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Texture-stage settings in stored order.
enum TStageSetting {
    SS_COLOUR_ARG1,
    SS_COLOUR_ARG2,
    SS_COLOUR_OP,
    SS_ALPHA_ARG1,
    SS_ALPHA_ARG2,
    SS_ALPHA_OP,
    SS_COUNT
};

struct TItemLayer {
    bool mPresent = false; // a picture record is referenced
    std::string mImageName;
    TItemPicture mPicture;
    TMatrix16 mTexTransform{};
    std::array<int, SS_COUNT> mStage{};
};

struct TItemRecord {
    int mGroupSize = 0;
    std::string mGroupName;
    TMatrix16 mTransform{}; // layer-1 image pixels to level space, row vectors
    uint32_t mColour1 = 0;  // diffuse
    uint32_t mColour2 = 0;  // specular
    uint32_t mTextureFactor = 0;
    std::array<TItemLayer, 2> mLayers;
    d3d::TBlend mSrcBlend = d3d::BLEND_SRCALPHA;
    d3d::TBlend mDestBlend = d3d::BLEND_INVSRCALPHA;
    bool mClickAbsorbing = false;
    bool mBackground = false;

    // The layer-1 image name, also the item's name in messages.
    const std::string& Name() const { return mLayers[0].mImageName; }
};

struct TItemsData {
    std::vector<TItemRecord> mItems;
    int mBackItem = -1;
};

// Reads "<path>.dat_rata" and "<path>.fix_rata" (path relative to the game folder).
TItemsData LoadItemsData(const std::string& path);
// The same from the two compressed files' bytes; 'name' names the data in errors.
TItemsData ParseItemsData(const TByteVector& dataFile, const TByteVector& fixFile, const char* name);

} // namespace zel
