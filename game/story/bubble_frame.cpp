#include "bubble_frame.h"

#include "game/framework/draw_context.h"
#include "game/framework/global_resources.h"

namespace zel {

TBubbleFrame::TBubbleFrame(TKind kind, bool mirrored) {
    const int first = kind == BF_SPEECH ? kSpeechFrame0 : kNarrationFrame0;
    const TGlobalResources* res = GetResources();
    for (int i = 0; i < 8; ++i)
        mPieces[static_cast<size_t>(i)] = res->Region(first + i);
    if (mirrored) {
        // Left and right trade places, each piece flipped.
        static const int kSwap[8] = {2, 3, 0, 1, 4, 5, 7, 6};
        std::array<d3d::TSprite, 8> flipped;
        for (size_t i = 0; i < 8; ++i)
            flipped[i] = mPieces[static_cast<size_t>(kSwap[i])].Mirrored();
        mPieces = flipped;
    }
    // The edges are cut one pixel shorter at each end so they meet the corners cleanly.
    for (size_t i : {4u, 5u}) {
        const d3d::TSprite& e = mPieces[i];
        if (e.mWidth > 2)
            mPieces[i] = e.SubRegionKeepTrims(1, 0, e.mWidth - 2, e.mHeight);
    }
    for (size_t i : {6u, 7u}) {
        const d3d::TSprite& e = mPieces[i];
        if (e.mHeight > 2)
            mPieces[i] = e.SubRegionKeepTrims(0, 1, e.mWidth, e.mHeight - 2);
    }
}

void TBubbleFrame::Draw(d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h,
                        int depth) const {
    d3d::TDrawParams params;
    params.mColour = colour;
    const auto& p = mPieces;
    for (size_t i = 0; i < 4; ++i) {
        const float px = static_cast<float>(i >= 2 ? x + w - p[i].mWidth : x);
        const float py = static_cast<float>(i == 1 || i == 3 ? y + h - p[i].mHeight : y);
        context.DrawSprite(p[i], px, py, depth, params);
    }
    for (size_t i : {4u, 5u}) {
        const size_t left = i == 4 ? 0 : 1, right = i == 4 ? 2 : 3;
        const int length = w - p[left].mWidth - p[right].mWidth;
        if (length > 0 && p[i].mWidth > 0) {
            d3d::TDrawParams edge = params;
            edge.mScaleX = static_cast<float>(length) / static_cast<float>(p[i].mWidth);
            context.DrawSprite(p[i], static_cast<float>(x + p[left].mWidth),
                               static_cast<float>(y + static_cast<int>(i - 4) * (h - p[i].mHeight)), depth,
                               edge);
        }
    }
    for (size_t i : {6u, 7u}) {
        const size_t top = i == 6 ? 0 : 2, bottom = i == 6 ? 1 : 3;
        const int length = h - p[top].mHeight - p[bottom].mHeight;
        if (length > 0 && p[i].mHeight > 0) {
            d3d::TDrawParams edge = params;
            edge.mScaleY = static_cast<float>(length) / static_cast<float>(p[i].mHeight);
            context.DrawSprite(p[i], static_cast<float>(x + static_cast<int>(i - 6) * (w - p[i].mWidth)),
                               static_cast<float>(y + p[top].mHeight), depth, edge);
        }
    }
}

void TBubbleFrame::Fill(d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h,
                        int depth) const {
    const int left = mPieces[6].mWidth, right = mPieces[7].mWidth;
    const int top = mPieces[4].mHeight, bottom = mPieces[5].mHeight;
    const int iw = w - left - right, ih = h - top - bottom;
    if (iw >= 1 && ih >= 1)
        DrawBox(context, colour, x + left, y + top, iw, ih, depth);
}

} // namespace zel
