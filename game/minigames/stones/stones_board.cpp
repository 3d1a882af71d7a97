/*
 * Runs the stones puzzle's rules: stones joined by links, movable stones dragged with the mouse,
 * and markers where two links cross. Each frame, Update turns the left button into StartDrag or
 * Drop. Advance then moves the fireflies, recounts every crossing, makes the dragged stone follow
 * the cursor and starts the end ramp. The puzzle is solved when every crossing lies on its own
 * crystal and every crystal holds one crossing. Markers live in a map keyed by link pair and are
 * erased once they have faded out.
 */
#include "stones_board.h"

#include <cmath>

#include "game/frontend/ui_resources.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {

namespace {

constexpr float kPi = 3.14159265f;

float RandomFraction360() {
    return static_cast<float>(minigame::RandomBelow(360)) / 360.0f;
}

} // namespace

TStonesBoard::TStonesBoard(const TStonesGraph& graph, const TStoneSizes& sizes) {
    for (const TStoneSpec& spec : graph.mStones) {
        TStone stone;
        stone.mNumber = spec.mNumber;
        stone.mType = spec.mType;
        stone.mX = spec.mX;
        stone.mY = spec.mY;
        switch (spec.mType) {
        case STONE_MOVABLE:
            // Movable stones take the pictures in turn, in their order in the graph, and wrap
            // after kMovablePictures.
            stone.mPicture = mMovableCount++ % TStoneSizes::kMovablePictures;
            stone.mWidth = sizes.mMovableWidth[static_cast<size_t>(stone.mPicture)];
            stone.mHeight = sizes.mMovableHeight[static_cast<size_t>(stone.mPicture)];
            break;
        case STONE_FIXED:
            stone.mWidth = sizes.mFixedWidth;
            stone.mHeight = sizes.mFixedHeight;
            break;
        case STONE_CRYSTAL:
            stone.mWidth = sizes.mCrystalWidth;
            stone.mHeight = sizes.mCrystalHeight;
            mCrystals.push_back(static_cast<int>(mStones.size()));
            break;
        }
        mStones.push_back(stone);
    }
    for (const auto& [first, second] : graph.mLinks) {
        TLink link;
        link.mFirst = first;
        link.mSecond = second;
        // Each stone lists the indices of the links that touch it; Drop reads this list to clear
        // their bad flags.
        mStones[static_cast<size_t>(first)].mLinks.push_back(static_cast<int>(mLinks.size()));
        mStones[static_cast<size_t>(second)].mLinks.push_back(static_cast<int>(mLinks.size()));
        mLinks.push_back(link);
    }
    mClaimed.assign(mCrystals.size(), false);
    mFireflies.resize(kFireflies);
    for (TFirefly& f : mFireflies) {
        // Fireflies start at a random time from 0 to 99 and a phase in whole degrees, with speeds
        // from 0.15 up to just under 0.45.
        f.mTime = static_cast<float>(minigame::RandomBelow(100));
        f.mPhase = static_cast<float>(minigame::RandomBelow(360)) / 180.0f * kPi;
        f.mSpeed = (RandomFraction360() + 0.5f) * 0.3f;
    }
    // A link of the starting layout that passes the light shows red from the start.
    MarkBadLinks();
}

const TStonesBoard::TMarker& TStonesBoard::Marker(int i, int j) const {
    static const TMarker kAtRest;
    // The pair (i, j) is cell i + n * j of an n-by-n grid, and a pair without a map entry reads as
    // a marker at rest.
    const auto it =
        mMarkers.find(static_cast<size_t>(i) + static_cast<size_t>(NumLinks()) * static_cast<size_t>(j));
    return it == mMarkers.end() ? kAtRest : it->second;
}

void TStonesBoard::RollSpark(TSpark& spark) {
    // Each roll gives a new random ramp, a radius of 10 plus a random value below 7, and a new
    // angle fraction, so each pulse differs from the last.
    spark.mRamp = TTimeRamp(0.25f + 0.5f * RandomFraction360(), 0.0f, 1.0f);
    spark.mRadius = 10 + minigame::RandomBelow(7);
    spark.mAngle = RandomFraction360();
}

int TStonesBoard::StoneAt(const std::vector<TStone>& stones, int x, int y, int preferred) {
    int lastMovable = -1, firstOther = -1;
    for (size_t i = 0; i < stones.size(); ++i) {
        if (!stones[i].Contains(x, y))
            continue;
        if (stones[i].mType == STONE_MOVABLE)
            lastMovable = static_cast<int>(i);
        else if (firstOther < 0)
            firstOther = static_cast<int>(i);
    }
    // Movable stones win over fixed stones and crystals under the point. Among movables the last
    // one in the list wins, unless the preferred one still holds the point, so a dragged stone
    // keeps the hover when it passes over another stone.
    if (lastMovable >= 0) {
        if (preferred >= 0 && static_cast<size_t>(preferred) < stones.size() &&
            stones[static_cast<size_t>(preferred)].Contains(x, y))
            return preferred;
        return lastMovable;
    }
    return firstOther;
}

