/*
 * Collects the frame's geometry and draws it in few device calls. Draw calls and AddGeometry only
 * append records, their indices and vertex bytes, tagged with the current pass, target, depth and
 * batch state. Flush ranks the batch states, sorts the records, merges neighbours into groups that
 * share pass, target and state, and streams each group into the device's vertex and index buffers.
 * ResetFrame empties the queues for the next frame, while the buffer write positions carry on
 * across frames. SetTargetPass, SetDrawViewport and SetBatchState must be called before the
 * geometry they apply to.
 */
#include "geometry_keeper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tessel/common/log.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/texture_cacher.h"

namespace tessel {
namespace d3d {

namespace {

// Indices a primitive count needs under the batch's primitive type: a line list uses two per line,
// a strip shares ends (3 lines take 4 indices), and any other type is counted as a triangle list
// (2 quads' triangles take 6).
int IndexCountFor(int primitiveType, int primitives) {
    switch (primitiveType) {
    case PRIM_LINELIST:
        return 2 * primitives;
    case PRIM_LINESTRIP:
        return primitives + 1;
    default:
        return 3 * primitives;
    }
}

// 0 puts the left or top edge on the pivot, 2 the right or bottom edge; anything else centres.
int AlignOffset(int align, int size) {
    // For a 64-pixel sprite, align 0 gives 0, align 2 gives -64 and align 1 gives -32.
    return align == 0 ? 0 : align == 2 ? -size : -(size / 2);
}

// Two triangles over corners ordered top-left, top-right, bottom-left, bottom-right.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

} // namespace

// Reserves the per-frame queues up front so that a typical frame appends without reallocating.
TGeometryKeeper::TGeometryKeeper(IBatchDevice& device) : mDevice(device) {
    mBatches.reserve(1000);
    mRecords.reserve(1000);
    mIndices.reserve(10000);
    mVertices.reserve(100000);
    mScratchIndices.reserve(10000);
    mScratchVertices.reserve(10000);
    if (const char* resize = cmdline::GetSwitchValue("render_resize")) {
        const float v = ParseFloat(resize);
        // Only a positive switch value is taken; its reciprocal is stored.
        if (v > 0.0f)
            mResize = 1.0f / v;
    }
    // A load test: every queued piece of geometry is queued this many times.
    if (const char* copies = cmdline::GetSwitchValue("d_sprite_copies"))
        mCopies = std::max(1, ParseInt(copies));
    // Sets up the empty queues, the default viewport and the debug switches, as the start of each
    // frame does.
    ResetFrame();
}

// The draw size follows the screen only while no target and no partial viewport is set.
void TGeometryKeeper::SetScreenSize(int width, int height) {
    mScreenWidth = width;
    mScreenHeight = height;
    UpdateDrawSize();
}

// The draw size is what sprite pixel coordinates are scaled by to reach clip space, so it must be
// current before any sprite is queued.
void TGeometryKeeper::UpdateDrawSize() {
    if (!mViewport.wholeTarget) {
        mDrawWidth = mViewport.width;
        mDrawHeight = mViewport.height;
    } else if (mTarget) {
        mDrawWidth = static_cast<float>(mTarget->TextureWidth());
        mDrawHeight = static_cast<float>(mTarget->TextureHeight());
    } else {
        mDrawWidth = static_cast<float>(mScreenWidth);
        mDrawHeight = static_cast<float>(mScreenHeight);
    }
}

// The previous pass and target are returned so that the caller can restore them after drawing into
// a texture.
TGeometryKeeper::TTargetPass TGeometryKeeper::SetTargetPass(int pass, TTexture* target) {
    const TTargetPass old{mPass, mTarget};
    mPass = pass;
    mTarget = target;
    if (target && !target->IsLoaded())
        target->Load();
    UpdateDrawSize();
    return old;
}

TViewportRect TGeometryKeeper::SetDrawViewport(const TViewportRect& rect) {
    const TViewportRect old = mViewport;
    mViewport = rect;
    UpdateDrawSize();
    return old;
}

// A whole-target viewport is unbounded, so intersecting with it keeps the other rectangle; two
// partial ones are intersected. Example: (0,0,100,100) and (50,50,100,100) give (50,50,50,50);
// disjoint rectangles give zero width or height.
void TGeometryKeeper::ClipDrawViewport(const TViewportRect& rect) {
    if (mViewport.wholeTarget || rect.wholeTarget) {
        if (!rect.wholeTarget)
            mViewport = rect;
    } else {
        const int x0 = std::max<int>(mViewport.x, rect.x), y0 = std::max<int>(mViewport.y, rect.y);
        const int x1 = std::min<int>(mViewport.x + mViewport.width, rect.x + rect.width);
        const int y1 = std::min<int>(mViewport.y + mViewport.height, rect.y + rect.height);
        mViewport.x = static_cast<int16_t>(x0);
        mViewport.y = static_cast<int16_t>(y0);
        mViewport.width = static_cast<int16_t>(std::max(0, x1 - x0));
        mViewport.height = static_cast<int16_t>(std::max(0, y1 - y0));
    }
    UpdateDrawSize();
}

void TGeometryKeeper::SetBatchState(const TRenderState& state) {
    // A batch that has no records yet is overwritten, so a run of state changes without geometry
    // leaves no empty batches behind.
    if (!mBatches.empty() && mBatches.back().mRecordCount == 0) {
        mBatches.back().mState = state;
    } else if (mBatches.empty() || mBatches.back().mState != state) {
        mBatches.push_back(TBatch{state, 0});
    }
    // A partial viewport is stored in the batch state itself, so the viewport is part of what
    // decides whether records share a group.
    if (!mViewport.wholeTarget)
        mBatches.back().mState.SetViewport(mViewport);
}

// With the d_sprite_copies switch each piece is queued mCopies times, one record for each copy.
void TGeometryKeeper::AddGeometry(int primitiveCount, const uint16_t* indices, const void* vertices,
                                  int vertexCount, int depth) {
    for (int copy = 0; copy < mCopies; ++copy)
        AddGeometryOnce(primitiveCount, indices, vertices, vertexCount, depth);
}

void TGeometryKeeper::AddGeometryOnce(int primitiveCount, const uint16_t* indices, const void* vertices,
                                      int vertexCount, int depth) {
    // Geometry queued before any state is set goes into a batch with a default-constructed state.
    if (mBatches.empty())
        SetBatchState(TRenderState());
    TBatch& batch = mBatches.back();
    // The index count comes from the primitive type of the batch the record joins, so the caller's
    // index array must hold at least that many.
    const int indexCount = IndexCountFor(static_cast<int>(batch.mState.mPrimitiveType), primitiveCount);
    const int vertexBytes = vertexCount * VertexSizeOf(batch.mState.mVertexFormat);
    TDrawRecord r{};
    r.mPass = mPass;
    r.mTarget = mTarget;
    // Indices are stored as given, relative to the record's own first vertex; Flush rebases them
    // when records are merged.
    r.mFirstIndex = static_cast<int>(mIndices.size());
    r.mIndexCount = indexCount;
    r.mVertexOffset = static_cast<int>(mVertices.size());
    r.mVertexBytes = vertexBytes;
    r.mDepth = depth;
    r.mBatch = static_cast<int>(mBatches.size()) - 1;
    r.mPrimitiveCount = primitiveCount;
    r.mVertexCount = vertexCount;
    mIndices.insert(mIndices.end(), indices, indices + indexCount);
    const uint8_t* v = static_cast<const uint8_t*>(vertices);
    mVertices.insert(mVertices.end(), v, v + vertexBytes);
    mRecords.push_back(r);
    ++batch.mRecordCount;
    ++mStats.mRecords;
    mStats.mIndices += indexCount;
    // Marking textures and the target lets other code tell what this frame used.
    for (const TStageState& s : batch.mState.mStages)
        if (s.mTexture)
            s.mTexture->mUsedThisFrame = true;
    if (mTarget)
        mTarget->mDrawnIntoThisFrame = true;
}

// The deque keeps earlier matrices at their addresses when more are added; ResetFrame clears it,
// so a returned pointer is usable only until then.
const TMatrix4* TGeometryKeeper::AllocTextureMatrix(const TMatrix4& matrix) {
    mMatrices.push_back(matrix);
    return &mMatrices.back();
}

void TGeometryKeeper::QueueQuad(const TRenderState& state, const TSpriteVertex (&quad)[4], int depth) {
    SetBatchState(state);
    AddGeometry(2, kQuadIndices, quad, 4, depth);
}

// Corners are built relative to the pivot (x, y): alignment and offsets, then trim, shear,
// rotation with mScale, per-axis scale, a half-pixel shift and conversion to clip space.
void TGeometryKeeper::DrawSprite(const TSprite& sprite, float x, float y, int depth, const TDrawParams& p) {
    const float w = static_cast<float>(sprite.mWidth), h = static_cast<float>(sprite.mHeight);
    const float ox = static_cast<float>(AlignOffset(p.mHAlign, sprite.mWidth));
    const float oy = static_cast<float>(AlignOffset(p.mVAlign, sprite.mHeight));
    const float left = ox + p.mOffsetX + w * sprite.mTrimLeft;
    // The right and bottom edges start a full width or height past the left and top edges, and the
    // trims move each edge by a fraction of that size.
    const float right = ox + w + p.mOffsetX + w * sprite.mTrimRight;
    const float top = oy + p.mOffsetY + h * sprite.mTrimTop;
    const float bottom = oy + h + p.mOffsetY + h * sprite.mTrimBottom;
    // Most sprites are not turned: sin 0 and cos 0 are exact, so the branch changes no vertex.
    const float s = p.mAngle == 0.0f ? 0.0f : std::sin(p.mAngle) * p.mScale;
    const float c = p.mAngle == 0.0f ? p.mScale : std::cos(p.mAngle) * p.mScale;
    const float cornersX[4] = {left, right, left, right};
    const float cornersY[4] = {top, top, bottom, bottom};
    const float u0 = sprite.mLeftU + sprite.mUSpan * sprite.mTrimLeft;
    const float u1 = sprite.mLeftU + sprite.mUSpan * (1.0f + sprite.mTrimRight);
    const float v0 = sprite.mTopV + sprite.mVSpan * sprite.mTrimTop;
    const float v1 = sprite.mTopV + sprite.mVSpan * (1.0f + sprite.mTrimBottom);
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    TSpriteVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // Shear uses the unsheared corner values, so X and Y shear are applied together rather
        // than one after the other.
        const float cx = cornersX[i] + p.mShearX * cornersY[i];
        const float cy = cornersY[i] + p.mShearY * cornersX[i];
        const float X = x + (c * cx - s * cy) * p.mScaleX - 0.5f;
        const float Y = y + (s * cx + c * cy) * p.mScaleY - 0.5f;
        quad[i] = TSpriteVertex{
            X * 2.0f / mDrawWidth - 1.0f, 1.0f - Y * 2.0f / mDrawHeight, 0.0f, p.mColour, us[i], vs[i]};
    }
    TRenderState state = SpriteBaseState();
    state.SetBlend(true, p.mSrcBlend, p.mDestBlend);
    TStageState& s0 = state.mStages[0];
    s0.mTexture = sprite.mTexture;
    if (sprite.mTexture) {
        // With a texture the texel is multiplied by the vertex colour (doubled when brightening);
        // without one the vertex colour alone is drawn.
        const int op = p.mBrighten ? TOP_MODULATE2X : TOP_MODULATE;
        s0.SetOps(op, TA_TEXTURE, TA_DIFFUSE, op, TA_TEXTURE, TA_DIFFUSE);
    } else {
        s0.SetOps(TOP_SELECTARG1, TA_DIFFUSE, TA_CURRENT, TOP_SELECTARG1, TA_DIFFUSE, TA_CURRENT);
    }
    s0.SetSampler(p.mAddressU, p.mAddressV, FILTER_LINEAR, FILTER_LINEAR, FILTER_POINT);
    QueueQuad(state, quad, depth);
}

// An unrotated, unscaled sprite at an integer pixel position with plain alpha blending, the cheap
// path of DrawSprite.
void TGeometryKeeper::DrawSpriteSimple(uint32_t colour, const TSprite& sprite, int x, int y, int depth) {
    const float w = static_cast<float>(sprite.mWidth), h = static_cast<float>(sprite.mHeight);
    const float left = static_cast<float>(x) - 0.5f + w * sprite.mTrimLeft;
    const float right = static_cast<float>(x) + w - 0.5f + w * sprite.mTrimRight;
    const float top = static_cast<float>(y) - 0.5f + h * sprite.mTrimTop;
    const float bottom = static_cast<float>(y) + h - 0.5f + h * sprite.mTrimBottom;
    const float u0 = sprite.mLeftU + sprite.mUSpan * sprite.mTrimLeft;
    const float u1 = sprite.mLeftU + sprite.mUSpan * (1.0f + sprite.mTrimRight);
    const float v0 = sprite.mTopV + sprite.mVSpan * sprite.mTrimTop;
    const float v1 = sprite.mTopV + sprite.mVSpan * (1.0f + sprite.mTrimBottom);
    const auto cx = [&](float X) { return X * 2.0f / mDrawWidth - 1.0f; };
    const auto cy = [&](float Y) { return 1.0f - Y * 2.0f / mDrawHeight; };
    const TSpriteVertex quad[4] = {{cx(left), cy(top), 0.0f, colour, u0, v0},
                                   {cx(right), cy(top), 0.0f, colour, u1, v0},
                                   {cx(left), cy(bottom), 0.0f, colour, u0, v1},
                                   {cx(right), cy(bottom), 0.0f, colour, u1, v1}};
    TRenderState state = SpriteBaseState();
    state.SetBlend(true, BLEND_SRCALPHA, BLEND_INVSRCALPHA);
    TStageState& s0 = state.mStages[0];
    s0.mTexture = sprite.mTexture;
    if (sprite.mTexture)
        s0.SetOps(TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE, TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE);
    else
        s0.SetOps(TOP_SELECTARG1, TA_DIFFUSE, TA_CURRENT, TOP_SELECTARG1, TA_DIFFUSE, TA_CURRENT);
    QueueQuad(state, quad, depth);
}

// Each texture is counted once per flush, found by a linear search of the ones already seen, at 4
// bytes a texel; an unloaded texture is loaded first so its size is known.
void TGeometryKeeper::CountTextures(const TRenderState& state) {
    for (const TStageState& s : state.mStages) {
        TTexture* t = s.mTexture;
        if (!t || std::find(mFrameTextures.begin(), mFrameTextures.end(), t) != mFrameTextures.end())
            continue;
        if (!t->IsLoaded())
            t->Load();
        mFrameTextures.push_back(t);
        mTextureBytes += static_cast<int64_t>(t->TextureWidth()) * t->TextureHeight() * 4;
    }
}

void TGeometryKeeper::DrawGroup(const TDrawRecord& first, const uint16_t* indices, int indexCount,
                                const uint8_t* vertices, int vertexBytes, int vertexCount,
                                int primitiveCount) {
    // Every record in a group shares the state of the first record's batch, which is why only the
    // first record is passed.
    const TRenderState& state = mBatches[static_cast<size_t>(first.mBatch)].mState;
    if (mTextureSize)
        CountTextures(state);
    mDevice.SetRenderTarget(first.mTarget);
    mDevice.ApplyState(state);
    mDevice.SetViewport(state.Viewport());
    // With render_disable the state is still applied, but nothing is written or drawn.
    if (mRenderDisable || indexCount == 0)
        return;
    const int vertexSize = VertexSizeOf(state.mVertexFormat);
    // The write position is rounded up to a whole vertex so the base vertex index is exact.
    // Example: position 50 with 24-byte vertices becomes 72, base vertex 3.
    if (vertexSize > 0)
        mVertexPos = (mVertexPos + vertexSize - 1) / vertexSize * vertexSize;
    bool discard = mBuffersFresh;
    // When the data would run past the buffer's end, writing restarts at 0 with a discard; the
    // first write after buffers are lost discards too.
    if (mVertexPos + vertexBytes >= kVertexBufferBytes) {
        mVertexPos = 0;
        discard = true;
    }
    mDevice.WriteVertices(mVertexPos, vertices, vertexBytes, discard);
    const int indexBytes = indexCount * 2;
    bool discardIndices = mBuffersFresh;
    if (mIndexPos + indexBytes > kIndexBufferBytes) {
        mIndexPos = 0;
        discardIndices = true;
    }
    mDevice.WriteIndices(mIndexPos, indices, indexBytes, discardIndices);
    mBuffersFresh = false;
    // The start index is counted in 16-bit indices, hence the byte position halved.
    mDevice.DrawIndexed(static_cast<int>(state.mPrimitiveType), vertexSize ? mVertexPos / vertexSize : 0,
                        vertexSize, vertexCount, mIndexPos / 2, primitiveCount);
    mVertexPos += vertexBytes;
    mIndexPos += indexBytes;
    ++mStats.mDrawCalls;
}

void TGeometryKeeper::RankBatchStates() {
    // Equal states share a rank and ranks follow the byte-wise order of the states, so comparing ranks
    // answers exactly as comparing the states would, at the cost of one sort of the (few) batches.
    mBatchOrder.resize(mBatches.size());
    for (size_t i = 0; i < mBatchOrder.size(); ++i)
        mBatchOrder[i] = static_cast<int>(i);
    // Sorting indices keeps mBatches in queue order, which records refer to by position.
    std::sort(mBatchOrder.begin(), mBatchOrder.end(), [this](int a, int b) {
        return mBatches[static_cast<size_t>(a)].mState.Compare(mBatches[static_cast<size_t>(b)].mState) < 0;
    });
    mBatchRanks.resize(mBatches.size());
    int rank = 0;
    for (size_t i = 0; i < mBatchOrder.size(); ++i) {
        const auto batch = static_cast<size_t>(mBatchOrder[i]);
        // A new rank starts where a state differs from its predecessor in sorted order. Example:
        // batches with states A, B, A sort to 0, 2, 1 and get ranks 0, 1, 0.
        if (i > 0 && mBatches[static_cast<size_t>(mBatchOrder[i - 1])].mState != mBatches[batch].mState)
            ++rank;
        mBatchRanks[batch] = rank;
    }
}

void TGeometryKeeper::Flush() {
    // Lost device buffers must reset the write positions before anything is written this flush.
    if (mDevice.TakeBuffersRecreated())
        OnBuffersLost();
    mDevice.BeginFlush();
    mFrameTextures.clear();
    mTextureBytes = 0;
    RankBatchStates();
    mOrder.resize(mRecords.size());
    for (size_t i = 0; i < mOrder.size(); ++i) {
        const TDrawRecord& r = mRecords[i];
        mOrder[i] = TSortKey{r.mPass, r.mDepth, mBatchRanks[static_cast<size_t>(r.mBatch)],
                             static_cast<int>(i), r.mTarget};
    }
    // The same order relation as pass, target, depth and then the states byte by byte.
    std::sort(mOrder.begin(), mOrder.end(), [](const TSortKey& a, const TSortKey& b) {
        // Higher passes are drawn first, then records are kept together by target, then higher
        // depths are drawn before lower ones, and equal states sit next to each other last.
        if (a.mPass != b.mPass)
            return a.mPass > b.mPass;
        if (a.mTarget != b.mTarget)
            return std::less<const TTexture*>()(a.mTarget, b.mTarget);
        if (a.mDepth != b.mDepth)
            return a.mDepth > b.mDepth;
        return a.mStateRank < b.mStateRank;
    });

    const TDrawRecord* groupFirst = nullptr;
    int groupRank = -1;
    int groupVertices = 0, groupPrimitives = 0;
    // Draws the group collected so far, if any, and starts an empty one; it must run before any
    // change that a group may not span.
    const auto drawGroup = [&]() {
        if (groupFirst)
            DrawGroup(*groupFirst, mScratchIndices.data(), static_cast<int>(mScratchIndices.size()),
                      mScratchVertices.data(), static_cast<int>(mScratchVertices.size()), groupVertices,
                      groupPrimitives);
        groupFirst = nullptr;
        mScratchIndices.clear();
        mScratchVertices.clear();
        groupVertices = groupPrimitives = 0;
    };
    for (const TSortKey& key : mOrder) {
        const TDrawRecord& r = mRecords[static_cast<size_t>(key.mRecord)];
        // A large record is drawn alone straight from the queue, skipping the copy into the
        // scratch buffers; the open group is drawn first so sorted order is kept.
        if (r.mVertexBytes >= kBigMeshBytes) {
            drawGroup();
            DrawGroup(r, mIndices.data() + r.mFirstIndex, r.mIndexCount, mVertices.data() + r.mVertexOffset,
                      r.mVertexBytes, r.mVertexCount, r.mPrimitiveCount);
            continue;
        }
        // Records join a group only with the same state, pass and target; a target change would
        // otherwise draw geometry into the wrong picture.
        const bool joins = groupFirst && r.mPass == groupFirst->mPass && r.mTarget == groupFirst->mTarget &&
                           key.mStateRank == groupRank &&
                           static_cast<int>(mScratchIndices.size()) + r.mIndexCount <= kMaxGroupIndices;
        if (!joins) {
            drawGroup();
            groupFirst = &r;
            groupRank = key.mStateRank;
        }
        const size_t indexAt = mScratchIndices.size();
        mScratchIndices.resize(indexAt + static_cast<size_t>(r.mIndexCount));
        const uint16_t* from = mIndices.data() + r.mFirstIndex;
        uint16_t* to = mScratchIndices.data() + indexAt;
        for (int k = 0; k < r.mIndexCount; ++k)
            to[k] = static_cast<uint16_t>(from[k] + groupVertices);
        const size_t vertexAt = mScratchVertices.size();
        mScratchVertices.resize(vertexAt + static_cast<size_t>(r.mVertexBytes));
        std::memcpy(mScratchVertices.data() + vertexAt, mVertices.data() + r.mVertexOffset,
                    static_cast<size_t>(r.mVertexBytes));
        groupVertices += r.mVertexCount;
        groupPrimitives += r.mPrimitiveCount;
    }
    // The last group is still open when the loop ends.
    drawGroup();

    if (mGeomStat)
        LOG_INFO("game_draws: %d,verts: %d,d3d DIPs: %d", mStats.mRecords, mStats.mIndices,
                 mStats.mDrawCalls);
    if (mTextureSize) {
        mLargestTextureBytes = std::max(mLargestTextureBytes, mTextureBytes);
        // At 0.02 a flush, the largest usage is reported about every 50 flushes and then
        // forgotten.
        mTextureReport += static_cast<double>(0.02f);
        if (mTextureReport >= 1.0) {
            mTextureReport = 0.0;
            LOG_INFO("texture memory usage: %.3fMb", static_cast<double>(mLargestTextureBytes) / 1048576.0);
            mLargestTextureBytes = 0;
        }
    }
}

// The debug switches are read again at each frame start, so they take effect from the next frame.
void TGeometryKeeper::ResetFrame() {
    mBatches.clear();
    mRecords.clear();
    mIndices.clear();
    mVertices.clear();
    mMatrices.clear();
    mPass = 0;
    mTarget = nullptr;
    mViewport = TViewportRect();
    UpdateDrawSize();
    mStats = TStats();
    mGeomStat = cmdline::HasSwitch("d_geom_stat");
    mRenderDisable = cmdline::HasSwitch("render_disable");
    mTextureSize = cmdline::HasSwitch("d_texture_size");
}

// Write positions start over, and the first write to each buffer discards its old contents.
void TGeometryKeeper::OnBuffersLost() {
    mVertexPos = 0;
    mIndexPos = 0;
    mBuffersFresh = true;
}

} // namespace d3d
} // namespace tessel
