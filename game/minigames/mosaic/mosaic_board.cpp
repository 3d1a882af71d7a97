/*
 * Lays the mosaic picture out on its background and runs what both board variants share. Compute
 * checks that the crop cuts into equal squares and centres it, and Cut slices it into one sprite
 * per piece in row-major home order. Update hands frames to the variant until IsWhole holds, then
 * plays the completion sound once and runs the glow until a press. Draw paints the background and
 * the pieces, then either the guides or the glow.
 */
#include "mosaic_board.h"

#include <algorithm>

#include "game/core/draw_context.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

void TMosaicGeometry::CheckCounts(int rows, int columns) {
    if (rows < 1 || columns < 1)
        ThrowError("RowsSize %d and ColSize %d must be at least 1", rows, columns);
}

// Example: a 400 x 300 crop in 4 columns and 3 rows gives twelve 100-pixel pieces. On an 800 x 600
// background its corner is (200 + BackX, 150 + BackY).
TMosaicGeometry TMosaicGeometry::Compute(const TMosaicOptions& options) {
    CheckCounts(options.mRows, options.mColumns);
    const int w = options.mCrop.Width(), h = options.mCrop.Height();
    if (w % options.mColumns != 0)
        ThrowError("Incorrect columns count %d for current imade width %d", options.mColumns, w);
    if (h % options.mRows != 0)
        ThrowError("Incorrect rows count %d for current imade height %d", options.mRows, h);
    if (w / options.mColumns != h / options.mRows)
        ThrowError("Squares width %d is not equal with it height %d", w / options.mColumns,
                   h / options.mRows);
    TMosaicGeometry g;
    g.mRows = options.mRows;
    g.mColumns = options.mColumns;
    g.mPieceSize = w / options.mColumns;
    g.mPieces = options.mRows * options.mColumns;
    g.mWidth = w;
    g.mHeight = h;
    g.mLeft = (options.mBackground.Width() - w) / 2 + options.mBackX;
    g.mTop = (options.mBackground.Height() - h) / 2 + options.mBackY;
    return g;
}

namespace mosaic {

int DisturbedCount(float difficulty, int pieces) {
    const double hundredth = static_cast<double>(0.01f);
    return static_cast<int>(static_cast<double>(difficulty) * hundredth * static_cast<double>(pieces));
}

} // namespace mosaic

TMosaicBoard::~TMosaicBoard() = default;

void TMosaicBoard::SetOptions(const TMosaicOptions& options) {
    mOptions = options;
}

// Piece k comes from column k % columns and row k / columns, so k = 6 on 4 columns of 100 pixels
// starts at (200, 100). Clearing first lets a rebuild start empty.
void TMosaicBoard::Cut() {
    mGeometry = TMosaicGeometry::Compute(mOptions);
    const int s = mGeometry.mPieceSize;
    mPictures.clear();
    for (int k = 0; k < mGeometry.mPieces; ++k)
        mPictures.push_back(mOptions.mCrop.mSprite.SubRegionKeepTrims(k % mGeometry.mColumns * s,
                                                                      k / mGeometry.mColumns * s, s, s));
}

// Returns true to keep running. mSolved is never cleared here, so once the picture is whole
// UpdatePlay stops being called and only the glow runs.
bool TMosaicBoard::Update(const TFrameInput& input) {
    if (!mSolved) {
        UpdatePlay(input);
        if (!IsWhole())
            return true;
        mSolved = true;
    }
    if (!mCompleteSoundPlayed) {
        mCompleteSoundPlayed = true;
        Ui().PlaySound(GSE_MOSAIC_COMPLETE);
    }
    mGlow.mSpeed = 1.0f;
    mGlow.Advance(input.mDt);
    return !(mGlow.IsAtEnd() && input.AnyPressed());
}

void TMosaicBoard::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mOptions.mBackground.mSprite, mOptions.mBackX, mOptions.mBackY,
                            kBackgroundDepth);
    DrawPieces(keeper, input.mDt);
    if (!mSolved)
        DrawGuides(keeper);
    else
        DrawGlow(keeper);
}

void TMosaicBoard::DrawGlow(d3d::TGeometryKeeper& keeper) const {
    const float p = mGlow.Fraction();
    // The glow fades in and out: 6p(1 - p) is 0 at both ends and stays clamped at 1 for p between
    // about 0.21 and 0.79.
    const float a = std::min(1.0f, 6.0f * p * (1.0f - p));
    const d3d::TSprite& glow = Ui().Region(regions::global::kMosaicGlow);
    const float cx = static_cast<float>(mOptions.mBackX + mOptions.mBackground.Width() / 2);
    const float cy = static_cast<float>(mOptions.mBackY + mOptions.mBackground.Height() / 2);
    // Five additive copies, centred on the background, each turned by p times its own factor and
    // growing from 4 to 8 times size.
    for (int k : {-2, -1, 1, 2, 3}) {
        d3d::TDrawParams params;
        params.SetAlpha(a);
        params.mSrcBlend = d3d::BLEND_SRCALPHA;
        params.mDestBlend = d3d::BLEND_ONE;
        params.mHAlign = params.mVAlign = 1;
        params.mScale = (p + 1.0f) * 4.0f;
        params.mAngle = p * static_cast<float>(k);
        keeper.DrawSprite(glow, cx, cy, kGlowDepth, params);
    }
}

} // namespace zel
