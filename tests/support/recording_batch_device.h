/*
 * A test double for IBatchDevice that keeps byte copies of every vertex and index write and the
 * last applied state. At each indexed draw it snapshots that state with the indices and vertices
 * the draw reads. Tests then inspect mDraws, mViewports and mVertexDiscards. Data must be written
 * before the draw that reads it, because DrawIndexed copies from the buffers as they stand.
 */
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "tessel/d3d/batch_device.h"
#include "tessel/d3d/geometry_keeper.h"

namespace testing_support {

using namespace tessel::d3d;

// Records what the batcher asks of the device.
class TRecordingDevice : public IBatchDevice {
public:
    struct TDraw {
        TRenderState mState;
        int mPrimitiveType, mBaseVertex, mVertexCount, mStartIndex, mPrimitiveCount;
        std::vector<uint16_t> mIndices;
        std::vector<TSpriteVertex> mVertices;
    };
    void SetRenderTarget(TTexture*) override {}
    void SetViewport(const TViewportRect& r) override { mViewports.push_back(r); }
    void ApplyState(const TRenderState& s) override { mState = s; }
    void WriteVertices(int offset, const void* data, int bytes, bool discard) override {
        // A discard is only logged by its offset, and the bytes already written stay in place.
        if (discard)
            mVertexDiscards.push_back(offset);
        // The buffer only grows to cover offset + bytes, so a later write at a lower offset
        // overwrites just its own range.
        mVb.resize(std::max<size_t>(mVb.size(), static_cast<size_t>(offset + bytes)));
        std::memcpy(mVb.data() + offset, data, static_cast<size_t>(bytes));
    }
    void WriteIndices(int offset, const void* data, int bytes, bool /*discard*/) override {
        mIb.resize(std::max<size_t>(mIb.size(), static_cast<size_t>(offset + bytes)));
        std::memcpy(mIb.data() + offset, data, static_cast<size_t>(bytes));
    }
    void DrawIndexed(int type, int baseVertex, int vertexSize, int vertexCount, int startIndex,
                     int prims) override {
        TDraw d{mState, type, baseVertex, vertexCount, startIndex, prims, {}, {}};
        // Indices are read as 16-bit values, three per primitive, from byte startIndex * 2. For
        // example, startIndex 6 and prims 2 read bytes 12 to 23.
        const int indexCount = prims * 3;
        for (int i = 0; i < indexCount; ++i) {
            uint16_t v;
            std::memcpy(&v, mIb.data() + (startIndex + i) * 2, 2);
            d.mIndices.push_back(v);
        }
        for (int i = 0; i < vertexCount; ++i) {
            TSpriteVertex v;
            // vertexSize is the stride. Vertex i is read at byte (baseVertex + i) * vertexSize,
            // and only sizeof(TSpriteVertex) bytes are copied.
            std::memcpy(&v, mVb.data() + (baseVertex + i) * vertexSize, sizeof(v));
            d.mVertices.push_back(v);
        }
        mDraws.push_back(d);
    }
    TRenderState mState;
    std::vector<uint8_t> mVb, mIb;
    std::vector<TDraw> mDraws;
    std::vector<TViewportRect> mViewports;
    std::vector<int> mVertexDiscards;
};

} // namespace testing_support
