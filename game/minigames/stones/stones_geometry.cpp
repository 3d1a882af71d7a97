/*
 * Floor geometry in plain arithmetic: a signed-area side test drives a strict crossing test, a
 * clamped projection measures how near a link passes the light, and a floor shape with a squared
 * distance decides where a stone centre may lie.
 */
#include "stones_geometry.h"

namespace zel {
namespace stones {

namespace {

// Which side of the line from a to b the point lies on, scaled by the line's length.
float Side(TPointF a, TPointF b, TPointF point) {
    // A cross product: positive on one side of the line, negative on the other, zero on it.
    return (b.mX - a.mX) * (point.mY - a.mY) - (b.mY - a.mY) * (point.mX - a.mX);
}

bool Same(TPointF a, TPointF b) {
    return a.mX == b.mX && a.mY == b.mY;
}

} // namespace

bool Crossing(TPointF r, TPointF s, TPointF p, TPointF q, TPointF* at) {
    const float ap = Side(r, s, p);
    const float aq = Side(r, s, q);
    // A product of zero or more means p and q lie on the same side or one lies on the line, so
    // touching and collinear links fail here.
    if (ap * aq >= 0.0f)
        return false;
    if (Side(p, q, r) * Side(p, q, s) >= 0.0f)
        return false;
    const float d = ap - aq;
    // The signs of ap and aq differ, so d is never zero and ap / d is the fraction along p to q;
    // ap 2 and aq -6 give d 8 and the point a quarter of the way from p.
    const TPointF point{p.mX + (q.mX - p.mX) * ap / d, p.mY + (q.mY - p.mY) * ap / d};
    // Exact float equality: a crossing landing on an end, as with links sharing a stone, is
    // dropped.
    if (Same(point, r) || Same(point, s) || Same(point, p) || Same(point, q))
        return false;
    if (at)
        *at = point;
    return true;
}

bool LinkNearLight(int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0.0) {
        t = ((kZoneX - x1) * dx + (kZoneY - y1) * dy) / length2;
        // Projects the light onto the line and clamps to the segment; a zero-length link keeps t 0
        // and measures from its first end.
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    }
    const double ex = x1 + t * dx - kZoneX, ey = y1 + t * dy - kZoneY;
    // Strict comparison of squares: a link exactly 77 pixels away is not near.
    return ex * ex + ey * ey < kLinkClearance2;
}

bool OnFloor(int x, int y) {
    if (y <= 668)
        return x >= 224 && x <= 798 && y >= 203;
    const long long dx = x - 509, dy = y - 16;
    // 497025 is 705 squared.
    return dx * dx + dy * dy < 497025;
}

bool ValidStonePlace(int x, int y) {
    const long long dx = x - kZoneX, dy = y - kZoneY;
    // At exactly 109 pixels from the light a stone may still be laid.
    return OnFloor(x, y) && dx * dx + dy * dy >= kStoneClearance2;
}

} // namespace stones
} // namespace zel
