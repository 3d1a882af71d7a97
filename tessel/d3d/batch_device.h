#pragma once
// What the sprite batcher needs of the device: targets, viewports, the state block, two dynamic
// buffers written at positions the batcher chooses, and indexed draws.
#include "tessel/d3d/render_state.h"

namespace tessel {
namespace d3d {

class IBatchDevice {
public:
    virtual ~IBatchDevice() = default;
    // null = the screen.
    virtual void SetRenderTarget(TTexture* target) = 0;
    virtual void SetViewport(const TViewportRect& rect) = 0;
    // Everything of the state but its viewport.
    virtual void ApplyState(const TRenderState& state) = 0;
    // discard: the buffer's earlier contents may go (the write restarts at 0); otherwise the bytes
    // written earlier this round are still in use and must stay.
    virtual void WriteVertices(int offset, const void* data, int bytes, bool discard) = 0;
    virtual void WriteIndices(int offset, const void* data, int bytes, bool discard) = 0;
    // True once after the device made its buffers anew (a new device after loss): the batcher then
    // starts writing at 0 again.
    virtual bool TakeBuffersRecreated() { return false; }
    // A flush starts: whatever the device remembers of the state it last set may be stale, because
    // other code (clears, texture uploads, target changes) used the device since.
    virtual void BeginFlush() {}
    virtual void DrawIndexed(int primitiveType, int baseVertex, int vertexSize, int vertexCount,
                             int startIndex, int primitiveCount) = 0;
};

} // namespace d3d
} // namespace tessel
