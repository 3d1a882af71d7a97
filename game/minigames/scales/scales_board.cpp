/*
 * Keeps the scales puzzle's state and rules: six pegs of plummet stacks, bars that join pegs, the
 * selection, one plummet in flight and the beam's shown tilt. Place fills the stacks and resets a
 * round. Update runs each frame: it times how long the sides have weighed the same, then passes
 * clicks to Click, which goes through HitTest, TargetPeg and MoveAllowed to Move. Push and Move
 * keep each peg's mTop at the y of its top plummet, and both HitTest and the clearance test read
 * it.
 */
#include "scales_board.h"

#include <algorithm>
#include <cmath>

#include "game/frontend/ui_resources.h"

namespace zel {

namespace {

// The bar must stand this far above the stack plus the plummet's width for the plummet to pass.
constexpr float kClearance = 538.0f;

} // namespace

// Each peg records the last bar that joins it, and MoveAllowed and the flight path use only that
// bar's height. The types' picture sizes must already be filled in, because Place lays the
// plummets out by them.
TScalesBoard::TScalesBoard(const TScalesLevel& level)
    : mBars(level.mBars), mTypes(level.mTypes), mPegs(kScalesPegs) {
    for (size_t b = 0; b < mBars.size(); ++b)
        for (int peg = 0; peg < kScalesPegs; ++peg)
            if (mBars[b].mJoins[static_cast<size_t>(peg)])
                mPegs[static_cast<size_t>(peg)].mBar = static_cast<int>(b);
    Place(level.mStacks);
}

int TScalesBoard::ColumnX(int peg) {
    static const int kColumns[kScalesPegs] = {60, 180, 300, 640, 760, 880};
    return kColumns[peg];
}

void TScalesBoard::Push(int peg, int type) {
    TPeg& p = mPegs[static_cast<size_t>(peg)];
    const TPlummetType& t = mTypes[static_cast<size_t>(type)];
    // Screen y grows downward, so the top rises by the plummet's height and the new top becomes
    // the plummet's y. The x centres it in the column: peg 3 with width 50 gives 640 + 40 - 25 =
    // 655.
    p.mTop -= static_cast<float>(t.mHeight);
    TPlummet plummet;
    plummet.mType = type;
    plummet.mWidth = t.mWidth;
    plummet.mHeight = t.mHeight;
    plummet.mX = static_cast<float>(ColumnX(peg)) + 40.0f - static_cast<float>(t.mWidth) / 2.0f;
    plummet.mY = p.mTop;
    p.mStack.push_back(plummet);
}

void TScalesBoard::Place(const TScalesStacks& stacks) {
    mTotalMass = 0;
    for (int peg = 0; peg < kScalesPegs; ++peg) {
        TPeg& p = mPegs[static_cast<size_t>(peg)];
        p.mStack.clear();
        p.mTop = kBaseY;
        for (int type : stacks[static_cast<size_t>(peg)]) {
            Push(peg, type);
            mTotalMass += mTypes[static_cast<size_t>(type)].mMass;
        }
    }
    mSelected = -1;
    mMoveRamp = TTimeRamp(kMoveTime, kMoveTime, 0.0f);
    mMoving = TMove();
    mWinTimer = 0.0f;
    mBalanced = false;
}

long long TScalesBoard::SideMass(bool left) const {
    long long mass = 0;
    for (int peg = left ? 0 : 3; peg < (left ? 3 : kScalesPegs); ++peg)
        for (const TPlummet& p : mPegs[static_cast<size_t>(peg)].mStack)
            mass += mTypes[static_cast<size_t>(p.mType)].mMass;
    return mass;
}

int TScalesBoard::Balance() const {
    // Scales without any mass have nothing to tip them.
    if (mTotalMass == 0)
        return 0;
    const long long difference = SideMass(true) - SideMass(false);
    // Truncates towards zero, giving -75 to 75. Left 30 against right 20 gives 10 * 75 / 50 = 15,
    // but left 100 against right 99 gives 75 / 199 = 0, which counts as balanced.
    return static_cast<int>(difference * 75 / mTotalMass);
}

int TScalesBoard::HitTest(int x, int y) const {
    for (int peg = 0; peg < kScalesPegs; ++peg) {
        const TPeg& p = mPegs[static_cast<size_t>(peg)];
        if (!ColumnHolds(peg, x) || p.mStack.empty())
            continue;
        const TPlummet& top = p.mStack.back();
        const float fy = static_cast<float>(y);
        if (top.mY <= fy && fy <= top.mY + static_cast<float>(top.mHeight))
            return peg;
    }
    return -1;
}

bool TScalesBoard::Joined(int a, int b) const {
    for (const TScalesBar& bar : mBars)
        if (bar.mJoins[static_cast<size_t>(a)] && bar.mJoins[static_cast<size_t>(b)])
            return true;
    return false;
}

bool TScalesBoard::MoveAllowed(int from, int to) const {
    const TPeg& source = mPegs[static_cast<size_t>(from)];
    const TPeg& target = mPegs[static_cast<size_t>(to)];
    // A plummet put back on its own peg goes nowhere.
    if (from == to || source.mStack.empty() || target.mBar < 0 || !Joined(from, to))
        return false;
    const float barHeight = static_cast<float>(mBars[static_cast<size_t>(target.mBar)].mHeight);
    // The gap between the bar's top (kBaseY - height) and the stack's top must exceed the
    // plummet's width plus 88. With a bar of 200, an empty target (top 450) takes a plummet 50
    // wide, since 338 < 400. A stack topped at 350 refuses it, since 338 < 300 fails.
    return kClearance - barHeight < target.mTop - static_cast<float>(source.mStack.back().mWidth);
}

int TScalesBoard::TargetPeg(int from, int x) const {
    for (int peg = 0; peg < kScalesPegs; ++peg)
        if (ColumnHolds(peg, x) && MoveAllowed(from, peg))
            return peg;
    return -1;
}

void TScalesBoard::Move(int from, int to) {
    TPeg& source = mPegs[static_cast<size_t>(from)];
    // Copied rather than referenced, because pop_back removes it; its old corner becomes the start
    // of the flight.
    const TPlummet plummet = source.mStack.back();
    source.mStack.pop_back();
    source.mTop += static_cast<float>(plummet.mHeight);
    Push(to, plummet.mType);
    mMoving.mFrom = from;
    mMoving.mTo = to;
    mMoving.mFromX = plummet.mX;
    mMoving.mFromY = plummet.mY;
    mMoveRamp = TTimeRamp(kMoveTime, 0.0f, 1.0f);
}

void TScalesBoard::Click(int x, int y) {
    if (MoveAnimating())
        return;
    const int hit = HitTest(x, y);
    if (hit >= 0)
        Ui().PlaySound(GSE_SCALES_PLUMMET_SELECT);
    // With a selection, a click on a top plummet that is no valid target makes that plummet the
    // selection, a click on an allowed column makes the move, and any other click keeps the
    // selection. Clicking the selected peg again reselects it, because MoveAllowed refuses from ==
    // to.
    if (mSelected < 0) {
        mSelected = hit;
        return;
    }
    const int target = TargetPeg(mSelected, x);
    if (hit >= 0 && target < 0)
        mSelected = hit;
    if (target >= 0) {
        Move(mSelected, target);
        Ui().PlaySound(GSE_SCALES_PLUMMET_MOVE);
        mSelected = -1;
    }
}

void TScalesBoard::RightClick() {
    mSelected = -1;
}

void TScalesBoard::AdvanceTilt(float dt) {
    // A balance of 15 wants a tilt of -0.2. At 0.3 per second, a 0.1 s frame moves the tilt 0.03
    // towards it, and min or max stops it at the wanted value instead of overshooting.
    const float wanted = -static_cast<float>(Balance()) / 75.0f;
    const float step = kTiltSpeed * dt;
    mTilt = mTilt < wanted ? std::min(wanted, mTilt + step) : std::max(wanted, mTilt - step);
}

bool TScalesBoard::Update(const TFrameInput& input) {
    if (Balance() != 0) {
        mWinTimer = 0.0f;
        mBalanced = false;
    } else {
        // Once per balance reached: frames without time (the first one) must not repeat it.
        if (!mBalanced)
            Ui().PlaySound(GSE_SCALES_WIN);
        mBalanced = true;
        mWinTimer += input.mDt;
    }
    mMoveRamp.Advance(input.mDt);
    if (input.ButtonChanged(BTN_LEFT, true))
        Click(input.mCursorX, input.mCursorY);
    if (input.ButtonChanged(BTN_RIGHT, true))
        RightClick();
    // Any imbalance zeroes the timer, so the 1.5 seconds must pass in balance without a break.
    return mWinTimer <= kWinTime;
}

} // namespace zel
