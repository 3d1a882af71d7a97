/*
 * Holds what the office's screens share: a default frame for sub-screens, the even-odd test that
 * decides whether the cursor is in a hot-spot polygon, the fatal lookup of the game's resource
 * set, and a scoped draw clip. TScreenClip reads the current viewport when built, narrows it to
 * its rectangle, and puts the old viewport back when destroyed, so clips nest in scope order.
 */
#include "office_screen.h"

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

bool TOfficeScreen::Update(TFrameInput& input) {
    // Draws first, then reports false on any frame in which Escape was pressed.
    Draw(input);
    return !input.KeyPressed(tessel::keys::kEscape);
}

namespace office {

bool PointInPolygon(const TPolygon& polygon, float px, float py) {
    if (polygon.size() < 2)
        return false;
    int crossings = 0;
    // Starting from the last point makes the edge from the last point back to the first part of
    // the test, so the polygon is always closed.
    TPoint a = polygon.back();
    for (const TPoint& b : polygon) {
        const float cross = (b.mY - a.mY) * (a.mX - px) - (b.mX - a.mX) * (a.mY - py);
        // An edge counts only when it straddles the line y = py and the cross product puts the
        // point on the side that matches the edge's direction; an odd count means inside.
        if ((b.mY < py && a.mY >= py && cross > 0.0f) || (b.mY >= py && a.mY < py && cross < 0.0f))
            ++crossings;
        a = b;
    }
    return crossings % 2 == 1;
}

TGlobalResources& Resources() {
    TGlobalResources* res = GetResources();
    if (!res)
        ThrowError("the office needs the game's resource set");
    return *res;
}

} // namespace office
} // namespace zel

namespace zel {
namespace office {

TScreenClip::TScreenClip(d3d::TGeometryKeeper& keeper, int x, int y, int width, int height)
    : mKeeper(keeper), mOld(keeper.SetDrawViewport(d3d::TViewportRect())) {
    keeper.SetDrawViewport(mOld);
    d3d::TViewportRect clip{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
                            static_cast<int16_t>(height), false};
    // Inside a sub-rectangle viewport, the clip's corner is shifted by that viewport's origin: an
    // old viewport at (0, 60) turns a clip at (10, 10) into (10, 70).
    if (!mOld.wholeTarget) {
        clip.x = static_cast<int16_t>(clip.x + mOld.x);
        clip.y = static_cast<int16_t>(clip.y + mOld.y);
    }
    keeper.ClipDrawViewport(clip);
}

TScreenClip::~TScreenClip() {
    mKeeper.SetDrawViewport(mOld);
}

} // namespace office
} // namespace zel
