#pragma once
// Finds where the movable stones of a stones level must go, by search: each stone in turn tries the
// places from which one of its links to an already placed stone runs through a crystal (and the
// crossings of two such rays), then a coarse grid; a partial layout is dropped as soon as two of its
// settled links cross anywhere but on a free crystal. The result comes with an order of drags in
// which every drop is accepted by the game's rules.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/minigames/stones/stones_board.h"

namespace stones_solver {

using zel::TStonesBoard;
using zel::TStonesGraph;

struct TDrag {
    int mStone = 0; // index into the board's stones
    int mFromX = 0, mFromY = 0;
    int mToX = 0, mToY = 0;
};

class TStonesSolver {
public:
    TStonesSolver(const TStonesGraph& graph, const zel::TStoneSizes& sizes)
        : mStones(TStonesBoard(graph, sizes).Stones()), mLinks(graph.mLinks) {
        for (size_t i = 0; i < mStones.size(); ++i) {
            if (mStones[i].mType == zel::STONE_CRYSTAL)
                mCrystals.push_back(static_cast<int>(i));
            if (mStones[i].mType == zel::STONE_MOVABLE)
                mMovable.push_back(static_cast<int>(i));
        }
        mStart = mStones;
    }

    // Searches; true when every movable stone has a place that solves the puzzle.
    bool Solve() {
        mPlaced.assign(mStones.size(), true);
        for (int m : mMovable)
            mPlaced[static_cast<size_t>(m)] = false;
        mNodes = 0;
        for (const bool useGrid : {false, true}) {
            mUseGrid = useGrid;
            if (Search())
                return true;
        }
        return false;
    }

    // The drags from the start to the solution in an order whose every drop the game accepts (the
    // stone lands on the floor clear of the light, no link of it passes the light, and a press on its
    // centre picks it); empty when no order works.
    std::vector<TDrag> Drags() const {
        std::vector<int> order = mMovable;
        std::sort(order.begin(), order.end());
        do {
            std::vector<TStonesBoard::TStone> stones = mStart;
            std::vector<TDrag> drags;
            bool ok = true;
            for (int m : order) {
                TStonesBoard::TStone& s = stones[static_cast<size_t>(m)];
                const TStonesBoard::TStone& goal = mStones[static_cast<size_t>(m)];
                if (s.mX == goal.mX && s.mY == goal.mY)
                    continue;
                if (TStonesBoard::StoneAt(stones, s.mX, s.mY) != m) {
                    ok = false;
                    break;
                }
                drags.push_back({m, s.mX, s.mY, goal.mX, goal.mY});
                s.mX = goal.mX;
                s.mY = goal.mY;
                if (!zel::stones::ValidStonePlace(s.mX, s.mY) || LinksNearLight(stones, m)) {
                    ok = false;
                    break;
                }
            }
            if (ok)
                return drags;
        } while (std::next_permutation(order.begin(), order.end()));
        return {};
    }

    // The solved layout (after Solve).
    const std::vector<TStonesBoard::TStone>& Stones() const { return mStones; }
    long Nodes() const { return mNodes; }

private:
    struct TPoint {
        int x, y;
        bool operator<(const TPoint& o) const { return x != o.x ? x < o.x : y < o.y; }
    };

    int Other(const std::pair<int, int>& link, int stone) const {
        return link.first == stone ? link.second : link.first;
    }

    bool LinksNearLight(const std::vector<TStonesBoard::TStone>& stones, int m) const {
        for (const auto& link : mLinks) {
            if (link.first != m && link.second != m)
                continue;
            const auto& a = stones[static_cast<size_t>(link.first)];
            const auto& b = stones[static_cast<size_t>(link.second)];
            if (zel::stones::LinkNearLight(a.mX, a.mY, b.mX, b.mY))
                return true;
        }
        return false;
    }

    // Whether the crossings of the settled links (both ends placed) all lie on distinct crystals;
    // with 'complete', also whether every crystal is taken.
    bool Consistent(bool complete) const {
        std::vector<TStonesBoard::TStone> present = mStones;
        for (size_t i = 0; i < present.size(); ++i)
            if (!mPlaced[i])
                present[i].mX = present[i].mY = -100000; // not on the floor yet
        std::vector<bool> claimed(mStones.size(), false);
        for (size_t j = 0; j < mLinks.size(); ++j) {
            const auto& b = mLinks[j];
            if (!mPlaced[static_cast<size_t>(b.first)] || !mPlaced[static_cast<size_t>(b.second)])
                continue;
            for (size_t i = 0; i < j; ++i) {
                const auto& a = mLinks[i];
                if (!mPlaced[static_cast<size_t>(a.first)] || !mPlaced[static_cast<size_t>(a.second)])
                    continue;
                zel::stones::TPointF at;
                if (!zel::stones::Crossing(Centre(a.first), Centre(a.second), Centre(b.first),
                                           Centre(b.second), &at))
                    continue;
                const int hit =
                    TStonesBoard::StoneAt(present, static_cast<int>(at.mX), static_cast<int>(at.mY));
                if (hit < 0 || mStones[static_cast<size_t>(hit)].mType != zel::STONE_CRYSTAL ||
                    claimed[static_cast<size_t>(hit)])
                    return false;
                claimed[static_cast<size_t>(hit)] = true;
            }
        }
        if (complete)
            for (int c : mCrystals)
                if (!claimed[static_cast<size_t>(c)])
                    return false;
        return true;
    }

