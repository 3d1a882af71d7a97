#pragma once
// The fixed-function state of one batch. Compared byte for byte, so every byte is defined: the
// record has no implicit padding and unused parts stay zero.
#include <cstdint>
#include <cstring>

#include "tessel/d3d/video_mode.h"

namespace tessel {
namespace d3d {

class TTexture;

struct TMatrix4 {
    float m[16];
    static TMatrix4 Identity() {
        TMatrix4 r{};
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
};

// Blend factors (only these six can be expressed in a blend pair).
enum TBlend {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6
};
enum TCmpFunc {
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8
};
enum TCull { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum TTextureOp {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
    TOP_ADDSIGNED = 8,
    TOP_SUBTRACT = 10,
    TOP_BLENDDIFFUSEALPHA = 12,
    TOP_BLENDTEXTUREALPHA = 13,
    TOP_BLENDFACTORALPHA = 14
};
// Argument sources, with the two modifier flags.
enum TTextureArg {
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
    TA_SPECULAR = 4,
    TA_COMPLEMENT = 0x10,
    TA_ALPHAREPLICATE = 0x20
};
enum TAddress { ADDRESS_WRAP = 1, ADDRESS_MIRROR = 2, ADDRESS_CLAMP = 3, ADDRESS_BORDER = 4 };
enum TFilter { FILTER_NONE = 0, FILTER_POINT = 1, FILTER_LINEAR = 2 };
enum TPrimitive {
    PRIM_POINTLIST = 1,
    PRIM_LINELIST = 2,
    PRIM_LINESTRIP = 3,
    PRIM_TRIANGLELIST = 4,
    PRIM_TRIANGLESTRIP = 5,
    PRIM_TRIANGLEFAN = 6
};
// Vertex format bits: position, diffuse colour, number of texture-coordinate sets.
enum TVertexFormatBits : uint32_t {
    FVF_XYZ = 0x002,
    FVF_XYZRHW = 0x004,
    FVF_DIFFUSE = 0x040,
    FVF_SPECULAR = 0x080,
    FVF_TEX1 = 0x100,
    FVF_TEX2 = 0x200,
    FVF_TEXCOUNT_SHIFT = 8,
    FVF_TEXCOUNT_MASK = 0xF00
};
constexpr uint32_t kSpriteVertexFormat = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;

int VertexSizeOf(uint32_t vertexFormat);

struct TStageState {
    // null = none. Texture coordinates enter as the row vector (u, v, 0, 1); x and y of the result
    // are divided by its w (projected coordinates).
    const TMatrix4* mTransform;
    TTexture* mTexture;
    uint32_t mBorderColour;
    uint32_t mOps; // alpha arg 1, alpha arg 2, colour arg 1, colour arg 2 (6 bits each), alpha op, colour op
                   // (4 bits)
    uint32_t mSampler; // address u, address v (3 bits each), mag, min, mip filter (2 bits each)
    uint32_t mPad;

    int AlphaArg1() const { return mOps & 0x3F; }
    int AlphaArg2() const { return (mOps >> 6) & 0x3F; }
    int ColourArg1() const { return (mOps >> 12) & 0x3F; }
    int ColourArg2() const { return (mOps >> 18) & 0x3F; }
    int AlphaOp() const { return (mOps >> 24) & 0xF; }
    int ColourOp() const { return (mOps >> 28) & 0xF; }
    void SetOps(int colourOp, int colourArg1, int colourArg2, int alphaOp, int alphaArg1, int alphaArg2) {
        mOps = static_cast<uint32_t>(alphaArg1 & 0x3F) | static_cast<uint32_t>(alphaArg2 & 0x3F) << 6 |
               static_cast<uint32_t>(colourArg1 & 0x3F) << 12 |
               static_cast<uint32_t>(colourArg2 & 0x3F) << 18 | static_cast<uint32_t>(alphaOp & 0xF) << 24 |
               static_cast<uint32_t>(colourOp & 0xF) << 28;
    }
    int AddressU() const { return mSampler & 7; }
    int AddressV() const { return (mSampler >> 3) & 7; }
    int MagFilter() const { return (mSampler >> 6) & 3; }
    int MinFilter() const { return (mSampler >> 8) & 3; }
    int MipFilter() const { return (mSampler >> 10) & 3; }
    void SetSampler(int addressU, int addressV, int mag, int min, int mip) {
        mSampler = static_cast<uint32_t>(addressU & 7) | static_cast<uint32_t>(addressV & 7) << 3 |
                   static_cast<uint32_t>(mag & 3) << 6 | static_cast<uint32_t>(min & 3) << 8 |
                   static_cast<uint32_t>(mip & 3) << 10;
    }
};

struct TRenderState {
    uint32_t mStateWord;
    uint32_t mTextureFactor;
    TStageState mStages[3];
    TMatrix4 mProjection;
    uint32_t mVertexFormat;
    uint32_t mPrimitiveType;
    int16_t mViewportX, mViewportY, mViewportWidth, mViewportHeight;
    uint16_t mViewportWhole;
    uint16_t mPad[3];

    // The defaults: alpha test passing everything, no blending, stage 0 shows its texture.
    TRenderState();

    int AlphaRef() const { return mStateWord & 0xFF; }
    bool DepthTest() const { return (mStateWord >> 8) & 1; }
    bool AlphaTest() const { return (mStateWord >> 9) & 1; }
    int AlphaFunc() const { return static_cast<int>((mStateWord >> 10) & 7) + 1; }
    int SrcBlend() const;
    int DestBlend() const;
    bool Lighting() const { return (mStateWord >> 20) & 1; }
    int Cull() const { return (mStateWord >> 21) & 3; }
    bool AlphaBlend() const { return (mStateWord >> 23) & 1; }

    void SetAlphaTest(bool on, int ref, int func);
    void SetBlend(bool on, int src, int dest);
    void SetDepthTest(bool on);
    void SetLighting(bool on);
    void SetCull(int cull);

    TViewportRect Viewport() const;
    void SetViewport(const TViewportRect& rect);

    // States are compared byte by byte (the record has no hidden padding, see below): two states batch
    // together only when every bit agrees, floats included.
    bool operator==(const TRenderState& o) const {
        return std::memcmp(this, &o, sizeof(*this)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
    }
    bool operator!=(const TRenderState& o) const { return !(*this == o); }
    int Compare(const TRenderState& o) const {
        return std::memcmp(this, &o, sizeof(*this)); // NOLINT(bugprone-suspicious-memory-comparison)
    }
};

// The state sprites and other screen-space triangles start from: sprite vertices, a triangle list, no
// culling.
const TRenderState& SpriteBaseState();
// The same with alpha blending and one picture modulated by the vertex colour, sampled smoothly and clamped
// at its edges: a picture drawn on a mesh of its own (a ripple, a wipe).
TRenderState TexturedMeshState(TTexture* texture);

static_assert(sizeof(TStageState) == 32, "stage record must have no hidden padding");
static_assert(sizeof(TRenderState) == 192, "state record must have no hidden padding");

} // namespace d3d
} // namespace tessel
