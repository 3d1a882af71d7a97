#pragma once
// The eight-piece border of speech bubbles and the narration box, stretched to any size, and the
// flat fill of its interior.
#include <array>
#include <cstdint>

#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/sprite.h"

namespace zel {

class TBubbleFrame {
public:
    enum TKind { BF_SPEECH, BF_NARRATION };
    // First of the eight pieces in the Global package: corners top-left, bottom-left, top-right,
    // bottom-right, then the top, bottom, left and right edges.
    static constexpr int kSpeechFrame0 = 41;
    static constexpr int kNarrationFrame0 = 49;

    // Takes the pieces from the global resources; mirrored grows leftwards from its right edge.
    TBubbleFrame(TKind kind, bool mirrored);

    void Draw(tessel::d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h,
              int depth) const;
    // The rectangle inside the border pieces, when it is at least one pixel wide and high.
    void Fill(tessel::d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h,
              int depth) const;

private:
    std::array<tessel::d3d::TSprite, 8> mPieces;
};

} // namespace zel