int TStonesBoard::ClaimedCount() const {
    int n = 0;
    for (bool c : mClaimed)
        n += c ? 1 : 0;
    return n;
}

void TStonesBoard::MarkBadLinks() {
    for (TLink& link : mLinks) {
        const TStone& a = mStones[static_cast<size_t>(link.mFirst)];
        const TStone& b = mStones[static_cast<size_t>(link.mSecond)];
        link.mBad = stones::LinkNearLight(a.mX, a.mY, b.mX, b.mY);
    }
}

bool TStonesBoard::DragLooksBad() const {
    if (mDragged < 0)
        return false;
    // Any bad link on the board counts, not only the links of the dragged stone.
    for (const TLink& link : mLinks)
        if (link.mBad)
            return true;
    const TStone& stone = mStones[static_cast<size_t>(mDragged)];
    return !stones::ValidStonePlace(stone.mX, stone.mY);
}

void TStonesBoard::StartDrag(int x, int y) {
    if (!mEnd.IsAtZero())
        return;
    const int hit = StoneAt(x, y);
    if (hit < 0 || mStones[static_cast<size_t>(hit)].mType != STONE_MOVABLE)
        return;
    const TStone& stone = mStones[static_cast<size_t>(hit)];
    mDragged = hit;
    // The offsets keep the grabbed point under the cursor, and the start position is where Drop
    // returns a refused stone.
    mDragOffsetX = stone.mX - x;
    mDragOffsetY = stone.mY - y;
    mDragStartX = stone.mX;
    mDragStartY = stone.mY;
}

void TStonesBoard::Drop() {
    if (mDragged < 0 || !mEnd.IsAtZero())
        return;
    TStone& stone = mStones[static_cast<size_t>(mDragged)];
    bool back = false;
    // The stone's bad flags are cleared whether or not it is sent back, so a returned stone shows
    // no red.
    for (int l : stone.mLinks) {
        TLink& link = mLinks[static_cast<size_t>(l)];
        if (link.mBad) {
            link.mBad = false;
            back = true;
        }
    }
    if (back || !stones::ValidStonePlace(stone.mX, stone.mY)) {
        stone.mX = mDragStartX;
        stone.mY = mDragStartY;
    }
    mDragged = -1;
}

void TStonesBoard::AdvanceFireflies(float dt) {
    for (TFirefly& f : mFireflies) {
        // Advance sets mBoosted after this runs, so the fourfold speed applies from the next frame
        // and lasts one frame past the end of the drag. The radius swings between -62 and 62.
        f.mTime += f.mSpeed * dt * (f.mBoosted ? 4.0f : 1.0f);
        f.mBoosted = false;
        f.mRadius = static_cast<int>(std::sin(f.mTime + 100.0f) * 62.0f);
    }
}

void TStonesBoard::AdvanceSparks(TMarker& marker, float dt) {
    for (TSpark& spark : marker.mSparks) {
        // A spark rises to the end and then falls. Back at zero while falling, it is rolled again
        // and rises anew.
        spark.mRamp.Advance(dt);
        if (spark.mRamp.IsAtEnd())
            spark.mRamp.mSpeed = -1.0f;
        else if (spark.mRamp.IsAtZero() && spark.mRamp.mSpeed < 0.0f)
            RollSpark(spark);
    }
}

