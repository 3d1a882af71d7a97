/*
 * Computes vertex sizes from format bits and implements the packed fixed-function state record.
 * One 32-bit state word holds the alpha reference, depth test, alpha test enable and function,
 * blend pair, lighting, cull and blend enable. Each stage keeps its ops and sampler settings in
 * packed words of its own. Every setter clears its bits before OR-ing in new ones, so the
 * constructor zeroes the whole record first. SpriteBaseState builds a shared base once, and
 * TexturedMeshState copies it and changes blending and stage 0.
 */
#include "render_state.h"

namespace tessel {
namespace d3d {

// Adds 12 bytes for an xyz position, 16 for a pre-transformed xyzrhw one, 4 each for diffuse and
// specular, and 8 per texture-coordinate set; kSpriteVertexFormat (XYZ|DIFFUSE|TEX1) gives 12+4+8
// = 24.
int VertexSizeOf(uint32_t vertexFormat) {
    int size = 0;
    if (vertexFormat & FVF_XYZ)
        size += 12;
    if (vertexFormat & FVF_XYZRHW)
        size += 16;
    if (vertexFormat & FVF_DIFFUSE)
        size += 4;
    if (vertexFormat & FVF_SPECULAR)
        size += 4;
    // The set count sits in bits 8-11, so FVF_TEX2 (0x200) counts 2 sets and adds 16 bytes.
    size += 8 * static_cast<int>((vertexFormat & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT);
    return size;
}

TRenderState::TRenderState() {
    // Must come first: the setters below OR into bits they assume are cleared, and byte comparison
    // needs the pad fields and unused bits at zero.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // Reference 0 with greater-or-equal passes every alpha value.
    SetAlphaTest(true, 0, CMP_GREATEREQUAL);
    SetBlend(false, BLEND_SRCALPHA, BLEND_INVSRCALPHA);
    SetCull(CULL_CCW);
    mTextureFactor = 0xFFFFFFFFu;
    mStages[0].SetOps(TOP_SELECTARG1, TA_TEXTURE, TA_CURRENT, TOP_SELECTARG1, TA_TEXTURE, TA_CURRENT);
    for (int i = 1; i < 3; ++i)
        mStages[i].SetOps(TOP_DISABLE, TA_TEXTURE, TA_CURRENT, TOP_DISABLE, TA_TEXTURE, TA_CURRENT);
    for (TStageState& s : mStages)
        s.SetSampler(ADDRESS_WRAP, ADDRESS_WRAP, FILTER_POINT, FILTER_POINT, FILTER_NONE);
    mProjection = TMatrix4::Identity();
    mPrimitiveType = PRIM_TRIANGLEFAN;
    // The viewport coordinates stay zero from the memset, which is the same form SetViewport gives
    // a whole-target rect.
    mViewportWhole = 1;
}

int TRenderState::SrcBlend() const {
    // The field holds src + 6*dest - 7, in 0..35 for factors 1..6; SRCALPHA(5), INVSRCALPHA(6)
    // store 34, so DestBlend = (34+6)/6 = 6 and SrcBlend = 34+7-36 = 5.
    const int v = static_cast<int>((mStateWord >> 13) & 0x7F) + 7;
    return v - 6 * DestBlend();
}
int TRenderState::DestBlend() const {
    return (static_cast<int>((mStateWord >> 13) & 0x7F) + 6) / 6;
}

void TRenderState::SetAlphaTest(bool on, int ref, int func) {
    // Clears the reference (bits 0-7), enable (bit 9) and function (bits 10-12); the function is
    // stored minus one so 1..8 fits three bits.
    mStateWord &= ~(0xFFu | 1u << 9 | 7u << 10);
    mStateWord |= static_cast<uint32_t>(ref & 0xFF) | static_cast<uint32_t>(on) << 9 |
                  static_cast<uint32_t>((func - 1) & 7) << 10;
}

void TRenderState::SetBlend(bool on, int src, int dest) {
    mStateWord &= ~(0x7Fu << 13 | 1u << 23);
    mStateWord |= static_cast<uint32_t>((src + dest * 6 - 7) & 0x7F) << 13 | static_cast<uint32_t>(on) << 23;
}

void TRenderState::SetDepthTest(bool on) {
    mStateWord = (mStateWord & ~(1u << 8)) | static_cast<uint32_t>(on) << 8;
}
void TRenderState::SetLighting(bool on) {
    mStateWord = (mStateWord & ~(1u << 20)) | static_cast<uint32_t>(on) << 20;
}
void TRenderState::SetCull(int cull) {
    mStateWord = (mStateWord & ~(3u << 21)) | static_cast<uint32_t>(cull & 3) << 21;
}

TViewportRect TRenderState::Viewport() const {
    TViewportRect r;
    r.x = mViewportX;
    r.y = mViewportY;
    r.width = mViewportWidth;
    r.height = mViewportHeight;
    r.wholeTarget = mViewportWhole != 0;
    return r;
}

void TRenderState::SetViewport(const TViewportRect& rect) {
    if (rect.wholeTarget) {
        // Zeroing the rect makes every whole-target state byte-identical, whatever rect was
        // passed.
        mViewportX = mViewportY = mViewportWidth = mViewportHeight = 0;
        mViewportWhole = 1;
        return;
    }
    mViewportX = rect.x;
    mViewportY = rect.y;
    mViewportWidth = rect.width;
    mViewportHeight = rect.height;
    mViewportWhole = 0;
}

const TRenderState& SpriteBaseState() {
    static const TRenderState base = [] {
        TRenderState state;
        state.mVertexFormat = kSpriteVertexFormat;
        state.mPrimitiveType = PRIM_TRIANGLELIST;
        state.SetCull(CULL_NONE);
        return state;
    }();
    return base;
}

TRenderState TexturedMeshState(TTexture* texture) {
    // A copy, so the shared base is never changed.
    TRenderState state = SpriteBaseState();
    state.SetBlend(true, BLEND_SRCALPHA, BLEND_INVSRCALPHA);
    TStageState& s0 = state.mStages[0];
    s0.mTexture = texture;
    s0.SetOps(TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE, TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE);
    s0.SetSampler(ADDRESS_CLAMP, ADDRESS_CLAMP, FILTER_LINEAR, FILTER_LINEAR, FILTER_POINT);
    return state;
}

} // namespace d3d
} // namespace tessel
