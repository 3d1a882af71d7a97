#pragma once
// The geometry of the stone floor: where two links cross, the light's forbidden zone that no link may
// pass and no stone may cover, and the floor on which stones may be laid.
namespace zel {
namespace stones {

struct TPointF {
    float mX = 0.0f;
    float mY = 0.0f;
};

// The light in the floor.
constexpr int kZoneX = 509;
constexpr int kZoneY = 666;
// Squared clearances from the light: links keep 77 pixels, stone centres 109.
constexpr int kLinkClearance2 = 77 * 77;
constexpr int kStoneClearance2 = 109 * 109;

// Where link (r, s) crosses link (p, q), in single precision as the puzzle has always counted:
// touching, overlapping and collinear links do not cross, and neither do links whose crossing falls
// exactly on one of their ends (links that share a stone).
bool Crossing(TPointF r, TPointF s, TPointF p, TPointF q, TPointF* at);

// Whether the link between the two centres passes closer to the light than its clearance.
bool LinkNearLight(int x1, int y1, int x2, int y2);

// Whether a stone centre lies on the floor: the band above y 668 between x 224 and 798, and below it
// the part of the great circle round (509, 16).
bool OnFloor(int x, int y);

// Whether a stone may be laid there: on the floor and clear of the light.
bool ValidStonePlace(int x, int y);

} // namespace stones
} // namespace zel
