#pragma once
// The sprite batcher: screens queue geometry with a state and a depth during the frame; at its end
// the queue is sorted, neighbours that share a state are merged and drawn with few calls.
#include <cstdint>
#include <deque>
#include <vector>

#include "tessel/d3d/batch_device.h"
#include "tessel/d3d/render_state.h"
#include "tessel/d3d/sprite.h"

namespace tessel {
namespace d3d {

class TTexture;

// A sprite vertex: clip-space position, diffuse colour, one texture coordinate set.
struct TSpriteVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(TSpriteVertex) == 24, "sprite vertices are 24 bytes");

class TGeometryKeeper {
public:
    static constexpr int kVertexBufferBytes = 1600000;
    static constexpr int kIndexBufferBytes = 100000;
    static constexpr int kMaxGroupIndices = 50000;
    static constexpr int kBigMeshBytes = 2048;

    explicit TGeometryKeeper(IBatchDevice& device);

    void DrawSprite(const TSprite& sprite, float x, float y, int depth, const TDrawParams& params);
    void DrawSpriteSimple(uint32_t colour, const TSprite& sprite, int x, int y, int depth);

    struct TTargetPass {
        int mPass;
        TTexture* mTarget;
    };
    TTargetPass SetTargetPass(int pass, TTexture* target);
    TViewportRect SetDrawViewport(const TViewportRect& rect);
    void ClipDrawViewport(const TViewportRect& rect);
    void SetBatchState(const TRenderState& state);
    void AddGeometry(int primitiveCount, const uint16_t* indices, const void* vertices, int vertexCount,
                     int depth);
    const TMatrix4* AllocTextureMatrix(const TMatrix4& matrix);

    // Screen size of the current mode; the drawing size of the screen target.
    void SetScreenSize(int width, int height);
    void Flush();
    void ResetFrame();
    // The device's buffers were re-created: writing starts over with a discard.
    void OnBuffersLost();

    struct TStats {
        int mRecords = 0;
        int mIndices = 0;
        int mDrawCalls = 0;
    };
    const TStats& Stats() const { return mStats; }
    float DrawWidth() const { return mDrawWidth; }
    float DrawHeight() const { return mDrawHeight; }
    // Texture memory of the last flushed frame (counted only with d_texture_size).
    int64_t TextureBytesThisFrame() const { return mTextureBytes; }

private:
    struct TBatch {
        TRenderState mState;
        int mRecordCount;
    };
    struct TDrawRecord {
        int mPass;
        TTexture* mTarget;
        int mFirstIndex;
        int mIndexCount;
        int mVertexOffset;
        int mVertexBytes;
        int mDepth;
        int mBatch;
        int mPrimitiveCount;
        int mVertexCount;
    };

    struct TSortKey {
        int mPass;
        int mDepth;
        int mStateRank;
        int mRecord;
        TTexture* mTarget;
    };

    void UpdateDrawSize();
    void RankBatchStates();
    void AddGeometryOnce(int primitiveCount, const uint16_t* indices, const void* vertices, int vertexCount,
                         int depth);
    void DrawGroup(const TDrawRecord& first, const uint16_t* indices, int indexCount, const uint8_t* vertices,
                   int vertexBytes, int vertexCount, int primitiveCount);
    void CountTextures(const TRenderState& state);
    void QueueQuad(const TRenderState& state, const TSpriteVertex (&quad)[4], int depth);

    IBatchDevice& mDevice;
    int mPass = 0;
    TTexture* mTarget = nullptr;
    TViewportRect mViewport;
    int mScreenWidth = 1024;
    int mScreenHeight = 768;
    float mDrawWidth = 1024.0f;
    float mDrawHeight = 768.0f;
    std::vector<TBatch> mBatches;
    std::vector<TDrawRecord> mRecords;
    std::vector<uint16_t> mIndices;
    std::vector<uint8_t> mVertices;
    std::vector<int> mBatchOrder;
    std::vector<int> mBatchRanks;
    std::vector<TSortKey> mOrder;
    std::vector<uint16_t> mScratchIndices;
    std::vector<uint8_t> mScratchVertices;
    std::deque<TMatrix4> mMatrices; // stable addresses until the end of the frame
    int mVertexPos = 0;
    int mIndexPos = 0;
    bool mBuffersFresh = true;
    TStats mStats;

    bool mGeomStat = false;
    bool mRenderDisable = false;
    bool mTextureSize = false;
    float mResize = 0.0f;
    int mCopies = 1;
    std::vector<const TTexture*> mFrameTextures;
    int64_t mTextureBytes = 0;
    int64_t mLargestTextureBytes = 0;
    double mTextureReport = 0.0;
};

} // namespace d3d
} // namespace tessel
