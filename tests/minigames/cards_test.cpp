// Memory cards: the deal keeps pairs together, turning, the pause, removal and the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "game/minigames/cards/cards_board.h"
#include "game/minigames/cards/cards_task.h"
#include "tests/minigames/minigame_fixture.h"

using namespace zel;
using namespace minigame_test;

namespace {

// A 3 x 4 board of 100 x 140 cards with 20-pixel gaps from (100, 50).
TCardsLayout Layout(int rows = 3, int columns = 4) {
    TCardsLayout l;
    l.mLeft = 100;
    l.mTop = 50;
    l.mRight = 100 + columns * 100 + (columns - 1) * 20;
    l.mBottom = 50 + rows * 140 + (rows - 1) * 20;
    l.mRows = rows;
    l.mColumns = columns;
    l.mRotateTime = 0.2f;
    l.mPauseTime = 1.0f;
    return l;
}

std::map<int, int> FaceCounts(const TCardsBoard& board) {
    std::map<int, int> counts;
    for (const TCardsBoard::TCard& c : board.Cards())
        ++counts[c.mFace];
    return counts;
}

// One frame of the board as the task plays it: the rules, then the turns (done while drawing).
bool Step(TCardsBoard& board, TFrameInput& input) {
    const bool running = board.Update(input);
    for (TCardsBoard::TCard& card : board.Cards())
        if (!card.mRemoved)
            board.AdvanceTurn(card, input.mDt);
    return running;
}

class MinigameCards : public ::testing::Test {
protected:
    // Runs frames of dt seconds for 'seconds'; false if the game ended meanwhile.
    bool Wait(TCardsBoard& board, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            f.Next();
            if (!Step(board, f.Frame(0.05f)))
                return false;
        }
        return true;
    }
    bool ClickCard(TCardsBoard& board, int card) {
        const TCardsBoard::TCard& c = board.Cards()[static_cast<size_t>(card)];
        f.Next();
        f.Click(board.CellLeft(c) + 10, board.CellTop(c) + 10);
        return Step(board, f.Frame(0.05f));
    }
    // Turns two cards of different faces, the second just clicked; returns them.
    std::pair<int, int> TurnTwoDifferent(TCardsBoard& board) {
        const auto [a, b] = Pair(board, false);
        ClickCard(board, a);
        Wait(board, 0.5f);
        ClickCard(board, b);
        return {a, b};
    }
    // Two cards of the same face, or of different faces.
    std::pair<int, int> Pair(const TCardsBoard& board, bool same, int skip = -1) const {
        const auto& cards = board.Cards();
        for (size_t a = 0; a < cards.size(); ++a)
            for (size_t b = a + 1; b < cards.size(); ++b)
                if (!cards[a].mRemoved && !cards[b].mRemoved && (cards[a].mFace == cards[b].mFace) == same &&
                    static_cast<int>(a) != skip && static_cast<int>(b) != skip)
                    return {static_cast<int>(a), static_cast<int>(b)};
        return {-1, -1};
    }
    TMinigameFixture f;
};

TEST_F(MinigameCards, EveryDealOfTheFaultyLevelKeepsEachCardWithItsPartner) {
    // Faces of five and two pairs on a board of six pairs: the second face loses one pair.
    for (unsigned seed = 1; seed <= 500; ++seed) {
        std::srand(seed);
        const TCardsBoard board(Layout(), {5, 2}, 100, 140);
        const std::map<int, int> counts = FaceCounts(board);
        ASSERT_EQ(board.Cards().size(), 12u) << seed;
        EXPECT_EQ(counts.at(1), 10) << seed;
        EXPECT_EQ(counts.at(2), 2) << seed;
        EXPECT_EQ(board.PairsLeft(), 6) << seed;
    }
}

