/*
 * Owns the texture cache and sprite batcher that the frame loop drives, and resets their per-frame
 * state.
 */
#include "render_context.h"

namespace tessel {

TRenderContext::TRenderContext(d3d::TD3DResourceManager& manager,
                               std::unique_ptr<d3d::IBatchDevice> batchDevice)
    : mManager(manager), mCacher(manager), mBatchDevice(std::move(batchDevice)), mKeeper(*mBatchDevice) {
    ResetFrame();
}

TRenderContext::~TRenderContext() = default;

void TRenderContext::ResetFrame() {
    const TMayBe<d3d::TVideoMode> mode = mManager.GetCurrentMode();
    if (mode.IsPresent())
        mKeeper.SetScreenSize(mode.Get().width, mode.Get().height);
    mKeeper.ResetFrame();
    mCacher.ClearFrameFlags();
}

} // namespace tessel
