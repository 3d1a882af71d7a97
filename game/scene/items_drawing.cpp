/*
 * Places and draws a scene's items in screen space. The constructor takes the back item's
 * translation as the origin. ToScreen maps an item's layer-1 image coordinates through its
 * transform, subtracts that origin and flips y against the screen height. ToImage inverts the same
 * 2D part. Corners, centre and size all derive from ToScreen. HitsPixel tests the picture's alpha
 * at the inverted point. Draw builds a two-stage textured quad in clip space and passes it to the
 * geometry keeper with a batch state.
 */
#include "items_drawing.h"

#include <algorithm>
#include <cmath>

#include "game/common/screen.h"
namespace zel {

namespace {

// Field order matches kItemVertexFormat: position, diffuse, specular, then two UV sets, 36 bytes
// in all.
struct TItemVertex {
    float x, y, z;
    uint32_t diffuse;
    uint32_t specular;
    float u0, v0, u1, v1;
};
static_assert(sizeof(TItemVertex) == 36, "item vertices are position, two colours and two coordinate sets");

// Two triangles over corners ordered as ScreenCorners gives them: image (0, 0), (w, 0), (0, h),
// (w, h).
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
constexpr uint32_t kItemVertexFormat = d3d::FVF_XYZ | d3d::FVF_DIFFUSE | d3d::FVF_SPECULAR | d3d::FVF_TEX2;

// (u, v, 0, 1) through a texture transform, divided by w.
void TransformUv(const TMatrix16& m, float u, float v, float& ou, float& ov) {
    const float x = u * m[0] + v * m[4] + m[12];
    const float y = u * m[1] + v * m[5] + m[13];
    const float w = u * m[3] + v * m[7] + m[15];
    // A zero w leaves the point undivided instead of dividing by zero.
    ou = w != 0.0f ? x / w : x;
    ov = w != 0.0f ? y / w : y;
}

// The stored order is arg1, arg2, op while SetOps takes op first, so the values are reordered
// here.
void SetStage(d3d::TStageState& s, const std::array<int, SS_COUNT>& v) {
    s.SetOps(v[SS_COLOUR_OP], v[SS_COLOUR_ARG1], v[SS_COLOUR_ARG2], v[SS_ALPHA_OP], v[SS_ALPHA_ARG1],
             v[SS_ALPHA_ARG2]);
}

} // namespace

// Relies on mBackItem indexing mItems, which ParseItemsData checks. Two texture slots per item, at
// index item * 2 + layer.
TItemsDrawing::TItemsDrawing(TItemsData data, const std::string& path) : mData(std::move(data)), mPath(path) {
    const TMatrix16& back = mData.mItems[static_cast<size_t>(mData.mBackItem)].mTransform;
    mBackX = back[12];
    mBackY = back[13];
    mTextures.resize(mData.mItems.size() * 2);
}

// Slots of absent layers are left unfilled.
void TItemsDrawing::LoadTextures(const TLevelTextureFetch& fetch) {
    LOG_DEBUG("TItemsDrawing::LoadTextures");
    for (size_t i = 0; i < mData.mItems.size(); ++i)
        for (size_t l = 0; l < 2; ++l) {
            const TItemLayer& layer = mData.mItems[i].mLayers[l];
            if (layer.mPresent)
                mTextures[i * 2 + l] = fetch(layer.mImageName.c_str());
        }
}

d3d::TTexture* TItemsDrawing::Texture(int item, int layer) const {
    return mTextures[static_cast<size_t>(item) * 2 + static_cast<size_t>(layer)].Get();
}

// Row-vector transform: level = (u, v) times the upper-left 2x2, plus the translation. Example:
// with the back at (100, 50), a level point (300, 200) lands at x = 200 and y = height - 150.
TPointF TItemsDrawing::ToScreen(int item, float u, float v) const {
    const TMatrix16& t = Item(item).mTransform;
    const float lx = u * t[0] + v * t[4] + t[12];
    const float ly = u * t[1] + v * t[5] + t[13];
    return TPointF{lx - mBackX, static_cast<float>(kScreenHeight) - (ly - mBackY)};
}

// Undoes ToScreen's origin shift and y flip, then solves the 2x2 system by Cramer's rule; returns
// false for a flat transform.
bool TItemsDrawing::ToImage(int item, float sx, float sy, float& u, float& v) const {
    const TMatrix16& t = Item(item).mTransform;
    const float lx = sx + mBackX - t[12];
    const float ly = static_cast<float>(kScreenHeight) - sy + mBackY - t[13];
    const float det = t[0] * t[5] - t[1] * t[4];
    if (det == 0.0f)
        return false;
    u = (lx * t[5] - ly * t[4]) / det;
    v = (ly * t[0] - lx * t[1]) / det;
    return true;
}

void TItemsDrawing::ScreenCorners(int item, TPointF (&corners)[4]) const {
    const TItemPicture& p = Item(item).mLayers[0].mPicture;
    const float w = static_cast<float>(p.mWidth), h = static_cast<float>(p.mHeight);
    corners[0] = ToScreen(item, 0.0f, 0.0f);
    corners[1] = ToScreen(item, w, 0.0f);
    corners[2] = ToScreen(item, 0.0f, h);
    corners[3] = ToScreen(item, w, h);
}

// The mean of the four corners is the picture's centre, because the mapping is affine.
TPointF TItemsDrawing::ScreenCentre(int item) const {
    TPointF c[4];
    ScreenCorners(item, c);
    return TPointF{(c[0].x + c[1].x + c[2].x + c[3].x) / 4.0f, (c[0].y + c[1].y + c[2].y + c[3].y) / 4.0f};
}

// For an unrotated item both edges on each axis agree, giving the picture's width and height under
// the transform.
TPointF TItemsDrawing::ScreenSize(int item) const {
    TPointF c[4];
    ScreenCorners(item, c);
    const float w = std::max(std::fabs(c[1].x - c[0].x), std::fabs(c[3].x - c[2].x));
    const float h = std::max(std::fabs(c[2].y - c[0].y), std::fabs(c[3].y - c[1].y));
    return TPointF{w, h};
}

bool TItemsDrawing::HitsPixel(int item, float sx, float sy) const {
    float u = 0.0f, v = 0.0f;
    if (!ToImage(item, sx, sy, u, v))
        return false;
    const TItemPicture& p = Item(item).mLayers[0].mPicture;
    // Strict bounds, so points on the picture's edge miss.
    if (!(u > 0.0f && u < static_cast<float>(p.mWidth) && v > 0.0f && v < static_cast<float>(p.mHeight)))
        return false;
    d3d::TTexture* texture = Texture(item, 0);
    if (!texture)
        return false;
    // Loaded on demand, because the hit test reads its pixels.
    if (!texture->IsLoaded())
        texture->Load();
    const int column = static_cast<int>(u);
    // Image v grows upward while texture rows grow downward, so the row is flipped.
    const int row = texture->PictureHeight() - 1 - static_cast<int>(v);
    if (column < 0 || column >= texture->PictureWidth() || row < 0 || row >= texture->PictureHeight())
        return false;
    // The top byte of the pixel is taken as alpha; more than 64 out of 255 counts as a hit.
    return (texture->GetPixel(column, row) >> 24) > 64;
}

// Tries the point, then each offset along its row and column; a tolerance of 2 tests up to 9
// points.
bool TItemsDrawing::Hit(int item, int sx, int sy, int tolerance) const {
    const float x = static_cast<float>(sx), y = static_cast<float>(sy);
    if (HitsPixel(item, x, y))
        return true;
    for (int i = -tolerance; i <= tolerance; ++i) {
        if (i == 0)
            continue;
        if (HitsPixel(item, x + static_cast<float>(i), y) || HitsPixel(item, x, y + static_cast<float>(i)))
            return true;
    }
    return false;
}

void TItemsDrawing::Draw(d3d::TGeometryKeeper& context, int item, int depth, const TItemDrawStyle& style,
                         float offsetX) const {
    const TItemRecord& r = Item(item);
    TPointF corners[4];
    ScreenCorners(item, corners);
    const TPointF centre = ScreenCentre(item);
    // Texture UV per corner: image (0, 0) takes texture (0, 1), since image v grows upward and
    // texture v downward.
    const float uvs[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    const float dw = context.DrawWidth(), dh = context.DrawHeight();
    TItemVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // Scales each corner about the on-screen centre, then shifts it; the -0.5 moves the quad
        // by half a pixel.
        const float x = centre.x + (corners[i].x - centre.x) * style.mScale + style.mShiftX + offsetX - 0.5f;
        const float y = centre.y + (corners[i].y - centre.y) * style.mScale + style.mShiftY - 0.5f;
        TItemVertex& v = quad[i];
        // Screen pixels to clip space: x from 0..dw to -1..1, and y from 0..dh to 1..-1.
        v.x = x * 2.0f / dw - 1.0f;
        v.y = 1.0f - y * 2.0f / dh;
        v.z = 0.0f;
        v.diffuse = style.mSolid ? style.mSolidColour : r.mColour1;
        v.specular = style.mOverrideSpecular ? style.mSpecular : r.mColour2;
        TransformUv(r.mLayers[0].mTexTransform, uvs[i][0], uvs[i][1], v.u0, v.v0);
        TransformUv(r.mLayers[1].mTexTransform, uvs[i][0], uvs[i][1], v.u1, v.v1);
    }
    d3d::TRenderState state;
    state.mVertexFormat = kItemVertexFormat;
    state.mPrimitiveType = d3d::PRIM_TRIANGLELIST;
    state.SetCull(d3d::CULL_NONE);
    state.mTextureFactor = r.mTextureFactor;
    d3d::TStageState& s0 = state.mStages[0];
    d3d::TStageState& s1 = state.mStages[1];
    s0.mTexture = Texture(item, 0);
    s0.SetSampler(d3d::ADDRESS_WRAP, d3d::ADDRESS_WRAP, d3d::FILTER_LINEAR, d3d::FILTER_LINEAR,
                  d3d::FILTER_POINT);
    s1.SetSampler(d3d::ADDRESS_WRAP, d3d::ADDRESS_WRAP, d3d::FILTER_POINT, d3d::FILTER_POINT,
                  d3d::FILTER_NONE);
    // Solid mode ignores the stored stages. Colour comes from diffuse alone and alpha is texture
    // alpha times diffuse alpha, so the shape keeps its outline. No texture is set on stage 1
    // here.
    if (style.mSolid) {
        s0.SetOps(d3d::TOP_SELECTARG1, d3d::TA_DIFFUSE, d3d::TA_CURRENT, d3d::TOP_MODULATE, d3d::TA_TEXTURE,
                  d3d::TA_DIFFUSE);
        state.SetBlend(true, style.mSrcBlend, style.mDestBlend);
    } else {
        SetStage(s0, r.mLayers[0].mStage);
        s1.mTexture = Texture(item, 1);
        // Glow replaces layer 2's stored stages, while stage 1 still samples layer 2's texture.
        if (style.mGlowStage)
            s1.SetOps(d3d::TOP_ADD, d3d::TA_CURRENT, d3d::TA_SPECULAR, d3d::TOP_MODULATE, d3d::TA_CURRENT,
                      d3d::TA_SPECULAR);
        else
            SetStage(s1, r.mLayers[1].mStage);
        state.SetBlend(true, r.mSrcBlend, r.mDestBlend);
    }
    // The state goes in first so the geometry joins a batch with that state.
    context.SetBatchState(state);
    context.AddGeometry(2, kQuadIndices, quad, 4, depth);
}

} // namespace zel