TEST_F(MinigameCards, DealTakesWholeFacesInFileOrderUntilTheBoardIsFull) {
    EXPECT_EQ(TCardsBoard::DealFaces({1, 1, 1, 1, 1, 1, 1, 1}, 12),
              (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    EXPECT_EQ(TCardsBoard::DealFaces({2, 0, 3}, 8), (std::vector<int>{1, 1, 1, 1, 3, 3, 3, 3}));
    EXPECT_EQ(TCardsBoard::DealFaces({1}, 0), std::vector<int>());
}

TEST_F(MinigameCards, CardsLieRowByRowAndACellCoversItsLastPixel) {
    std::srand(3);
    const TCardsBoard board(Layout(), {6}, 100, 140);
    EXPECT_EQ(board.SpacingX(), 20);
    EXPECT_EQ(board.SpacingY(), 20);
    for (size_t k = 0; k < board.Cards().size(); ++k) {
        const TCardsBoard::TCard& c = board.Cards()[k];
        EXPECT_EQ(c.mColumn, static_cast<int>(k) % 4);
        EXPECT_EQ(c.mRow, static_cast<int>(k) / 4);
        EXPECT_EQ(board.CardAt(board.CellLeft(c) + 100, board.CellTop(c) + 140), static_cast<int>(k));
    }
    EXPECT_EQ(board.CardAt(100 + 110, 60), -1); // the gap between the first two cards
    EXPECT_EQ(board.CardAt(99, 60), -1);
}

TEST_F(MinigameCards, OneRowOrOneColumnHasNoSpacingToShare) {
    const TCardsBoard row(Layout(1, 4), {2}, 100, 140);
    EXPECT_EQ(row.SpacingY(), 0);
    EXPECT_EQ(row.SpacingX(), 20);
    const TCardsBoard column(Layout(4, 1), {2}, 100, 140);
    EXPECT_EQ(column.SpacingX(), 0);
}

TEST_F(MinigameCards, TwoDifferentCardsTurnBackAndTwoEqualOnesAreRemoved) {
    std::srand(11);
    TCardsBoard board(Layout(), {1, 1, 1, 1, 1, 1}, 100, 140);
    const auto [a, b] = Pair(board, false);
    ClickCard(board, a);
    EXPECT_EQ(board.FirstSelection(), a);
    Wait(board, 0.5f);
    EXPECT_TRUE(board.Cards()[static_cast<size_t>(a)].mFaceUp);
    ClickCard(board, b);
    EXPECT_TRUE(board.Busy());
    Wait(board, 0.5f); // b has turned and the pause runs
    EXPECT_TRUE(board.Cards()[static_cast<size_t>(b)].mFaceUp);
    EXPECT_GT(board.Pause().mValue, 0.0f);
    EXPECT_FALSE(board.Busy());
    Wait(board, 2.0f); // the pause is over and both have turned back
    for (int k : {a, b}) {
        EXPECT_FALSE(board.Cards()[static_cast<size_t>(k)].mFaceUp);
        EXPECT_FALSE(board.Cards()[static_cast<size_t>(k)].mRemoved);
    }
    EXPECT_EQ(board.PairsLeft(), 6);

    const auto [c, d] = Pair(board, true);
    ClickCard(board, c);
    Wait(board, 0.5f);
    ClickCard(board, d);
    Wait(board, 0.5f);
    // Clicks are ignored while an equal pair is on show.
    const auto [e, g] = Pair(board, false, c);
    ClickCard(board, e == d ? g : e);
    EXPECT_EQ(board.SecondSelection(), d);
    Wait(board, 1.0f);
    EXPECT_TRUE(board.Cards()[static_cast<size_t>(c)].mRemoved);
    EXPECT_TRUE(board.Cards()[static_cast<size_t>(d)].mRemoved);
    EXPECT_EQ(board.PairsLeft(), 5);
    EXPECT_FALSE(board.Busy());
    EXPECT_EQ(board.Mismatches(), 1); // the pair that turned back, not the one removed
}

TEST_F(MinigameCards, AMismatchIsCountedOnceAlsoWhenFramesWithoutTimeFollowTheCompare) {
    std::srand(3);
    TCardsBoard board(Layout(), {1, 1, 1, 1, 1, 1}, 100, 140);
    const int b = TurnTwoDifferent(board).second;
    // Up to the frame before the compare: b has turned face up.
    const TTimeRamp& turn = board.Cards()[static_cast<size_t>(b)].mTurn;
    for (int i = 0; i < 40 && !(turn.mValue == 0.0f && turn.mSpeed < 0.0f); ++i) {
        f.Next();
        Step(board, f.Frame(0.05f));
    }
    ASSERT_EQ(board.Pause().mSpeed, 0.0f);
    for (int i = 0; i < 3; ++i) { // an inactive window: the compare runs, the pause stands at its start
        f.Next();
        Step(board, f.Frame(0.0f));
    }
    ASSERT_GT(board.Pause().mSpeed, 0.0f);
    EXPECT_EQ(board.Pause().mValue, 0.0f);
    Wait(board, 2.0f);
    EXPECT_EQ(board.Mismatches(), 1);
}

TEST_F(MinigameCards, AThirdCardDuringThePauseTurnsTheOthersBackAtOnce) {
    std::srand(5);
    TCardsBoard board(Layout(), {1, 1, 1, 1, 1, 1}, 100, 140);
    const auto [a, b] = TurnTwoDifferent(board);
    Wait(board, 0.5f);
    ASSERT_GT(board.Pause().mValue, 0.0f);
    int third = 0;
    while (third == a || third == b)
        ++third;
    ClickCard(board, third);
    EXPECT_EQ(board.Pause().mValue, 0.0f);
    EXPECT_EQ(board.FirstSelection(), third);
    EXPECT_EQ(board.SecondSelection(), -1);
    EXPECT_GT(board.Cards()[static_cast<size_t>(a)].mTurn.mSpeed, 0.0f); // turning back
    // A card already face up ignores a click, and clicking the first selection again keeps it.
    Wait(board, 0.5f);
    ClickCard(board, third);
    EXPECT_EQ(board.FirstSelection(), third);
    EXPECT_FALSE(board.Busy());
}

TEST_F(MinigameCards, GameEndsTwoSecondsAfterTheLastPair) {
    std::srand(9);
    TCardsBoard board(Layout(1, 2), {1}, 100, 140);
    ClickCard(board, 0);
    Wait(board, 0.5f);
    ClickCard(board, 1);
    float t = 0.0f;
    while (board.PairsLeft() > 0 && t < 5.0f) {
        f.Next();
        ASSERT_TRUE(Step(board, f.Frame(0.05f)));
        t += 0.05f;
    }
    ASSERT_EQ(board.PairsLeft(), 0);
    // The empty board stays for two seconds, then the game reports its end.
    EXPECT_TRUE(Wait(board, 1.9f));
    EXPECT_FALSE(Wait(board, 0.3f));
}

// The demo levels through the task: pictures, options and a whole game played by clicks.
TEST(MinigameCardsTask, DemoLevelsArePlayedToTheirEndByClickingPairs) {
    for (const char* level : {"stage05_parlour", "stage05_tarot"}) {
        TMinigameFixture f;
        TiXmlDocument doc;
        xml::LoadFile((std::string("levels/stages/") + level + ".rata2lev").c_str(), RD_GAME_ROOT, doc);
        std::srand(21);
        TCardsTask task(*doc.RootElement(), level, f.Services());
        TCardsBoard& board = task.Board();
        EXPECT_TRUE(task.HasOwnView());
        const std::map<int, int> counts = FaceCounts(board);
        for (const auto& [face, n] : counts)
            EXPECT_EQ(n % 2, 0) << level << " face " << face;
        int frames = 0;
        bool running = true;
        while (running && frames < 5000) {
            // Click the first card left on the board, then its partner.
            int first = -1, partner = -1;
            const auto& cards = board.Cards();
            for (size_t k = 0; k < cards.size() && partner < 0; ++k)
                if (!cards[k].mRemoved) {
                    if (first < 0)
                        first = static_cast<int>(k);
                    else if (cards[k].mFace == cards[static_cast<size_t>(first)].mFace)
                        partner = static_cast<int>(k);
                }
            f.Next();
            const int target = board.FirstSelection() == first ? partner : first;
            if (target >= 0 && !board.Busy()) {
                const TCardsBoard::TCard& c = cards[static_cast<size_t>(target)];
                f.Click(board.CellLeft(c) + 5, board.CellTop(c) + 5);
            }
            TFrameInput& input = f.Frame(0.05f);
            running = task.UpdateOwn(input);
            task.Draw(input, true);
            ++frames;
        }
        EXPECT_FALSE(running) << level;
        EXPECT_EQ(board.PairsLeft(), 0) << level;
    }
}

} // namespace
