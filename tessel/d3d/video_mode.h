#pragma once
// Video modes, viewports and the results of mode switches and presents.
#include <cstdint>

namespace tessel {
namespace d3d {

struct TVideoMode {
    bool fullscreen = false;
    int width = 0;
    int height = 0;
};

inline bool operator==(const TVideoMode& a, const TVideoMode& b) {
    return a.fullscreen == b.fullscreen && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const TVideoMode& a, const TVideoMode& b) {
    return !(a == b);
}

struct TViewportRect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    // When set the four numbers are ignored: the viewport covers the whole current render target.
    bool wholeTarget = true;
};

// Equal when both cover the whole target, or both are explicit with the same rectangle.
inline bool SameViewport(const TViewportRect& a, const TViewportRect& b) {
    if (a.wholeTarget || b.wholeTarget)
        return a.wholeTarget == b.wholeTarget;
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

enum TSwitchDeviceRes {
    SDR_OK = 0,           // mode switched, or frame presented
    SDR_LOST = 1,         // device lost: nothing changed, try again later
    SDR_RESTORED_OLD = 2, // the new mode failed, the previous one was set again
    SDR_FAILED = 3,       // the new mode and the previous mode both failed
};

} // namespace d3d
} // namespace tessel
