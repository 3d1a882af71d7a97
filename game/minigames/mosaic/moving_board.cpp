/*
 * Plays the moving mosaic. Build swaps pairs of pieces out of place. The player then drags one
 * piece onto another, or clicks two pieces, and both ways end in Exchange. An exchange only starts
 * a timed move; AnimatePiece, run from DrawPieces each frame, commits the new positions when the
 * move ends. The calls share mDragged, mSelected and each piece's depth and drag offset.
 */
#include "moving_board.h"

#include <numeric>
#include <sstream>

#include "game/core/draw_context.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {

namespace {
constexpr int kSecondDepth = -2005; // the other piece of a swap passes under the first
constexpr int kTintDepthOffset = -100;
} // namespace

void TMovingMosaicBoard::Build() {
    Cut();
    mPieces.assign(static_cast<size_t>(mGeometry.mPieces), TPiece());
    for (int k = 0; k < mGeometry.mPieces; ++k) {
        TPiece& p = mPieces[static_cast<size_t>(k)];
        p.mHomeX = p.mX = mGeometry.HomeX(k);
        p.mHomeY = p.mY = mGeometry.HomeY(k);
    }
    std::vector<int> order(mPieces.size());
    std::iota(order.begin(), order.end(), 0);
    minigame::Shuffle(order);
    const int m = mosaic::DisturbedCount(mOptions.mDifficulty, mGeometry.mPieces);
    // Shuffled entries are swapped in pairs, so m pieces give m / 2 swaps and an odd last entry
    // stays home: m = 7 moves six pieces.
    for (int i = 1; i < m; i += 2) {
        TPiece& a = mPieces[static_cast<size_t>(order[static_cast<size_t>(i - 1)])];
        TPiece& b = mPieces[static_cast<size_t>(order[static_cast<size_t>(i)])];
        std::swap(a.mX, b.mX);
        std::swap(a.mY, b.mY);
    }
}

int TMovingMosaicBoard::PieceAt(int x, int y) const {
    if (!mGeometry.Contains(x, y))
        return -1;
    // For odd piece sizes the hit square is one pixel smaller (31 gives 30). The bounds are
    // inclusive, so on a shared edge the lower-numbered piece wins.
    const int reach = 2 * (mGeometry.mPieceSize / 2);
    for (size_t k = 0; k < mPieces.size(); ++k) {
        const TPiece& p = mPieces[k];
        if (p.mMove.mValue == 0.0f && x >= p.mX && x <= p.mX + reach && y >= p.mY && y <= p.mY + reach)
            return static_cast<int>(k);
    }
    return -1;
}

void TMovingMosaicBoard::EndDrag() {
    if (mDragged >= 0) {
        TPiece& p = mPieces[static_cast<size_t>(mDragged)];
        // A piece in the middle of an exchange keeps its depth until AnimatePiece resets it at the
        // end of the move.
        if (p.mDepth == kLiftedDepth && p.mMove.mSpeed == 0.0f)
            p.mDepth = kRestDepth;
        p.mDragX = p.mDragY = 0;
    }
    mDragged = -1;
}

void TMovingMosaicBoard::MouseDown(int x, int y, bool left) {
    if (mSolved || !left)
        return;
    if (mMouseDown)
        EndDrag(); // the last release never came: the lifted piece goes back down
    const int hit = PieceAt(x, y);
    if (hit < 0)
        return;
    mDragged = hit;
    mPressX = x;
    mPressY = y;
    mPieces[static_cast<size_t>(hit)].mDepth = kLiftedDepth;
    mMouseDown = true;
}

void TMovingMosaicBoard::MouseUp(int x, int y, bool left) {
    if (mSolved || !left)
        return;
    mMouseDown = false;
    const int hit = PieceAt(x, y);
    if (mDragged < 0)
        return;
    const int dragged = mDragged;
    EndDrag();
    // Releasing over the dragged piece's own resting square counts as a click, and over another
    // piece as a swap. Anywhere else the piece just drops back, because its drag offset is already
    // cleared.
    if (hit < 0)
        return;
    if (hit == dragged)
        ClickPiece(hit);
    else
        Exchange(dragged, hit);
}

void TMovingMosaicBoard::ClickPiece(int piece) {
    // Clicking the selected piece deselects it, a first click selects, and a click on a second
    // piece swaps the two.
    if (mSelected == piece) {
        mPieces[static_cast<size_t>(piece)].mSelected = false;
        mSelected = -1;
    } else if (mSelected < 0) {
        mPieces[static_cast<size_t>(piece)].mSelected = true;
        mSelected = piece;
    } else {
        Exchange(mSelected, piece);
    }
    EndDrag();
}

