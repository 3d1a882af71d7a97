/*
 * Helpers for drawing into render-target textures. CreateRenderTarget makes the texture or throws.
 * TTargetScope redirects a geometry keeper's draws into a target for its lifetime and puts the old
 * pass and viewport back when destroyed. ClearTarget overwrites a corner area of the target with
 * transparent white.
 */
#include "target_drawing.h"

#include "game/common/zel_base.h"

namespace zel {

d3d::TTextureRef CreateRenderTarget(const TFrameInput& input, int width, int height) {
    // Both failures throw, so a caller always gets a usable texture or an error.
    if (!input.mTextureCache)
        ThrowError("render target %dx%d asked without a texture cache", width, height);
    d3d::TTextureRect rect;
    rect.width = width;
    rect.height = height;
    d3d::TTextureRef target = input.mTextureCache->CreateRenderTargetTexture(rect);
    if (!target)
        ThrowError("the render device cannot draw into textures (render target %dx%d)", width, height);
    return target;
}

TTargetScope::TTargetScope(d3d::TGeometryKeeper& keeper, d3d::TTexture* target)
    : mKeeper(keeper), mOldPass(keeper.SetTargetPass(kTargetPass, target)),
      mOldViewport(keeper.SetDrawViewport(d3d::TViewportRect())) {}

TTargetScope::~TTargetScope() {
    // Restores in the reverse order of the constructor.
    mKeeper.SetDrawViewport(mOldViewport);
    mKeeper.SetTargetPass(mOldPass.mPass, mOldPass.mTarget);
}

void ClearTarget(d3d::TGeometryKeeper& keeper, int width, int height, int depth) {
    const float w = keeper.DrawWidth(), h = keeper.DrawHeight();
    // Converts pixels to clip space from the top-left corner: with w = 800 and width = 200, right
    // is -0.5; y runs from 1 at the top down to the bottom value.
    const float right = static_cast<float>(width) * 2.0f / w - 1.0f;
    const float bottom = 1.0f - static_cast<float>(height) * 2.0f / h;
    const uint32_t clear = 0x00FFFFFFu;
    const d3d::TSpriteVertex quad[4] = {{-1.0f, 1.0f, 0.0f, clear, 0.0f, 0.0f},
                                        {right, 1.0f, 0.0f, clear, 0.0f, 0.0f},
                                        {-1.0f, bottom, 0.0f, clear, 0.0f, 0.0f},
                                        {right, bottom, 0.0f, clear, 0.0f, 0.0f}};
    // Two triangles, 0-1-2 and 2-1-3, cover the rectangle.
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    d3d::TRenderState state = d3d::SpriteBaseState();
    // With blending off and colour and alpha both taken from the vertex, the zero-alpha white
    // replaces what was there instead of mixing with it.
    state.SetBlend(false, d3d::BLEND_SRCALPHA, d3d::BLEND_INVSRCALPHA);
    state.mStages[0].SetOps(d3d::TOP_SELECTARG1, d3d::TA_DIFFUSE, d3d::TA_CURRENT, d3d::TOP_SELECTARG1,
                            d3d::TA_DIFFUSE, d3d::TA_CURRENT);
    keeper.SetBatchState(state);
    keeper.AddGeometry(2, kIndices, quad, 4, depth);
}

} // namespace zel
