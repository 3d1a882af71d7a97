#pragma once
// A drawable picture region of a texture, and the options of a full sprite draw.
#include <cstdint>

#include "tessel/d3d/render_state.h"

namespace tessel {
namespace d3d {

class TTexture;

struct TSprite {
    int mWidth = 0;
    int mHeight = 0;
    TTexture* mTexture = nullptr;
    float mLeftU = 0.0f;
    float mTopV = 0.0f;
    float mUSpan = 0.0f;
    float mVSpan = 0.0f;
    float mTrimLeft = 0.0f;
    float mTrimTop = 0.0f;
    float mTrimRight = 0.0f;
    float mTrimBottom = 0.0f;

    TSprite() = default;
    // The whole picture of a texture (loads it at once when needed).
    explicit TSprite(TTexture* texture);
    // The same region flipped horizontally.
    TSprite Mirrored() const;
    // A region given in this sprite's pixels; the source's own offset in the texture is kept.
    TSprite SubRegion(int x, int y, int w, int h) const;
    // A region that carries this sprite's trimmed edges over (w or h 0: this sprite unchanged).
    TSprite SubRegionKeepTrims(int x, int y, int w, int h) const;
};

struct TDrawParams {
    uint32_t mColour = 0xFFFFFFFFu;
    int mBrighten = 0;
    float mScale = 1.0f;
    float mAngle = 0.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    TBlend mSrcBlend = BLEND_SRCALPHA;
    TBlend mDestBlend = BLEND_INVSRCALPHA;
    int mHAlign = 0;
    int mVAlign = 0;
    float mShearX = 0.0f;
    float mShearY = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    TAddress mAddressU = ADDRESS_WRAP;
    TAddress mAddressV = ADDRESS_WRAP;

    // Changes only the alpha byte: a in 0..1 becomes a * 255 truncated.
    void SetAlpha(float a) {
        mColour = (mColour & 0x00FFFFFFu) | static_cast<uint32_t>(static_cast<int>(a * 255.0f) & 0xFF) << 24;
    }
};

} // namespace d3d
} // namespace tessel
