/*
 * Plays the turning mosaic: pieces keep their squares and carry a turn in units of pi, so 0.5 is a
 * quarter turn. Pressing and releasing one button on the same piece requests a quarter turn, which
 * RequestTurn starts or queues. AnimatePiece, run from DrawPieces, commits each finished quarter
 * and starts the next queued one.
 */
#include "turning_board.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "game/core/draw_context.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

void TTurningMosaicBoard::Build() {
    Cut();
    mPieces.assign(static_cast<size_t>(mGeometry.mPieces), TPiece());
    for (int k = 0; k < mGeometry.mPieces; ++k) {
        TPiece& p = mPieces[static_cast<size_t>(k)];
        p.mX = mGeometry.HomeX(k);
        p.mY = mGeometry.HomeY(k);
        p.mRamp = TTimeRamp(mOptions.mRotateTime, 0.0f, 0.0f);
    }
    std::vector<int> order(mPieces.size());
    std::iota(order.begin(), order.end(), 0);
    minigame::Shuffle(order);
    // Clamped because order holds exactly one entry per piece.
    const int m =
        std::min(mosaic::DisturbedCount(mOptions.mDifficulty, mGeometry.mPieces), mGeometry.mPieces);
    for (int i = 0; i < m; ++i) {
        // Each disturbed piece takes the first of the three shuffled quarter-turn values, so it is
        // never left at 0.
        std::vector<float> turns = {0.5f, 1.0f, 1.5f};
        minigame::Shuffle(turns);
        mPieces[static_cast<size_t>(order[static_cast<size_t>(i)])].mTurn = turns.front();
    }
    mPressedLeft = mPressedRight = -1;
}

int TTurningMosaicBoard::PieceAt(int x, int y) const {
    if (!mGeometry.Contains(x, y))
        return -1;
    const int s = mGeometry.mPieceSize;
    for (size_t k = 0; k < mPieces.size(); ++k) {
        const TPiece& p = mPieces[k];
        if (x >= p.mX && x <= p.mX + s && y >= p.mY && y <= p.mY + s)
            return static_cast<int>(k);
    }
    return -1;
}

void TTurningMosaicBoard::MouseDown(int x, int y, bool left) {
    if (mSolved)
        return;
    const int hit = PieceAt(x, y);
    if (hit >= 0)
        (left ? mPressedLeft : mPressedRight) = hit;
}

void TTurningMosaicBoard::MouseUp(int x, int y, bool left) {
    if (mSolved)
        return;
    // Left means clockwise. A release with no matching press finds pressed at -1, which no hit
    // equals.
    int& pressed = left ? mPressedLeft : mPressedRight;
    const int hit = PieceAt(x, y);
    if (hit >= 0 && hit == pressed)
        RequestTurn(hit, left);
    pressed = -1;
}

void TTurningMosaicBoard::StartTurn(TPiece& p, bool clockwise) {
    // The wrap keeps mTurn between 0 and 2 in exact halves. Clockwise from 1.5 ends at 2, and the
    // next clockwise turn restarts at 0 and ends at 0.5; counter-clockwise from 0 restarts at 2
    // and ends at 1.5.
    if (clockwise) {
        if (p.mTurn == 2.0f)
            p.mTurn = 0.0f;
        p.mDirection = 1;
    } else {
        if (p.mTurn == 0.0f)
            p.mTurn = 2.0f;
        p.mDirection = -1;
    }
    p.mRamp.mSpeed = 1.0f;
}

void TTurningMosaicBoard::RequestTurn(int piece, bool clockwise) {
    TPiece& p = mPieces[static_cast<size_t>(piece)];
    // A piece is idle only when its ramp is stopped and at zero; any other request waits in the
    // queue.
    if (p.mRamp.mValue == 0.0f && p.mRamp.mSpeed == 0.0f)
        StartTurn(p, clockwise);
    else
        p.mQueue.push_back(clockwise);
}

bool TTurningMosaicBoard::IsWhole() const {
    // A piece in the middle of a turn, or with turns still waiting, is not upright yet.
    for (const TPiece& p : mPieces)
        if (!p.Upright() || p.mRamp.mSpeed != 0.0f || !p.mQueue.empty())
            return false;
    return true;
}

void TTurningMosaicBoard::AnimatePiece(TPiece& p, float dt) {
    // Committing before advancing keeps the angle steady. Turning clockwise from 0.5, fraction 1
    // draws pi, and so does the committed 1.0 at fraction 0.
    if (p.mRamp.mSpeed > 0.0f && p.mRamp.IsAtEnd()) {
        p.mRamp.mValue = p.mRamp.mSpeed = 0.0f;
        p.mTurn += static_cast<float>(p.mDirection) * 0.5f;
        if (!p.mQueue.empty()) {
            const bool clockwise = p.mQueue.front();
            p.mQueue.pop_front();
            StartTurn(p, clockwise);
        }
    }
    p.mRamp.Advance(dt);
}

void TTurningMosaicBoard::Animate(float dt) {
    for (TPiece& p : mPieces)
        AnimatePiece(p, dt);
}

void TTurningMosaicBoard::DrawPieces(d3d::TGeometryKeeper& keeper, float dt) {
    const int s = mGeometry.mPieceSize;
    for (size_t k = 0; k < mPieces.size(); ++k) {
        TPiece& p = mPieces[k];
        AnimatePiece(p, dt);
        const float t = p.mRamp.Fraction();
        d3d::TDrawParams params;
        // Offsetting by half a piece, drawn at the square's centre, turns the piece about its
        // middle.
        params.mOffsetX = params.mOffsetY = static_cast<float>(-s / 2);
        params.mAngle = (p.mTurn + t * static_cast<float>(p.mDirection) * 0.5f) * kPi;
        const bool turning = p.mRamp.mSpeed != 0.0f;
        // A turning piece's depth goes from -2000 at the start to -1000 at the end, -1500 halfway.
        const int depth = turning ? kRestDepth - static_cast<int>((1.0f - t) * 1000.0f) : kRestDepth;
        keeper.DrawSprite(mPictures[k], static_cast<float>(p.mX + s / 2), static_cast<float>(p.mY + s / 2),
                          depth, params);
    }
}

void TTurningMosaicBoard::DrawGuides(d3d::TGeometryKeeper& keeper) {
    const TMosaicGeometry& g = mGeometry;
    const int s = g.mPieceSize;
    // Columns + 1 vertical and rows + 1 horizontal one-pixel lines: 5 and 4 on a 4 x 3 board.
    for (int i = 0; i <= g.mColumns; ++i)
        DrawBox(keeper, kGridColour, g.mLeft + s * i, g.mTop, 1, s * g.mRows, kGuideDepth);
    for (int i = 0; i <= g.mRows; ++i)
        DrawBox(keeper, kGridColour, g.mLeft, g.mTop + s * i, s * g.mColumns, 1, kGuideDepth);
}

std::string TTurningMosaicBoard::Describe() const {
    std::ostringstream s;
    for (size_t k = 0; k < mPieces.size(); ++k)
        s << ' ' << k << '@' << mPieces[k].mTurn;
    return s.str();
}

} // namespace zel
