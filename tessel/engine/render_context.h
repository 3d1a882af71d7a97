#pragma once
// The render side of the frame: the texture cache and the sprite batcher with the device they draw
// through, plugged into the frame loop's loading and drawing steps.
#include <memory>

#include "tessel/d3d/batch_device.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_services.h"

namespace tessel {

class TRenderContext : public ITextureLoading, public IFrameBatcher {
public:
    TRenderContext(d3d::TD3DResourceManager& manager, std::unique_ptr<d3d::IBatchDevice> batchDevice);
    ~TRenderContext() override;

    d3d::TTextureCacher& Cacher() { return mCacher; }
    d3d::TGeometryKeeper& Keeper() { return mKeeper; }

    bool LoadPendingTexture(float& progress) override { return mCacher.LoadPendingTexture(progress); }
    bool HasPendingTextures() const override { return mCacher.HasPending(); }
    void LoadUsedTextures() override { mCacher.LoadUsedTextures(); }
    void MarkDrawnTargets() override { mCacher.MarkDrawnTargets(); }
    void DeleteUnreferenced() override { mCacher.DeleteUnreferenced(); }
    void Flush() override { mKeeper.Flush(); }
    void ResetFrame() override;

private:
    d3d::TD3DResourceManager& mManager;
    d3d::TTextureCacher mCacher;
    std::unique_ptr<d3d::IBatchDevice> mBatchDevice;
    d3d::TGeometryKeeper mKeeper;
};

} // namespace tessel
