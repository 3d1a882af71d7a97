#pragma once
// Draws the batcher's groups with OpenGL: one shader program reproduces the fixed-function states
// the batcher records (blend pairs, alpha test, texture factor, three texture stages with their
// operations and arguments, texture transforms, addressing and filtering).
#include <epoxy/gl.h>

#include <memory>

#include "tessel/d3d/batch_device.h"
#include "tessel/d3d/device_resource.h"

namespace tessel {
namespace d3d {
class TD3DResourceManager;
}
namespace platform {

struct TGlContextToken;

class TGlBatchDevice : public d3d::IBatchDevice, public d3d::TDeviceResource {
public:
    explicit TGlBatchDevice(d3d::TD3DResourceManager& manager);
    ~TGlBatchDevice() override;

    void BeginFlush() override;
    void SetRenderTarget(d3d::TTexture* target) override;
    void SetViewport(const d3d::TViewportRect& rect) override;
    void ApplyState(const d3d::TRenderState& state) override;
    void WriteVertices(int offset, const void* data, int bytes, bool discard) override;
    void WriteIndices(int offset, const void* data, int bytes, bool discard) override;
    void DrawIndexed(int primitiveType, int baseVertex, int vertexSize, int vertexCount, int startIndex,
                     int primitiveCount) override;

    void OnDeviceRestore() override;
    void OnDeviceLost() override;
    bool TakeBuffersRecreated() override {
        const bool r = mRecreated;
        mRecreated = false;
        return r;
    }

private:
    struct TGlObjects;
    void CreateObjects();
    void BindVertexLayout(int vertexSize);
    void UseProgram(const d3d::TRenderState& state);

    d3d::TD3DResourceManager& mManager;
    std::unique_ptr<TGlObjects> mGl;
    uint32_t mVertexFormat = 0;
    bool mRecreated = false;
};

} // namespace platform
} // namespace tessel