void TStonesBoard::CountCrossings(float dt) {
    const int claimedBefore = ClaimedCount();
    mClaimed.assign(mCrystals.size(), false);
    mSolved = true;
    const int n = NumLinks();
    // Each unordered pair of links is tested once, with i < j.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < j; ++i) {
            const size_t cell = static_cast<size_t>(i) + static_cast<size_t>(n) * static_cast<size_t>(j);
            const TLink& a = mLinks[static_cast<size_t>(i)];
            const TLink& b = mLinks[static_cast<size_t>(j)];
            stones::TPointF at;
            const bool crossing = stones::Crossing(Centre(mStones[static_cast<size_t>(a.mFirst)]),
                                                   Centre(mStones[static_cast<size_t>(a.mSecond)]),
                                                   Centre(mStones[static_cast<size_t>(b.mFirst)]),
                                                   Centre(mStones[static_cast<size_t>(b.mSecond)]), &at);
            auto found = mMarkers.find(cell);
            if (found == mMarkers.end()) {
                // A pair that does not cross and has no marker fading out has nothing to show.
                if (!crossing)
                    continue;
                found = mMarkers.emplace(cell, TMarker()).first;
                for (TSpark& spark : found->second.mSparks)
                    RollSpark(spark);
            }
            TMarker& marker = found->second;
            if (crossing) {
                if (marker.mRamp.IsAtZero())
                    Ui().PlaySound(GSE_STONES_START_BAD_INTERSECTION);
                marker.mActive = true;
                marker.mRamp.mSpeed = 1.0f;
                marker.mX = static_cast<int>(at.mX);
                marker.mY = static_cast<int>(at.mY);
                // A crossing counts as good only if the stone StoneAt finds at the crossing is a
                // crystal not yet claimed this frame. A second crossing on the same crystal, or a
                // crossing off any crystal, leaves the board unsolved.
                const int hit = StoneAt(marker.mX, marker.mY);
                size_t crystal = 0;
                while (crystal < mCrystals.size() && mCrystals[crystal] != hit)
                    ++crystal;
                if (crystal < mCrystals.size() && !mClaimed[crystal]) {
                    mClaimed[crystal] = true;
                    marker.mOnCrystal = true;
                } else {
                    marker.mOnCrystal = false;
                    mSolved = false;
                }
            } else {
                if (marker.mRamp.IsAtEnd())
                    Ui().PlaySound(GSE_STONES_FINISH_BAD_INTERSECTION);
                marker.mRamp.mSpeed = -1.0f;
            }
            marker.mRamp.Advance(dt);
            if (marker.mRamp.IsAtZero() && marker.mRamp.mSpeed < 0.0f) {
                // Once erased, Marker reports the pair at rest again.
                mMarkers.erase(found); // faded out: at rest, as if it had never shown
                continue;
            }
            if (marker.mActive)
                AdvanceSparks(marker, dt);
        }
    // A crystal without a crossing also blocks the solution; with no crystals, the board is solved
    // only when no links cross.
    for (bool claimed : mClaimed)
        if (!claimed)
            mSolved = false;
    const int claimed = ClaimedCount();
    // The count from before this frame's reset is compared with the new one to choose the sound.
    if (claimed > claimedBefore)
        Ui().PlaySound(GSE_STONES_HIGHLIGHT_CRYSTAL);
    else if (claimed < claimedBefore)
        Ui().PlaySound(GSE_STONES_HIGHLIGHT_REMOVE_CRYSTAL);
}

void TStonesBoard::UpdateHover(int x, int y) {
    const int p = StoneAt(x, y, mDragged);
    if (p >= 0 && mStones[static_cast<size_t>(p)].mType == STONE_MOVABLE && mEnd.IsAtZero()) {
        if (p != mHovered) {
            if (mHovered >= 0)
                mStones[static_cast<size_t>(mHovered)].mHighlight = false;
            mHover.mValue = 0.0f;
        }
        mHovered = p;
        mStones[static_cast<size_t>(p)].mHighlight = true;
        mHover.mSpeed = 1.0f;
    } else {
        if (mHovered >= 0)
            mStones[static_cast<size_t>(mHovered)].mHighlight = false;
        mHovered = -1;
        mHover.mValue = 0.0f;
        mHover.mSpeed = 0.0f;
    }
}

bool TStonesBoard::Advance(const TFrameInput& input) {
    AdvanceFireflies(input.mDt);
    // Crossings are counted before the dragged stone follows the cursor, so they use its position
    // from the last frame.
    CountCrossings(input.mDt);
    if (mDragged >= 0) {
        for (TFirefly& f : mFireflies)
            f.mBoosted = true;
        TStone& stone = mStones[static_cast<size_t>(mDragged)];
        stone.mX = input.mCursorX + mDragOffsetX;
        stone.mY = input.mCursorY + mDragOffsetY;
        // The drop refuses a stone whose links pass the light; the player sees it while dragging.
        MarkBadLinks();
    }
    UpdateHover(input.mCursorX, input.mCursorY);
    mHover.Advance(input.mDt);
    // The end ramp starts only when the board is solved with no stone held, and StartDrag refuses
    // new drags from then on.
    if (mSolved && mDragged < 0)
        mEnd.mSpeed = 1.0f;
    mEnd.Advance(input.mDt);
    return !mEnd.IsAtEnd();
}

bool TStonesBoard::Update(const TFrameInput& input) {
    if (input.ButtonChanged(BTN_LEFT, true))
        StartDrag(input.mCursorX, input.mCursorY);
    if (mDragged >= 0 && input.ButtonChanged(BTN_LEFT, false))
        Drop();
    return Advance(input);
}

} // namespace zel