void TMovingMosaicBoard::Exchange(int a, int b) {
    TPiece& pa = mPieces[static_cast<size_t>(a)];
    TPiece& pb = mPieces[static_cast<size_t>(b)];
    // Each piece's move is the vector to the other's place: pieces at (100, 0) and (200, 50) get
    // (100, 50) and (-100, -50).
    const int dx = pb.mX - pa.mX, dy = pb.mY - pa.mY;
    pa.mMoveX = dx, pa.mMoveY = dy;
    pb.mMoveX = -dx, pb.mMoveY = -dy;
    pa.mMove.mSpeed = pb.mMove.mSpeed = 1.0f;
    pa.mDepth = kLiftedDepth;
    pb.mDepth = kSecondDepth;
    if (mSelected >= 0)
        mPieces[static_cast<size_t>(mSelected)].mSelected = false;
    mSelected = -1;
    mDragged = -1;
}

void TMovingMosaicBoard::UpdatePlay(const TFrameInput& input) {
    if (mDragged < 0)
        return;
    TPiece& p = mPieces[static_cast<size_t>(mDragged)];
    // Measured from the press point, so the piece follows the cursor from where it was grabbed.
    p.mDragX = input.mCursorX - mPressX;
    p.mDragY = input.mCursorY - mPressY;
}

bool TMovingMosaicBoard::IsWhole() const {
    // A piece still on its way counts as out of place even when the others are all home.
    for (const TPiece& p : mPieces)
        if (!p.InPlace() || p.mMove.mSpeed != 0.0f)
            return false;
    return true;
}

void TMovingMosaicBoard::AnimatePiece(TPiece& p, float dt) {
    // The end is checked before advancing. The last frame draws mX + mMoveX at fraction 1, and the
    // next frame draws the same spot from the committed mX at fraction 0.
    if (p.mMove.mSpeed > 0.0f && p.mMove.IsAtEnd()) {
        p.mX += p.mMoveX;
        p.mY += p.mMoveY;
        p.mMoveX = p.mMoveY = 0;
        p.mMove.mValue = p.mMove.mSpeed = 0.0f;
        p.mDepth = kRestDepth;
    }
    p.mMove.Advance(dt);
}

void TMovingMosaicBoard::Animate(float dt) {
    for (TPiece& p : mPieces)
        AnimatePiece(p, dt);
}

// Animation runs inside drawing, so pieces move only while the board is drawn as active.
void TMovingMosaicBoard::DrawPieces(d3d::TGeometryKeeper& keeper, float dt) {
    const int s = mGeometry.mPieceSize;
    for (size_t k = 0; k < mPieces.size(); ++k) {
        TPiece& p = mPieces[k];
        AnimatePiece(p, dt);
        const float t = p.mMove.Fraction();
        const int x = p.mX + static_cast<int>(static_cast<float>(p.mMoveX) * t) + p.mDragX;
        const int y = p.mY + static_cast<int>(static_cast<float>(p.mMoveY) * t) + p.mDragY;
        keeper.DrawSpriteSimple(0xFFFFFFFFu, mPictures[k], x, y, p.mDepth);
        if (p.mSelected)
            DrawBox(keeper, kSelectedColour, x, y, s, s, p.mDepth + kTintDepthOffset);
        else if (!p.InPlace())
            DrawBox(keeper, kMisplacedColour, x, y, s, s, p.mDepth + kTintDepthOffset);
    }
}

bool TMovingMosaicBoard::PieceInPlace(int column, int row) const {
    // Row-major, the same numbering Cut and HomeX use.
    return mPieces[static_cast<size_t>(row) * static_cast<size_t>(mGeometry.mColumns) +
                   static_cast<size_t>(column)]
        .InPlace();
}

// Outlines clusters of pieces that are home. Each such piece gets a 2-pixel line straddling every
// side that borders the board's edge or a piece that is away.
void TMovingMosaicBoard::DrawGuides(d3d::TGeometryKeeper& keeper) {
    const int s = mGeometry.mPieceSize;
    for (size_t k = 0; k < mPieces.size(); ++k) {
        const TPiece& p = mPieces[k];
        if (!p.InPlace())
            continue;
        const int c = static_cast<int>(k) % mGeometry.mColumns, r = static_cast<int>(k) / mGeometry.mColumns;
        if (c == mGeometry.mColumns - 1 || !PieceInPlace(c + 1, r))
            DrawBox(keeper, kOutlineColour, p.mX + s - 1, p.mY, 2, s, kGuideDepth);
        if (c == 0 || !PieceInPlace(c - 1, r))
            DrawBox(keeper, kOutlineColour, p.mX - 1, p.mY, 2, s, kGuideDepth);
        if (r == mGeometry.mRows - 1 || !PieceInPlace(c, r + 1))
            DrawBox(keeper, kOutlineColour, p.mX, p.mY + s - 1, s, 2, kGuideDepth);
        if (r == 0 || !PieceInPlace(c, r - 1))
            DrawBox(keeper, kOutlineColour, p.mX, p.mY - 1, s, 2, kGuideDepth);
    }
}

std::string TMovingMosaicBoard::Describe() const {
    std::ostringstream s;
    for (size_t k = 0; k < mPieces.size(); ++k)
        s << ' ' << k << '@' << mPieces[k].mX << ',' << mPieces[k].mY;
    return s.str();
}

} // namespace zel