namespace zel {

// Draws the picture's stored UV rectangle instead of its texture transform, on a sprite base state
// with ordinary alpha blending. 'x' is the horizontal centre and 'top' the upper edge.
void TItemsDrawing::DrawSilhouette(d3d::TGeometryKeeper& context, int item, float x, float top, float scale,
                                   uint32_t colour, int depth) const {
    const TItemPicture& p = Item(item).mLayers[0].mPicture;
    const float w = static_cast<float>(p.mWidth) * scale, h = static_cast<float>(p.mHeight) * scale;
    // The -0.5 moves the quad by half a pixel, as Draw does.
    const float left = x - w / 2.0f - 0.5f, right = left + w, y0 = top - 0.5f, y1 = y0 + h;
    const float u0 = p.mLeftU, u1 = p.mLeftU + p.mUSpan, v0 = p.mTopV, v1 = p.mTopV + p.mVSpan;
    const float dw = context.DrawWidth(), dh = context.DrawHeight();
    const auto cx = [&](float X) { return X * 2.0f / dw - 1.0f; };
    const auto cy = [&](float Y) { return 1.0f - Y * 2.0f / dh; };
    const d3d::TSpriteVertex quad[4] = {{cx(left), cy(y0), 0.0f, colour, u0, v0},
                                        {cx(right), cy(y0), 0.0f, colour, u1, v0},
                                        {cx(left), cy(y1), 0.0f, colour, u0, v1},
                                        {cx(right), cy(y1), 0.0f, colour, u1, v1}};
    d3d::TRenderState state = d3d::SpriteBaseState();
    state.SetBlend(true, d3d::BLEND_SRCALPHA, d3d::BLEND_INVSRCALPHA);
    d3d::TStageState& s0 = state.mStages[0];
    s0.mTexture = Texture(item, 0);
    s0.SetOps(d3d::TOP_SELECTARG1, d3d::TA_DIFFUSE, d3d::TA_CURRENT, d3d::TOP_MODULATE, d3d::TA_TEXTURE,
              d3d::TA_DIFFUSE);
    s0.SetSampler(d3d::ADDRESS_CLAMP, d3d::ADDRESS_CLAMP, d3d::FILTER_LINEAR, d3d::FILTER_LINEAR,
                  d3d::FILTER_POINT);
    context.SetBatchState(state);
    context.AddGeometry(2, kQuadIndices, quad, 4, depth);
}

} // namespace zel
