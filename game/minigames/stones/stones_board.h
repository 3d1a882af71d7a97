#pragma once
// The rules of the stones: movable stones dragged over the floor, the crossings of their links counted
// on the crystals each frame, markers on the crossings that lie elsewhere, the fireflies round the
// light, and the end two seconds after every crystal carries exactly one crossing.
#include <array>
#include <map>
#include <vector>

#include "game/common/zel_base.h"
#include "game/minigames/stones/stones_geometry.h"
#include "game/minigames/stones/stones_graph.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

// The sizes of the stone pictures, which are also the stones' hit boxes.
struct TStoneSizes {
    static constexpr int kMovablePictures = 6;
    int mFixedWidth = 0;
    int mFixedHeight = 0;
    std::array<int, kMovablePictures> mMovableWidth{};
    std::array<int, kMovablePictures> mMovableHeight{};
    int mCrystalWidth = 32;
    int mCrystalHeight = 32;
};

class TStonesBoard {
public:
    struct TStone {
        int mNumber = 0;
        TStoneType mType = STONE_MOVABLE;
        int mX = 0;
        int mY = 0;
        int mWidth = 0;
        int mHeight = 0;
        int mPicture = -1; // movable stones: the k-th movable stone shows picture k mod 6
        bool mHighlight = false;
        std::vector<int> mLinks;

        bool Contains(int x, int y) const {
            return x >= mX - mWidth / 2 && x <= mX + mWidth / 2 && y >= mY - mHeight / 2 &&
                   y <= mY + mHeight / 2;
        }
    };
    struct TLink {
        int mFirst = 0; // stone indices
        int mSecond = 0;
        bool mBad = false; // it passes too close to the light
    };
    struct TSpark {
        TTimeRamp mRamp;
        int mRadius = 0;
        float mAngle = 0.0f; // a fraction of the full turn
    };
    struct TMarker {
        // A marker that has never shown has nothing to finish: it rests until its links first cross.
        TTimeRamp mRamp{kMarkerTime, 0.0f, 0.0f};
        bool mActive = false;
        bool mOnCrystal = false;
        int mX = 0;
        int mY = 0;
        std::array<TSpark, 3> mSparks;
    };
    struct TFirefly {
        float mTime = 0.0f;
        float mPhase = 0.0f;
        float mSpeed = 0.0f;
        int mRadius = 0;
        bool mBoosted = false;
    };

    static constexpr float kEndTime = 2.0f;
    static constexpr float kMarkerTime = 0.2f;
    static constexpr float kHoverTime = 0.2f;
    static constexpr int kFireflies = 50;

    TStonesBoard(const TStonesGraph& graph, const TStoneSizes& sizes);

    // One frame: a left press starts a drag at the cursor, a left release drops the dragged stone, then
    // the board moves on. True until two seconds after the puzzle is solved.
    bool Update(const TFrameInput& input);
    void StartDrag(int x, int y);
    void Drop();
    // The fireflies, the crossings, the dragged stone, the hover and the end, for one frame.
    bool Advance(const TFrameInput& input);

    // The stone whose box holds the point: a movable one first (the preferred one when it is there,
    // else the last), else the first of the others; -1 when none.
    static int StoneAt(const std::vector<TStone>& stones, int x, int y, int preferred = -1);
    int StoneAt(int x, int y, int preferred = -1) const { return StoneAt(mStones, x, y, preferred); }

    // Recomputes which links pass too close to the light.
    void MarkBadLinks();
    // While a drag shows that the stone cannot stay where it is.
    bool DragLooksBad() const;

    std::vector<TStone>& Stones() { return mStones; }
    const std::vector<TStone>& Stones() const { return mStones; }
    const std::vector<TLink>& Links() const { return mLinks; }
    const std::vector<int>& Crystals() const { return mCrystals; }
    bool Claimed(size_t crystal) const { return mClaimed[crystal]; }
    int ClaimedCount() const;
    // The marker of links i < j (one at rest when they neither cross nor fade out).
    const TMarker& Marker(int i, int j) const;
    // The markers that show, by pair of links (i + links * j): in the order a square table of every
    // pair would hold them.
    const std::map<size_t, TMarker>& Markers() const { return mMarkers; }
    const std::vector<TFirefly>& Fireflies() const { return mFireflies; }
    int NumLinks() const { return static_cast<int>(mLinks.size()); }
    int Dragged() const { return mDragged; }
    int Hovered() const { return mHovered; }
    const TTimeRamp& Hover() const { return mHover; }
    const TTimeRamp& End() const { return mEnd; }
    bool Solved() const { return mSolved; }
    int MovableCount() const { return mMovableCount; }

    static stones::TPointF Centre(const TStone& stone) {
        return {static_cast<float>(stone.mX), static_cast<float>(stone.mY)};
    }

private:
    void AdvanceFireflies(float dt);
    void CountCrossings(float dt);
    void AdvanceSparks(TMarker& marker, float dt);
    void UpdateHover(int x, int y);
    static void RollSpark(TSpark& spark);

    std::vector<TStone> mStones;
    std::vector<TLink> mLinks;
    std::vector<int> mCrystals; // stone indices of the crystals, in stone order
    std::vector<bool> mClaimed;
    // Only crossing pairs have one, and only until it has faded out: a table of every pair grows with
    // the square of the links.
    std::map<size_t, TMarker> mMarkers;
    std::vector<TFirefly> mFireflies;
    int mMovableCount = 0;
    int mDragged = -1;
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
    int mDragStartX = 0;
    int mDragStartY = 0;
    int mHovered = -1;
    TTimeRamp mHover{kHoverTime, 0.0f, 0.0f};
    bool mSolved = false;
    TTimeRamp mEnd{kEndTime, 0.0f, 0.0f};
};

} // namespace zel
