#pragma once
// The rules of the scales: plummets stacked on six pegs, the top one moved along a bar to another
// peg the bar joins when it clears the bar, the balance counted in whole 75ths of the total mass, and
// the end 1.5 seconds after the sides weigh the same.
#include <vector>

#include "game/common/zel_base.h"
#include "game/minigames/scales/scales_level.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TScalesBoard {
public:
    static constexpr float kBaseY = 450.0f;
    static constexpr int kColumnWidth = 80;
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kWinTime = 1.5f;
    // How far the shown tilt moves per second.
    static constexpr float kTiltSpeed = 0.3f;

    struct TPlummet {
        int mType = 0;
        float mX = 0.0f; // top-left corner of its picture
        float mY = 0.0f;
        int mWidth = 0;
        int mHeight = 0;
    };
    struct TPeg {
        std::vector<TPlummet> mStack; // bottom first
        float mTop = kBaseY;
        int mBar = -1; // the last bar that names the peg
    };
    // The plummet in flight after a move.
    struct TMove {
        int mFrom = -1;
        int mTo = -1;
        float mFromX = 0.0f;
        float mFromY = 0.0f;
    };

    // The level's picture sizes must be filled in.
    explicit TScalesBoard(const TScalesLevel& level);

    // The starting stacks again (the bars and types stay).
    void Place(const TScalesStacks& stacks);

    // One frame: the balance and its timer, then the clicks. True until the sides have weighed the
    // same for 1.5 seconds.
    bool Update(const TFrameInput& input);
    void Click(int x, int y);
    void RightClick();
    // Moves the shown tilt of the beam towards the balance.
    void AdvanceTilt(float dt);

    // The left column pixel of a peg.
    static int ColumnX(int peg);
    static bool ColumnHolds(int peg, int x) { return x >= ColumnX(peg) && x <= ColumnX(peg) + kColumnWidth; }
    // The peg whose top plummet holds the point, or -1.
    int HitTest(int x, int y) const;
    // Whether some bar names both pegs.
    bool Joined(int a, int b) const;
    // Whether the top plummet of peg 'from' may go to peg 'to': a bar joins them and the plummet clears
    // the target's bar above the target's stack.
    bool MoveAllowed(int from, int to) const;
    // The peg under x that the top plummet of 'from' may go to, or -1.
    int TargetPeg(int from, int x) const;
    // Takes the top plummet of 'from' and puts it on 'to'; its flight starts.
    void Move(int from, int to);

    // trunc((left mass - right mass) * 75 / total mass); 0 without any mass.
    int Balance() const;
    long long SideMass(bool left) const;
    long long TotalMass() const { return mTotalMass; }

    const std::vector<TPeg>& Pegs() const { return mPegs; }
    const std::vector<TScalesBar>& Bars() const { return mBars; }
    const std::vector<TPlummetType>& Types() const { return mTypes; }
    int Selected() const { return mSelected; } // the peg whose top plummet is selected, or -1
    const TTimeRamp& MoveRamp() const { return mMoveRamp; }
    const TMove& Moving() const { return mMoving; }
    bool MoveAnimating() const { return !mMoveRamp.IsAtEnd(); }
    float Tilt() const { return mTilt; }
    float WinTimer() const { return mWinTimer; }

private:
    void Push(int peg, int type);

    std::vector<TScalesBar> mBars;
    std::vector<TPlummetType> mTypes;
    std::vector<TPeg> mPegs;
    long long mTotalMass = 0; // up to the plummets' bound times their heaviest mass
    int mSelected = -1;
    TTimeRamp mMoveRamp{kMoveTime, kMoveTime, 0.0f};
    TMove mMoving;
    float mTilt = 0.0f;
    float mWinTimer = 0.0f;
    bool mBalanced = false;
};

} // namespace zel
