/*
 * Draws two kinds of box border into a geometry keeper. TDialogFrame tiles one edge picture round
 * the box, rounded down to whole tiles, and adds corners, a stretched background, two ornaments
 * and a ring of sparks. The sparks' positions live in mSparks and move by the dt each Draw call is
 * given, so Draw with dt 0 freezes them. TStretchFrame trims its edge pieces once when it is
 * built. On each Draw it puts the four corners at the box's corners and stretches the edges to
 * fill the gaps between them.
 */
#include "dialog_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {
constexpr float kPi = 3.14159265f;
}

TDialogFrame::TDialogFrame()
    : mEdge(Ui().Region(regions::global::kDialogFrameEdge)),
      mCorner(Ui().Region(regions::global::kDialogFrameCorner)),
      mBackground(Ui().Region(regions::global::kDialogFrameBackground)),
      mOrnamentLeft(Ui().Region(regions::global::kDialogFrameOrnamentLeft)),
      mOrnamentRight(Ui().Region(regions::global::kDialogFrameOrnamentRight)),
      mSpark(Ui().Region(regions::global::kDialogFrameSpark)) {
    for (int i = 0; i < kSparkCount; ++i) {
        TSpark& s = mSparks[static_cast<size_t>(i)];
        // rand() % 1000 * 0.0004 lies in 0 to 0.3996, so each speed falls between about 48 and 80
        // units per second.
        s.mSpeed = (1.0f - static_cast<float>(std::rand() % 1000) * 0.0004f) * 80.0f;
        if (i > 14)
            s.mSpeed = -s.mSpeed; // the last half runs the other way
        // The start lies anywhere from 0 to about 50 times the speed, which is not yet inside the
        // path; the fmod in Draw wraps it on the first frame.
        s.mPosition = static_cast<float>(std::rand() % 25000) * 0.002f * s.mSpeed;
    }
}

// Walks the path from the top-left corner down the left side, right along the bottom, up the right
// side and back left along the top; d must lie in 0 to 2 (w + h). Example: with w 100 and h 50, d
// 120 fails the first test, is under 150, and lands at (left + 70, bottom).
void TDialogFrame::SparkPoint(float d, float left, float top, float w, float h, float& x, float& y) {
    const float right = left + w, bottom = top + h;
    if (d < h) {
        x = left, y = top + d;
    } else if (d < w + h) {
        x = left + d - h, y = bottom;
    } else if (d < w + 2 * h) {
        x = right, y = bottom - (d - w - h);
    } else {
        x = right - (d - w - 2 * h), y = top;
    }
}

void TDialogFrame::Draw(const TUiContext& context, int x, int y, int w, int h, int depth, float dt) {
    d3d::TGeometryKeeper& k = context.mKeeper;
    const int t = mEdge.mWidth;
    const int b = mEdge.mHeight;
    if (t <= 0)
        return; // no edge picture: nothing to tile
    // Only whole tiles count: with w 270 and a 32-wide edge, nx is 8 and the frame covers 256, and
    // everything below takes that tiled area as the box.
    const int nx = w / t, ny = h / t;
    auto piece = [&](const d3d::TSprite& sprite, int px, int py, float angle, int d) {
        d3d::TDrawParams params;
        params.mAngle = angle;
        k.DrawSprite(sprite, static_cast<float>(px), static_cast<float>(py), d, params);
    };
    for (int m = 0; m < nx; ++m) {
        piece(mEdge, x + m * t, y - b, 0.0f, depth - 5);
        // The bottom row is turned half round, so each tile is anchored at its far end, one tile
        // further right, and b below the tiled area's bottom.
        piece(mEdge, x + (m + 1) * t, y + ny * t + b, kPi, depth - 5);
    }
    for (int m = 0; m < ny; ++m) {
        // The left column, turned back a quarter, is anchored at each tile's lower end; the right
        // column, turned forward, is anchored at its upper end; both stand b outside the tiled
        // area.
        piece(mEdge, x - b, y + (m + 1) * t, -kPi / 2, depth - 5);
        piece(mEdge, x + nx * t + b, y + m * t, kPi / 2, depth - 5);
    }
    if (mDrawCorners) {
        // Corners go at depth - 6, one less than the edges, each turned to face its own corner of
        // the box.
        piece(mCorner, x - b, y - b, 0.0f, depth - 6);
        piece(mCorner, x + nx * t + b, y - b, kPi / 2, depth - 6);
        piece(mCorner, x - b, y + ny * t + b, -kPi / 2, depth - 6);
        piece(mCorner, x + nx * t + b, y + ny * t + b, kPi, depth - 6);
    }
    if (mDrawBackground && mBackground.mWidth > 0 && mBackground.mHeight > 0) {
        d3d::TDrawParams params;
        // The background is scaled to the tiled area, nx * t by ny * t, not to w by h.
        params.mScaleX = static_cast<float>(nx * t) / static_cast<float>(mBackground.mWidth);
        params.mScaleY = static_cast<float>(ny * t) / static_cast<float>(mBackground.mHeight);
        k.DrawSprite(mBackground, static_cast<float>(x), static_cast<float>(y), depth + 6, params);
    }
    // The ornaments need a left ornament shorter than h. Both are centred on the tiled height, and
    // the right one ends flush with the tiled width.
    if (mDrawOrnaments && mOrnamentLeft.mHeight < h) {
        const int oy = y + (ny * t - mOrnamentLeft.mHeight) / 2;
        piece(mOrnamentLeft, x, oy, 0.0f, depth + 5);
        piece(mOrnamentRight, x + nx * t - mOrnamentRight.mWidth, oy, 0.0f, depth + 5);
    }
    if (mDrawSparks) {
        // The spark path runs kSparkPathOffset outside the tiled area on every side: a 256 by 64
        // tiled area gives a 288 by 96 path and P 768.
        const float left = static_cast<float>(x - kSparkPathOffset),
                    top = static_cast<float>(y - kSparkPathOffset);
        const float W = static_cast<float>(nx * t + 2 * kSparkPathOffset),
                    H = static_cast<float>(ny * t + 2 * kSparkPathOffset);
        const float P = 2.0f * (W + H);
        d3d::TDrawParams params;
        params.mHAlign = params.mVAlign = 1;
        for (TSpark& s : mSparks) {
            // fmod keeps the sign of its first argument, so sparks running backwards come out
            // negative and are moved up by P.
            s.mPosition = std::fmod(s.mPosition + dt * s.mSpeed, P);
            if (s.mPosition < 0.0f)
                s.mPosition += P;
            if (s.mPosition >= P) // fmod of a tiny negative value plus P may round up to P
                s.mPosition = 0.0f;
            float sx, sy;
            SparkPoint(s.mPosition, left, top, W, H, sx, sy);
            k.DrawSprite(mSpark, sx, sy, depth + 2, params);
        }
    }
}

