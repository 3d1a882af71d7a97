/*
 * Runs a memory game board: pairs of faces are dealt and shuffled over a grid, two cards are
 * turned per try, a matching pair is removed and a mismatched pair is turned back. Click picks
 * cards, starts their turn ramps and marks the board busy at the second card. Update compares the
 * pair once that card's turn has finished, holds the result through the pause ramp, then removes
 * or turns back the pair, and starts the end ramp when no pairs are left. mFirst and mSecond are
 * -1 when unset.
 */
#include "cards_board.h"

#include <algorithm>

#include "game/minigames/common/minigame_services.h"

namespace zel {

// pairs[i] is the number of pairs of face i+1, negatives counting as none, until cells/2 pairs are
// dealt. Example: 7 cells and pairs {2, 5} give face 1 four times and face 2 twice, six cards;
// face 0 stays free for a face-down card.
std::vector<int> TCardsBoard::DealFaces(const std::vector<int>& pairs, int cells) {
    std::vector<int> faces;
    int pairsWanted = cells / 2;
    for (size_t i = 0; i < pairs.size() && pairsWanted > 0; ++i) {
        const int taken = std::min(std::max(pairs[i], 0), pairsWanted);
        faces.insert(faces.end(), 2 * static_cast<size_t>(taken), static_cast<int>(i) + 1);
        pairsWanted -= taken;
    }
    return faces;
}

TCardsBoard::TCardsBoard(const TCardsLayout& layout, const std::vector<int>& pairs, int cardWidth,
                         int cardHeight)
    : mLayout(layout), mCardWidth(cardWidth), mCardHeight(cardHeight), mPause(layout.mPauseTime, 0.0f, 0.0f) {
    const int cells = layout.mRows * layout.mColumns;
    std::vector<int> faces = DealFaces(pairs, cells);
    minigame::Shuffle(faces);
    // Cards are laid row by row in shuffled order; when fewer pairs are given than the cells hold,
    // the last cells stay empty.
    mCards.resize(faces.size());
    for (size_t k = 0; k < faces.size(); ++k) {
        TCard& card = mCards[k];
        card.mFace = faces[k];
        card.mColumn = static_cast<int>(k) % layout.mColumns;
        card.mRow = static_cast<int>(k) / layout.mColumns;
        card.mTurn = TTimeRamp(layout.mRotateTime, 0.0f, 0.0f);
    }
    // A single column or row has no gaps to share out.
    if (layout.mColumns > 1)
        mSpacingX = (layout.mRight - cardWidth * layout.mColumns - layout.mLeft) / (layout.mColumns - 1);
    if (layout.mRows > 1)
        mSpacingY = (layout.mBottom - cardHeight * layout.mRows - layout.mTop) / (layout.mRows - 1);
    // With no cards mPairsLeft is 0, and the first Update starts the end ramp.
    mPairsLeft = static_cast<int>(mCards.size()) / 2;
}

// Edges count as inside, so where rectangles touch the card earlier in deal order wins; removed
// cards are still found here and Click refuses them.
int TCardsBoard::CardAt(int x, int y) const {
    if (x < mLayout.mLeft || x > mLayout.mRight || y < mLayout.mTop || y > mLayout.mBottom)
        return -1;
    for (size_t k = 0; k < mCards.size(); ++k) {
        const int left = CellLeft(mCards[k]), top = CellTop(mCards[k]);
        if (x >= left && x <= left + mCardWidth && y >= top && y <= top + mCardHeight)
            return static_cast<int>(k);
    }
    return -1;
}

// Speed 1 makes a face-up card turn again: AdvanceTurn flips its face at the top of the ramp and
// sends it back down.
void TCardsBoard::TurnBackSelection() {
    for (int k : {mFirst, mSecond})
        if (k >= 0)
            mCards[static_cast<size_t>(k)].mTurn.mSpeed = 1.0f;
    mFirst = mSecond = -1;
}

int TCardsBoard::ShownFace(int card) const {
    const TCard& c = mCards[static_cast<size_t>(card)];
    return c.mFaceUp ? c.mFace : 0;
}

void TCardsBoard::Click(int x, int y) {
    // The board is busy from a second card until its turn ends, and through the whole pause after
    // a match.
    if (mBusy)
        return;
    if (mPause.mValue > 0.0f) {
        // Two different cards are on show: they turn back at once.
        mPause.mValue = 0.0f;
        mPause.mSpeed = 0.0f;
        TurnBackSelection();
    }
    const int hit = CardAt(x, y);
    if (hit < 0)
        return;
    TCard& card = mCards[static_cast<size_t>(hit)];
    if (card.mRemoved || card.mFaceUp)
        return;
    // Clicking the first card again while it is still turning keeps it as the first, since it is
    // not face up yet.
    if (mFirst < 0 || mFirst == hit) {
        mFirst = hit;
    } else {
        mSecond = hit;
        mBusy = true;
    }
    card.mTurn.mSpeed = 1.0f;
}

// The ramp rises to its end, where the face flips and the ramp turns round; Update reads value 0
// with speed -1 as a finished turn.
void TCardsBoard::AdvanceTurn(TCard& card, float dt) {
    card.mTurn.Advance(dt);
    if (card.mTurn.mSpeed > 0.0f && card.mTurn.IsAtEnd()) {
        card.mTurn.mSpeed = -card.mTurn.mSpeed;
        card.mFaceUp = !card.mFaceUp;
    }
}

bool TCardsBoard::Update(const TFrameInput& input) {
    if (input.LeftPressed())
        Click(input.mCursorX, input.mCursorY);
    mEnd.Advance(input.mDt);
    // The pair is compared only when no pause runs and the second card's turn has come back down,
    // face up.
    if (mPause.mValue == 0.0f && mSecond >= 0) {
        const TTimeRamp& turn = mCards[static_cast<size_t>(mSecond)].mTurn;
        if (turn.mValue == 0.0f && turn.mSpeed == -1.0f) {
            // A frame without time leaves the pause at 0: the pair is compared again but counted once.
            const bool compared = mPause.mSpeed > 0.0f;
            mPause.mSpeed = 1.0f;
            mMatch = ShownFace(mFirst) == ShownFace(mSecond);
            // A match keeps the board busy through the pause, so no click can reach the cards
            // before both are removed.
            if (!mMatch) {
                mMismatches += compared ? 0 : 1;
                mBusy = false; // a click during the pause turns the cards back at once
            }
        }
    }
    // The end of the pause is handled one frame after it is reached, because the ramp advances
    // only further down.
    if (mPause.IsAtEnd()) {
        mPause.mValue = 0.0f;
        mPause.mSpeed = 0.0f;
        if (mMatch) {
            mCards[static_cast<size_t>(mFirst)].mRemoved = true;
            mCards[static_cast<size_t>(mSecond)].mRemoved = true;
            --mPairsLeft;
            mFirst = mSecond = -1;
            mBusy = false;
        } else {
            TurnBackSelection();
        }
        mMatch = false;
    }
    mPause.Advance(input.mDt);
    // Once the end ramp reaches its end, Update returns false.
    if (mPairsLeft == 0)
        mEnd.mSpeed = 1.0f;
    return !mEnd.IsAtEnd();
}

} // namespace zel
