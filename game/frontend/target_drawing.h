#pragma once
// Drawing into render-target textures: the menu title and the credits text are drawn into a texture
// first and then shown moving or rippling on the screen.
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

// The pass of target drawing: it is sorted before the screen's pass 0, so a target is complete
// before the screen samples it in the same frame.
constexpr int kTargetPass = 1;

// A render-target texture of that size; fails when the device cannot render into textures.
tessel::d3d::TTextureRef CreateRenderTarget(const tessel::TFrameInput& input, int width, int height);

// While it lives, draws go into the target over its whole area; the screen and viewport come back after.
class TTargetScope {
public:
    TTargetScope(tessel::d3d::TGeometryKeeper& keeper, tessel::d3d::TTexture* target);
    ~TTargetScope();
    TTargetScope(const TTargetScope&) = delete;
    TTargetScope& operator=(const TTargetScope&) = delete;

private:
    tessel::d3d::TGeometryKeeper& mKeeper;
    tessel::d3d::TGeometryKeeper::TTargetPass mOldPass;
    tessel::d3d::TViewportRect mOldViewport;
};

// Overwrites a width x height area from the corner with transparent white, without blending.
void ClearTarget(tessel::d3d::TGeometryKeeper& keeper, int width, int height, int depth);

} // namespace zel
