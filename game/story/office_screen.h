#pragma once
// What the office's room and its sub-screens share: the sub-screen interface and the hot-spot polygons.
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TGlobalResources;

// A screen the office opens through a hot spot (mailbox, notebook, close view, package box).
class TOfficeScreen {
public:
    virtual ~TOfficeScreen() = default;
    // One frame; false when the player leaves the screen. By default: draw, and leave on Escape.
    [[nodiscard]] virtual bool Update(TFrameInput& input);
    virtual void Draw(const TFrameInput& input) = 0;
};

namespace office {

struct TPoint {
    float mX = 0.0f;
    float mY = 0.0f;
};
using TPolygon = std::vector<TPoint>;

// Crossing count over the edges; fewer than two points contain nothing.
bool PointInPolygon(const TPolygon& polygon, float px, float py);

// The game's resource set; the office cannot run without it.
TGlobalResources& Resources();

// The office's depths and fixed pictures.
constexpr int kForegroundDepth = 10;

} // namespace office
} // namespace zel

namespace zel {
namespace office {

// Draws go only into a rectangle of the logical screen, positions counted from its corner, until the
// clip goes out of scope (a letterboxed screen is taken into account).
class TScreenClip {
public:
    TScreenClip(d3d::TGeometryKeeper& keeper, int x, int y, int width, int height);
    ~TScreenClip();
    TScreenClip(const TScreenClip&) = delete;
    TScreenClip& operator=(const TScreenClip&) = delete;

private:
    d3d::TGeometryKeeper& mKeeper;
    d3d::TViewportRect mOld;
};

} // namespace office
} // namespace zel