    zel::stones::TPointF Centre(int stone) const {
        return TStonesBoard::Centre(mStones[static_cast<size_t>(stone)]);
    }

    std::vector<TPoint> Candidates(int m) const {
        std::vector<int> anchors;
        for (const auto& link : mLinks)
            if (link.first == m || link.second == m) {
                const int o = Other(link, m);
                if (mPlaced[static_cast<size_t>(o)])
                    anchors.push_back(o);
            }
        struct TRay {
            int anchor;
            double ox, oy, dx, dy;
        };
        std::vector<TRay> rays;
        std::set<TPoint> seen;
        std::vector<TPoint> out;
        const auto add = [&](double x, double y) {
            const TPoint p{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
            if (!zel::stones::ValidStonePlace(p.x, p.y) || !seen.insert(p).second)
                return;
            for (int o : anchors) {
                const auto& s = mStones[static_cast<size_t>(o)];
                if (zel::stones::LinkNearLight(p.x, p.y, s.mX, s.mY))
                    return;
            }
            out.push_back(p);
        };
        for (int o : anchors)
            for (int c : mCrystals) {
                const auto& a = mStones[static_cast<size_t>(o)];
                const auto& k = mStones[static_cast<size_t>(c)];
                const double dx = k.mX - a.mX, dy = k.mY - a.mY, length = std::sqrt(dx * dx + dy * dy);
                if (length < 1.0)
                    continue;
                rays.push_back(
                    {o, static_cast<double>(a.mX), static_cast<double>(a.mY), dx / length, dy / length});
                for (double d = length + 24.0; d < length + 640.0; d += 8.0)
                    add(a.mX + dx / length * d, a.mY + dy / length * d);
            }
        for (size_t i = 0; i < rays.size(); ++i)
            for (size_t j = i + 1; j < rays.size(); ++j) {
                const TRay& r = rays[i];
                const TRay& s = rays[j];
                if (r.anchor == s.anchor)
                    continue;
                const double det = r.dx * s.dy - r.dy * s.dx;
                if (std::fabs(det) < 1e-9)
                    continue;
                const double t = ((s.ox - r.ox) * s.dy - (s.oy - r.oy) * s.dx) / det;
                add(r.ox + r.dx * t, r.oy + r.dy * t);
            }
        if (mUseGrid)
            for (int y = 211; y <= 660; y += 24)
                for (int x = 232; x <= 792; x += 24)
                    add(x, y);
        return out;
    }

    bool Search() {
        ++mNodes;
        // The unplaced stone with the most placed neighbours goes next.
        int next = -1, best = -1;
        for (int m : mMovable) {
            if (mPlaced[static_cast<size_t>(m)])
                continue;
            int n = 0;
            for (const auto& link : mLinks)
                if ((link.first == m || link.second == m) && mPlaced[static_cast<size_t>(Other(link, m))])
                    ++n;
            if (n > best)
                best = n, next = m;
        }
        if (next < 0)
            return Consistent(true);
        TStonesBoard::TStone& stone = mStones[static_cast<size_t>(next)];
        mPlaced[static_cast<size_t>(next)] = true;
        for (const TPoint& p : Candidates(next)) {
            stone.mX = p.x;
            stone.mY = p.y;
            if (Consistent(false) && Search())
                return true;
        }
        mPlaced[static_cast<size_t>(next)] = false;
        stone.mX = mStart[static_cast<size_t>(next)].mX;
        stone.mY = mStart[static_cast<size_t>(next)].mY;
        return false;
    }

    std::vector<TStonesBoard::TStone> mStones;
    std::vector<TStonesBoard::TStone> mStart;
    std::vector<std::pair<int, int>> mLinks;
    std::vector<int> mCrystals;
    std::vector<int> mMovable;
    std::vector<bool> mPlaced;
    bool mUseGrid = false;
    long mNodes = 0;
};

} // namespace stones_solver
