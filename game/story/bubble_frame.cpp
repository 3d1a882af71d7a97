/*
 * Builds the eight border sprites of a speech or narration frame from consecutive regions of the
 * UI package, mirrored on request, and hands them to a stretchable frame. Draw tints and stretches
 * that frame, and Fill paints the interior left between its edge pieces.
 */
#include "bubble_frame.h"

#include "game/core/draw_context.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

std::array<d3d::TSprite, 8> TBubbleFrame::Pieces(TKind kind, bool mirrored) {
    // Eight pieces each: corners top-left, bottom-left, top-right, bottom-right, then the top, bottom,
    // left and right edges.
    const int first = kind == BF_SPEECH ? regions::global::kSpeechFrame0 : regions::global::kNarrationFrame0;
    std::array<d3d::TSprite, 8> pieces;
    // Mirroring swaps the left and right corners (0↔2, 1↔3) and the left and right edges (6↔7);
    // the top and bottom edges keep their slots and are only flipped.
    static const int kSwap[8] = {2, 3, 0, 1, 4, 5, 7, 6};
    for (size_t i = 0; i < 8; ++i) {
        const int index = mirrored ? kSwap[i] : static_cast<int>(i);
        const d3d::TSprite& piece = Ui().Region(first + index);
        pieces[i] = mirrored ? piece.Mirrored() : piece;
    }
    return pieces;
}

TBubbleFrame::TBubbleFrame(TKind kind, bool mirrored) : mFrame(Pieces(kind, mirrored)) {}

void TBubbleFrame::Draw(d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h,
                        int depth) {
    mFrame.SetColour(colour);
    mFrame.Draw(context, x, y, w, h, depth);
}

void TBubbleFrame::Fill(d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h,
                        int depth) const {
    const auto& p = mFrame.mPieces;
    // Edge-piece sizes bound the interior: for w=100 with 20-pixel left and right edges, iw=60. A
    // frame no larger than its border draws no fill.
    const int left = p[6].mWidth, right = p[7].mWidth;
    const int top = p[4].mHeight, bottom = p[5].mHeight;
    const int iw = w - left - right, ih = h - top - bottom;
    if (iw >= 1 && ih >= 1)
        DrawBox(context, colour, x + left, y + top, iw, ih, depth);
}

} // namespace zel
