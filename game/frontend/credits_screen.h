#pragma once
// The credits: a night sky with drifting cloud layers and silhouettes, and in the middle one block of
// credits at a time that ripples in like a reflection in water, stands, and ripples away again.
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/sprite.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

struct TCreditsBlock {
    std::wstring mTitle;
    std::vector<std::wstring> mLines;
};

// The blocks of a credits document; XML faults and missing attributes are errors.
std::vector<TCreditsBlock> ParseCredits(const char* text);

class TCreditsScreen {
public:
    static constexpr int kTargetSize = 512;
    static constexpr int kGridSide = 21;
    static constexpr int kGridVertices = kGridSide * kGridSide;
    static constexpr int kGridTriangles = (kGridSide - 1) * (kGridSide - 1) * 2;
    static constexpr float kSecondsPerBlock = 12.0f;
    static constexpr int kTextDepth = -9600;

    // Reads the blocks from the Global package's credits file.
    explicit TCreditsScreen(const TFrameInput& input);
    // With blocks of its own (tests).
    explicit TCreditsScreen(std::vector<TCreditsBlock> blocks);

    // One frame; false once the screen has faded to black after the player asked to leave.
    [[nodiscard]] bool Update(const TFrameInput& input);

    // The block shown now (-1: none) and its fade value (0 to 2: in, standing, out).
    int BlockIndex() const;
    float FadeValue() const { return mFade.mValue; }
    bool IsEnding() const { return mEnding; }
    // The grid as it is drawn in this frame, in clip space.
    const std::vector<d3d::TSpriteVertex>& Grid() const { return mVertices; }

private:
    struct TLayer {
        TTimeRamp mRamp;
        float mOpacity = 1.0f;
        float mScale = 1.0f;
        float mFactor = 1.0f;
        float mY = 0.0f;
        int mDepth = 0;
        float mAngle = 0.0f;
        float mOffsetX = 0.0f;
        float mOffsetY = 0.0f;
        d3d::TSprite mPicture;
    };
    void Build();
    void AdvanceText(float dt);
    void RenderText(const TFrameInput& input);
    void MoveGrid();
    void DrawGrid(d3d::TGeometryKeeper& keeper);
    void DrawBackdrop(d3d::TGeometryKeeper& keeper) const;
    void UpdateLayer(const TFrameInput& input, TLayer& layer);
    void UpdateSilhouette(const TFrameInput& input, TLayer& silhouette);

    std::vector<TCreditsBlock> mBlocks;
    TTimeRamp mBlock;
    TTimeRamp mFade{2.0f, 0.0f, 1.0f / 3.0f};
    float mTime = 0.0f;
    bool mEnding = false;
    d3d::TTextureRef mTarget;
    float mRestX[kGridVertices];
    float mRestY[kGridVertices];
    std::vector<d3d::TSpriteVertex> mVertices;
    std::vector<uint16_t> mIndices;
    TLayer mLayers[4];
    TLayer mSilhouettes[3];
};

} // namespace zel