int TDialogFrame::OuterReach() const {
    // Sparks are drawn with both aligns at 1 and are allowed half their larger side beyond the
    // path.
    const int sparks = mDrawSparks ? kSparkPathOffset + std::max(mSpark.mWidth, mSpark.mHeight) / 2 : 0;
    return std::max(mEdge.mHeight, sparks);
}

// The top and bottom edges are cut to their inner part, one pixel in from each end of their width.
// The left and right edges lose one pixel at each end of their height. Each cut is made only when
// that side is over 2 pixels.
TStretchFrame::TStretchFrame(const std::array<d3d::TSprite, 8>& pieces) : mPieces(pieces) {
    for (int i = 4; i < 6; ++i) {
        const d3d::TSprite& e = mPieces[static_cast<size_t>(i)];
        if (e.mWidth > 2)
            mPieces[static_cast<size_t>(i)] = e.SubRegionKeepTrims(1, 0, e.mWidth - 2, e.mHeight);
    }
    for (int i = 6; i < 8; ++i) {
        const d3d::TSprite& e = mPieces[static_cast<size_t>(i)];
        if (e.mHeight > 2)
            mPieces[static_cast<size_t>(i)] = e.SubRegionKeepTrims(0, 1, e.mWidth, e.mHeight - 2);
    }
}

void TStretchFrame::Draw(d3d::TGeometryKeeper& keeper, int x, int y, int w, int h, int depth) {
    const auto& p = mPieces;
    for (int i = 0; i < 4; ++i) {
        const d3d::TSprite& c = p[static_cast<size_t>(i)];
        // Corners 2 and 3 go to the right side and corners 1 and 3 to the bottom, following the
        // piece order of the constructor.
        const int cx = i >= 2 ? x + w - c.mWidth : x;
        const int cy = (i == 1 || i == 3) ? y + h - c.mHeight : y;
        keeper.DrawSprite(c, static_cast<float>(cx), static_cast<float>(cy), depth, mParams);
    }
    for (int i = 4; i < 6; ++i) {
        const d3d::TSprite& e = p[static_cast<size_t>(i)];
        const d3d::TSprite& leftCorner = p[i == 4 ? 0 : 1];
        const d3d::TSprite& rightCorner = p[i == 4 ? 2 : 3];
        // The top edge fills the width left between corners 0 and 2, the bottom edge the width
        // between corners 1 and 3; with L at 0 or less, or a zero-width piece, nothing is drawn.
        const int L = w - leftCorner.mWidth - rightCorner.mWidth;
        if (L > 0 && e.mWidth > 0) {
            mParams.mScaleX = static_cast<float>(L) / static_cast<float>(e.mWidth);
            keeper.DrawSprite(e, static_cast<float>(x + leftCorner.mWidth),
                              static_cast<float>(y + (i - 4) * (h - e.mHeight)), depth, mParams);
        }
        // mParams also carries the colour and the corners' settings, so the scale goes back to 1
        // after each edge and later pieces draw unscaled.
        mParams.mScaleX = mParams.mScaleY = 1.0f;
    }
    for (int i = 6; i < 8; ++i) {
        const d3d::TSprite& e = p[static_cast<size_t>(i)];
        const d3d::TSprite& topCorner = p[i == 6 ? 0 : 2];
        const d3d::TSprite& bottomCorner = p[i == 6 ? 1 : 3];
        // The side edges work the same way over the height left between their top and bottom
        // corners.
        const int L = h - topCorner.mHeight - bottomCorner.mHeight;
        if (L > 0 && e.mHeight > 0) {
            mParams.mScaleY = static_cast<float>(L) / static_cast<float>(e.mHeight);
            keeper.DrawSprite(e, static_cast<float>(x + (i - 6) * (w - e.mWidth)),
                              static_cast<float>(y + topCorner.mHeight), depth, mParams);
        }
        mParams.mScaleX = mParams.mScaleY = 1.0f;
    }
}

} // namespace zel
