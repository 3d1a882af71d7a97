#pragma once
// The rules of the memory cards: the deal, the grid, clicks, turning, the pause on two shown cards,
// the removal of pairs and the end two seconds after the last pair.
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

// Where the board lies on the screen and how fast it plays.
struct TCardsLayout {
    // The card area, in screen pixels.
    int mLeft = 0;
    int mTop = 0;
    int mRight = 0;
    int mBottom = 0;
    int mRows = 1;
    int mColumns = 1;
    float mRotateTime = 0.2f; // half a turn
    float mPauseTime = 1.0f;  // two turned cards on show
};

class TCardsBoard {
public:
    struct TCard {
        int mFace = 0; // 1..F; 0 is the back
        bool mFaceUp = false;
        bool mRemoved = false;
        int mColumn = 0;
        int mRow = 0;
        TTimeRamp mTurn;
    };

    static constexpr float kEndTime = 2.0f;

    // pairs[i] is how many pairs of face i + 1 may be dealt; every card is cardWidth x cardHeight.
    TCardsBoard(const TCardsLayout& layout, const std::vector<int>& pairs, int cardWidth, int cardHeight);

    // The faces of a board of 'cells' cards before the shuffle: pairs are taken face by face, a face's
    // last pairs cut off when the board is full, so every card has its partner.
    static std::vector<int> DealFaces(const std::vector<int>& pairs, int cells);

    // One frame of play (a left press this frame is a click at the cursor); true while the game runs.
    bool Update(const TFrameInput& input);
    // A click at a screen point.
    void Click(int x, int y);
    // Moves a card's turn on by dt: it narrows to the middle of its turn, shows its other side and
    // widens again.
    void AdvanceTurn(TCard& card, float dt);

    // The card whose cell holds the point (edges included), or -1.
    int CardAt(int x, int y) const;
    int CellLeft(const TCard& card) const { return mLayout.mLeft + card.mColumn * (mCardWidth + mSpacingX); }
    int CellTop(const TCard& card) const { return mLayout.mTop + card.mRow * (mCardHeight + mSpacingY); }

    const TCardsLayout& Layout() const { return mLayout; }
    std::vector<TCard>& Cards() { return mCards; }
    const std::vector<TCard>& Cards() const { return mCards; }
    int CardWidth() const { return mCardWidth; }
    int SpacingX() const { return mSpacingX; }
    int SpacingY() const { return mSpacingY; }
    int PairsLeft() const { return mPairsLeft; }
    // Two turned cards that were not a pair, counted when they were compared.
    int Mismatches() const { return mMismatches; }
    int FirstSelection() const { return mFirst; }
    int SecondSelection() const { return mSecond; }
    bool Busy() const { return mBusy; }
    const TTimeRamp& Pause() const { return mPause; }
    const TTimeRamp& End() const { return mEnd; }

private:
    void TurnBackSelection();
    int ShownFace(int card) const;

    TCardsLayout mLayout;
    int mCardWidth = 0;
    int mCardHeight = 0;
    int mSpacingX = 0;
    int mSpacingY = 0;
    int mPairsLeft = 0;
    int mMismatches = 0;
    std::vector<TCard> mCards;
    int mFirst = -1;
    int mSecond = -1;
    bool mBusy = false;
    bool mMatch = false;
    TTimeRamp mPause;
    TTimeRamp mEnd{kEndTime, 0.0f, 0.0f};
};

} // namespace zel
