#pragma once
// Box borders: the decorated dialog frame with sparks running round it, and the eight-piece frame that
// stretches to any size (speech bubbles, the scales' board).
#include <array>

#include "game/frontend/widget.h"
#include "tessel/d3d/sprite.h"

namespace zel {

class TDialogFrame {
public:
    static constexpr int kSparkCount = 30;
    // The sparks run round the box this far outside it.
    static constexpr int kSparkPathOffset = 16;

    TDialogFrame();
    // Moves the sparks on by dt and queues the frame round the box (x, y, w, h).
    void Draw(const TUiContext& context, int x, int y, int w, int h, int depth, float dt);
    // How far the border and its sparks reach outside the box.
    int OuterReach() const;

    bool mDrawCorners = true;
    bool mDrawBackground = true;
    bool mDrawOrnaments = true;
    bool mDrawSparks = true;

    struct TSpark {
        float mSpeed;
        float mPosition;
    };
    std::array<TSpark, kSparkCount> mSparks;
    // Where a spark at that distance along the path round a w by h box stands (path corner at left, top).
    static void SparkPoint(float d, float left, float top, float w, float h, float& x, float& y);

private:
    d3d::TSprite mEdge, mCorner, mBackground, mOrnamentLeft, mOrnamentRight, mSpark;
};

class TStretchFrame {
public:
    // Corners 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right; edges 4 top, 5 bottom, 6 left, 7 right.
    explicit TStretchFrame(const std::array<d3d::TSprite, 8>& pieces);

    void SetColour(uint32_t colour) { mParams.mColour = colour; }
    void Draw(d3d::TGeometryKeeper& keeper, int x, int y, int w, int h, int depth);

    std::array<d3d::TSprite, 8> mPieces;
    d3d::TDrawParams mParams;
};

} // namespace zel
