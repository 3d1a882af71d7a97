/*
 * Describes sprites as texture coordinates: the picture size in pixels, the u and v of the
 * top-left corner, the u and v span covered, and trim fractions for each edge. Mirrored and the
 * two sub-region builders derive new coordinates from the source sprite, so atlas offsets carry
 * through.
 */
#include "sprite.h"

#include <algorithm>

#include "tessel/d3d/texture_cacher.h"

namespace tessel {
namespace d3d {

TSprite::TSprite(TTexture* texture) : mTexture(texture) {
    int tw = 0, th = 0;
    texture->GetSizes(mWidth, mHeight, tw, th);
    // The span is picture over texture size: a 200-pixel picture in a 256-pixel texture spans
    // 0.78125; a zero texture size gives a zero span.
    mUSpan = tw ? static_cast<float>(mWidth) / static_cast<float>(tw) : 0.0f;
    mVSpan = th ? static_cast<float>(mHeight) / static_cast<float>(th) : 0.0f;
}

TSprite TSprite::Mirrored() const {
    TSprite r = *this;
    // Starts at the right edge with a negative span; the trims swap sides and change sign, so left
    // stays non-negative and right non-positive.
    r.mLeftU = mLeftU + mUSpan;
    r.mUSpan = -mUSpan;
    r.mTrimLeft = -mTrimRight;
    r.mTrimRight = -mTrimLeft;
    return r;
}

TSprite TSprite::SubRegion(int x, int y, int w, int h) const {
    TSprite r;
    r.mTexture = mTexture;
    r.mWidth = w;
    r.mHeight = h;
    // u per pixel of this sprite, zero when the width is zero.
    const float du = mWidth ? mUSpan / static_cast<float>(mWidth) : 0.0f;
    const float dv = mHeight ? mVSpan / static_cast<float>(mHeight) : 0.0f;
    r.mUSpan = du * static_cast<float>(w);
    r.mVSpan = dv * static_cast<float>(h);
    // The source's own left u and top v are added, so regions of atlas pictures stay in place.
    r.mLeftU = mLeftU + du * static_cast<float>(x);
    r.mTopV = mTopV + dv * static_cast<float>(y);
    return r;
}

TSprite TSprite::SubRegionKeepTrims(int x, int y, int w, int h) const {
    if (w == 0 || h == 0)
        return *this;
    TSprite r;
    r.mTexture = mTexture;
    r.mWidth = w;
    r.mHeight = h;
    const float sw = static_cast<float>(mWidth), sh = static_cast<float>(mHeight);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    r.mLeftU = mLeftU + mUSpan * fx / sw;
    r.mUSpan = mUSpan * fw / sw;
    r.mTopV = mTopV + mVSpan * fy / sh;
    r.mVSpan = mVSpan * fh / sh;
    // Trims become fractions of the region and are clamped: width 100 with left trim 0.1 is 10
    // pixels, so a region at x 5 of width 20 gets (10-5)/20 = 0.25.
    r.mTrimLeft = std::clamp((sw * mTrimLeft - fx) / fw, 0.0f, 1.0f);
    r.mTrimRight = std::clamp((sw * (1.0f + mTrimRight) - fx - fw) / fw, -1.0f, 0.0f);
    r.mTrimTop = std::clamp((sh * mTrimTop - fy) / fh, 0.0f, 1.0f);
    r.mTrimBottom = std::clamp((sh * (1.0f + mTrimBottom) - fy - fh) / fh, -1.0f, 0.0f);
    return r;
}

} // namespace d3d
} // namespace tessel
