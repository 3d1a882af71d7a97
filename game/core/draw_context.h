#pragma once
// Small drawing helpers shared by the game's screens.
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/main_loop/frame_input.h"
#include "tessel/main_loop/main_loop.h"

namespace zel {

// The sprite batcher of the frame.
inline tessel::d3d::TGeometryKeeper& DrawContext(const tessel::TFrameInput& input) {
    return *input.mMainLoop->GeometryKeeper();
}

// A flat box in one colour with its top-left corner at (x, y).
inline void DrawBox(tessel::d3d::TGeometryKeeper& context, uint32_t colour, int x, int y, int width,
                    int height, int depth) {
    tessel::d3d::TSprite box;
    box.mWidth = width;
    box.mHeight = height;
    context.DrawSpriteSimple(colour, box, x, y, depth);
}

} // namespace zel
