#pragma once
// The stretchable border of speech bubbles and the narration box, and the flat fill of its interior.
#include <cstdint>

#include "game/frontend/dialog_frame.h"

namespace zel {

class TBubbleFrame {
public:
    enum TKind { BF_SPEECH, BF_NARRATION };
    // Mirrored grows leftwards from its right edge: left and right pieces trade places, flipped.
    TBubbleFrame(TKind kind, bool mirrored);

    void Draw(d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h, int depth);
    // The rectangle inside the border pieces, when it is at least one pixel wide and high.
    void Fill(d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int w, int h, int depth) const;

private:
    static std::array<d3d::TSprite, 8> Pieces(TKind kind, bool mirrored);
    TStretchFrame mFrame;
};

} // namespace zel
