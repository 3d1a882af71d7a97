// The mosaic: how many pieces are disturbed, the cut into squares, swaps by drag and by two clicks,
// queued quarter turns, and the end after the glow on the next press; the demo levels played
// through the task's mouse handling.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/minigames/mosaic/mosaic_task.h"
#include "game/minigames/mosaic/moving_board.h"
#include "game/minigames/mosaic/turning_board.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace minigame_test;
using testing_support::ErrorOf;

namespace {

// A board of rows x columns squares of 'size' pixels centred on an 800 x 600 background at (20, 30).
TMosaicOptions Options(int rows, int columns, int size, float difficulty, bool movable) {
    // Only the fields the geometry and the boards read are set. The cropped picture is exactly
    // columns x rows squares of 'size', so the pieces come out square for any rows and columns.
    TMosaicOptions o;
    o.mMovable = movable;
    o.mBackX = 20;
    o.mBackY = 30;
    o.mRows = rows;
    o.mColumns = columns;
    // Quarter turns take 0.25 s here, so a 0.3 s wait covers one of them and 0.8 s covers two in a
    // row.
    o.mRotateTime = 0.25f;
    o.mDifficulty = difficulty;
    o.mBackground.mSprite.mWidth = 800;
    o.mBackground.mSprite.mHeight = 600;
    o.mCrop.mSprite.mWidth = columns * size;
    // The crop is centred on the background. With 4 rows of 100 the crop is 400 high, so the
    // board's top is 30 + (600 - 400) / 2 = 130.
    o.mCrop.mSprite.mHeight = rows * size;
    return o;
}

// Seeds std::rand before building, so two boards built from the same options and seed start in the
// same disturbed state. SetOptions must come before Build.
template <typename TBoard> std::unique_ptr<TBoard> Built(const TMosaicOptions& options, unsigned seed) {
    std::srand(seed);
    auto board = std::make_unique<TBoard>();
    board->SetOptions(options);
    board->Build();
    return board;
}

class Mosaic : public ::testing::Test {
protected:
    // One frame as the task plays it: the buttons of the frame, the board's update, then its drawing
    // (which moves the animations on).
    bool Frame(TMosaicBoard& board, float dt = 0.05f) {
        // The fixture's input for this frame, with the cursor where the last MoveTo, Click or
        // Press left it.
        TFrameInput& input = f.Frame(dt);
        const int x = input.mCursorX, y = input.mCursorY;
        // For each button a press is passed on before a release. A press and a release queued in
        // the same frame therefore give MouseDown then MouseUp, which is how Click makes a whole
        // click in one frame.
        for (TMouseButton b : {BTN_LEFT, BTN_RIGHT}) {
            if (input.ButtonChanged(b, true))
                board.MouseDown(x, y, b == BTN_LEFT);
            if (input.ButtonChanged(b, false))
                board.MouseUp(x, y, b == BTN_LEFT);
        }
        // The tests see this turn false only on a press or key after the glow of a solved picture.
        const bool running = board.Update(input);
        board.Draw(input, true);
        // Mouse events queued after this go to the following frame.
        f.Next();
        return running;
    }
    // Plays 0.05 s frames until the time is covered. It stops early and returns false on the frame
    // that ends the game.
    bool Wait(TMosaicBoard& board, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            if (!Frame(board))
                return false;
        return true;
    }
    // Moves the cursor, then queues a press and a release of the button at that point, both in one
    // frame.
    void Click(TMosaicBoard& board, int x, int y, TMouseButton button = BTN_LEFT) {
        f.MoveTo(x, y);
        f.mFrames.mMouse.push_back(TMouseEvent::Button(button, true, false, x, y));
        f.mFrames.mMouse.push_back(TMouseEvent::Button(button, false, false, x, y));
        Frame(board);
    }
    // Presses on one point, moves over a few frames and releases on another.
    void Drag(TMosaicBoard& board, int x0, int y0, int x1, int y1) {
        // Worked path from (0, 0) to (100, 40): the cursor visits (25, 10), (50, 20) and (75, 30),
        // one frame each, before the release frame at (100, 40).
        f.Press(x0, y0);
        Frame(board);
        for (int k = 1; k <= 3; ++k) {
            f.MoveTo(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4);
            Frame(board);
        }
        f.MoveTo(x1, y1);
        f.mFrames.Release(x1, y1);
        Frame(board);
    }
    TMinigameFixture f;
};

// Worked cases: 50 % of 16 is exactly 8 and gives 7, 100 % of 9 gives 8, and 60 % of 20 = 12 gives
// 11. By contrast, 25 % of 17 = 4.25 gives 4 and 33 % of 3 = 0.99 gives 0. A zero difficulty
// disturbs nothing.
TEST(MosaicRules, DisturbedPiecesFallOneShortOnWholeProducts) {
    const struct {
        float difficulty;
        int pieces;
        int disturbed;
    } cases[] = {{50, 16, 7}, {100, 9, 8}, {100, 16, 15}, {60, 20, 11}, {0, 16, 0}, {33, 3, 0}, {25, 17, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(mosaic::DisturbedCount(c.difficulty, c.pieces), c.disturbed)
            << c.difficulty << " " << c.pieces;
}

// 4 x 6 squares of 100 make 24 pieces. Piece 7 sits in row 1, column 1 of six columns, one square
// right of and below the board's corner.
TEST(MosaicRules, ThePictureMustCutIntoSquares) {
    TMosaicOptions o = Options(4, 6, 100, 0, true);
    const TMosaicGeometry g = TMosaicGeometry::Compute(o);
    EXPECT_EQ(g.mPieceSize, 100);
    EXPECT_EQ(g.mPieces, 24);
    EXPECT_EQ(g.mLeft, 20 + 100); // (800 - 600) / 2 from the background's corner
    EXPECT_EQ(g.mTop, 30 + 100);
    EXPECT_EQ(g.HomeX(7), g.mLeft + 100);
    EXPECT_EQ(g.HomeY(7), g.mTop + 100);

    const struct {
        int rows, columns;
        const char* message;
    } refused[] = {
        {3, 6, "Incorrect rows count 3 for current imade height 400"},
        {4, 4, "Squares width 150 is not equal with it height 100"},
        {4, 7, "Incorrect columns count 7 for current imade width 600"},
        {0, 6, "RowsSize 0 and ColSize 6 must be at least 1"},
        {4, -1, "RowsSize 4 and ColSize -1 must be at least 1"},
    };
    // Only rows and columns change, while the crop stays 600 x 400. So 3 rows do not divide 400, 4
    // columns give pieces 150 wide against 100 high, 7 columns do not divide 600, and counts below
    // 1 are refused.
    for (const auto& c : refused) {
        o.mRows = c.rows;
        o.mColumns = c.columns;
        EXPECT_EQ(ErrorOf([&] { TMosaicGeometry::Compute(o); }), c.message) << c.rows << " x " << c.columns;
    }
}

// Over 20 seeds, the turning board turns exactly DisturbedCount pieces: 8 of 9, and 7 of 16. The
// moving board instead leaves an even number out of place: 8 of 9, and 6 of 16 against a count of
// 7.
TEST(MosaicRules, DifficultyDisturbsPairsOfPlacesOrSinglePieces) {
    const struct {
        int rows, columns;
        float difficulty;
        int moved, turned;
    } cases[] = {{3, 3, 100, 8, 8}, {4, 4, 50, 6, 7}, {4, 4, 0, 0, 0}};
    for (unsigned seed = 1; seed <= 20; ++seed)
        for (const auto& c : cases) {
            const auto moving =
                Built<TMovingMosaicBoard>(Options(c.rows, c.columns, 50, c.difficulty, true), seed);
            int moved = 0;
            for (const auto& p : moving->Pieces())
                moved += p.InPlace() ? 0 : 1;
            EXPECT_EQ(moved, c.moved) << seed;
            const auto turning =
                Built<TTurningMosaicBoard>(Options(c.rows, c.columns, 50, c.difficulty, false), seed);
            int turned = 0;
            for (const auto& p : turning->Pieces()) {
                turned += p.Upright() ? 0 : 1;
                // A quarter turn is 0.5, so a dealt piece can only stand at 0, 0.5, 1 or 1.5.
                EXPECT_TRUE(p.mTurn == 0.0f || p.mTurn == 0.5f || p.mTurn == 1.0f || p.mTurn == 1.5f);
            }
            EXPECT_EQ(turned, c.turned) << seed;
        }
}

// Both boards come from seed 5, so they start alike. One is played by a drag, the other by two
// clicks. Afterwards every piece must stand at the same place on both boards and be back at rest
// depth.
TEST_F(Mosaic, ADragAndTwoClicksSwapTheSamePieces) {
    const TMosaicOptions o = Options(3, 4, 100, 100, true);
    const auto ownedDragged = Built<TMovingMosaicBoard>(o, 5);
    const auto ownedClicked = Built<TMovingMosaicBoard>(o, 5);
    auto& dragged = *ownedDragged;
    auto& clicked = *ownedClicked;
    const TMosaicGeometry& g = dragged.Geometry();
    // Piece a stands where piece b belongs: swap a with whatever stands on a's home.
    int a = 0;
    // Finds the first piece out of place; difficulty 100 leaves some.
    while (dragged.Pieces()[static_cast<size_t>(a)].InPlace())
        ++a;
    const int ax = dragged.Pieces()[static_cast<size_t>(a)].mX,
              ay = dragged.Pieces()[static_cast<size_t>(a)].mY;
    // The centre of a's home square (pieces are 100 px). The swap takes whatever piece now stands
    // there.
    const int bx = g.HomeX(a) + 50, by = g.HomeY(a) + 50;
    Drag(dragged, ax + 30, ay + 40, bx, by);
    Click(clicked, ax + 60, ay + 60);
    EXPECT_EQ(clicked.Selected(), a);
    Click(clicked, bx, by);
    EXPECT_EQ(clicked.Selected(), -1);
    // Both swaps animate; 0.7 s lets the pieces arrive before their places are compared.
    Wait(dragged, 0.7f);
    Wait(clicked, 0.7f);
    EXPECT_TRUE(dragged.Pieces()[static_cast<size_t>(a)].InPlace());
    for (size_t k = 0; k < dragged.Pieces().size(); ++k) {
        EXPECT_EQ(dragged.Pieces()[k].mX, clicked.Pieces()[k].mX) << k;
        EXPECT_EQ(dragged.Pieces()[k].mY, clicked.Pieces()[k].mY) << k;
        EXPECT_EQ(dragged.Pieces()[k].mDepth, TMovingMosaicBoard::kRestDepth) << k;
    }
}

// Dropping outside the board takes the dragged piece back with no swap and no selection. A drag
// released still over its own piece selects it, like a click.
TEST_F(Mosaic, ADropOutsideTakesBackAndADropOnItselfSelects) {
    const auto owned = Built<TMovingMosaicBoard>(Options(3, 4, 100, 100, true), 6);
    auto& board = *owned;
    const auto before = board.Pieces();
    const TMosaicGeometry& g = board.Geometry();
    // The centre of home square 5; PieceAt gives whichever piece stands there now.
    const int x = g.HomeX(5) + 50, y = g.HomeY(5) + 50;
    const int piece = board.PieceAt(x, y);
    ASSERT_GE(piece, 0);
    f.Press(x, y);
    Frame(board);
    f.MoveTo(x + 37, y + 11);
    Frame(board);
    EXPECT_EQ(board.Dragged(), piece);
    EXPECT_EQ(board.Pieces()[static_cast<size_t>(piece)].mDragX, 37); // the piece follows the cursor
    EXPECT_EQ(board.Pieces()[static_cast<size_t>(piece)].mDragY, 11);
    // Released 20 px left of the board, over no piece.
    f.MoveTo(g.mLeft - 20, y);
    f.mFrames.Release(g.mLeft - 20, y);
    Frame(board);
    Wait(board, 0.7f);
    EXPECT_EQ(board.Dragged(), -1);
    EXPECT_EQ(board.Selected(), -1);
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(board.Pieces()[k].mX, before[k].mX);
    // The drag offset returns to 0 once the piece is taken back.
    EXPECT_EQ(board.Pieces()[static_cast<size_t>(piece)].mDragX, 0);

    Drag(board, x, y, x + 20, y - 20); // still over itself
    EXPECT_EQ(board.Selected(), piece);
    Click(board, x, y);
    EXPECT_EQ(board.Selected(), -1);
}

// Seed 9 with 60 % of 20 pieces disturbs the board so that bringing each misplaced piece home in
// index order takes five swaps. Two clicks and a drag alternate as the way of swapping.
TEST_F(Mosaic, AMovingBoardSolvedByComputedSwapsEndsOnAPressAfterTheGlow) {
    const auto owned = Built<TMovingMosaicBoard>(Options(4, 5, 100, 60, true), 9);
    auto& board = *owned;
    const TMosaicGeometry& g = board.Geometry();
    int swaps = 0;
    for (int k = 0; k < g.mPieces; ++k) {
        const auto& p = board.Pieces()[static_cast<size_t>(k)];
        if (p.InPlace())
            continue;
        // Bring piece k home: click it, then whatever stands on its home (or drag, every other time).
        if (swaps++ % 2 == 0) {
            // Offsets of 10 and 90 stay inside the 100 px squares, so any point of a piece serves
            // for a click.
            Click(board, p.mX + 10, p.mY + 10);
            Click(board, g.HomeX(k) + 90, g.HomeY(k) + 90);
        } else {
            Drag(board, p.mX + 50, p.mY + 50, g.HomeX(k) + 50, g.HomeY(k) + 50);
        }
        EXPECT_FALSE(board.Solved()); // the last swap counts only once its pieces have arrived
        Wait(board, 0.6f);
    }
    EXPECT_EQ(swaps, 5);
    EXPECT_TRUE(board.Solved());
    // The completion sound comes once, when the last swap's pieces arrive.
    std::vector<TGlobalSoundEvent> sounds = f.mUi.TakeSounds();
    EXPECT_EQ(sounds, std::vector<TGlobalSoundEvent>{GSE_MOSAIC_COMPLETE});
    // The picture is whole: clicks do nothing, and the game waits for the glow before a press ends it.
    const auto whole = board.Pieces();
    // Clicks on a whole picture move nothing; piece 0's place is checked after three more seconds.
    Click(board, g.HomeX(0) + 5, g.HomeY(0) + 5);
    Click(board, g.HomeX(1) + 5, g.HomeY(1) + 5);
    EXPECT_TRUE(Wait(board, 3.0f));
    EXPECT_EQ(board.Pieces()[0].mX, whole[0].mX);
    // A key during the glow keeps the game running. The same key after the glow ends it.
    f.Next().Key(57);
    EXPECT_TRUE(Frame(board)) << "a key during the glow";
    // After another second the glow has reached its end, and no new sound was played.
    Wait(board, 1.0f);
    EXPECT_TRUE(board.Glow().IsAtEnd());
    EXPECT_TRUE(f.mUi.TakeSounds().empty());
    EXPECT_TRUE(Frame(board)) << "no press, no end";
    f.Next().Key(57);
    EXPECT_FALSE(Frame(board));
}

// Difficulty 0 leaves the 2 x 2 board whole, so piece 3's turns are the only change. Each quarter
// turn adds 0.5 to mTurn, and 2 is upright again.
TEST_F(Mosaic, QuarterTurnsQueueAndWrapRoundToUpright) {
    const auto owned = Built<TTurningMosaicBoard>(Options(2, 2, 100, 0, false), 1);
    auto& board = *owned;
    ASSERT_TRUE(board.IsWhole());
    const TMosaicGeometry& g = board.Geometry();
    const int x = g.HomeX(3) + 40, y = g.HomeY(3) + 40;
    for (int k = 0; k < 3; ++k) // three quick clicks: one turn starts, two wait
        Click(board, x, y);
    const auto& p = board.Pieces()[3];
    // The first click starts a turn at once, so two of the three clicks wait in the queue. The
    // left button's turn has mDirection 1.
    EXPECT_EQ(p.mQueue.size(), 2u);
    EXPECT_EQ(p.mDirection, 1);
    Wait(board, 0.3f); // one quarter turn
    // 0.3 s covers one 0.25 s quarter turn, after which the next turn is taken from the queue.
    EXPECT_EQ(p.mTurn, 0.5f);
    EXPECT_EQ(p.mQueue.size(), 1u);
    Wait(board, 0.6f);
    EXPECT_EQ(p.mTurn, 1.5f);
    EXPECT_TRUE(p.mQueue.empty());
    EXPECT_FALSE(board.Solved());
    // A press with one button and a release with the other turns nothing.
    f.mFrames.mMouse.push_back(TMouseEvent::Button(BTN_LEFT, true, false, x, y));
    Frame(board);
    f.mFrames.mMouse.push_back(TMouseEvent::Button(BTN_RIGHT, false, false, x, y));
    Frame(board);
    f.mFrames.mMouse.push_back(TMouseEvent::Button(BTN_LEFT, false, false, g.HomeX(0) + 5, g.HomeY(0) + 5));
    f.MoveTo(g.HomeX(0) + 5, g.HomeY(0) + 5);
    Frame(board);
    // A zero ramp speed shows piece 3 is not turning.
    EXPECT_EQ(p.mRamp.mSpeed, 0.0f);
    EXPECT_TRUE(board.Pieces()[0].mQueue.empty());
    // One more clockwise: 1.5 becomes 2, upright again, and the picture is whole.
    Click(board, x, y);
    EXPECT_FALSE(board.Solved());
    Wait(board, 0.3f);
    EXPECT_EQ(p.mTurn, 2.0f);
    EXPECT_TRUE(board.Solved());
    // From 2 the next clockwise turn starts over at 0 (input is ignored now, so ask directly).
    board.RequestTurn(3, true);
    EXPECT_EQ(p.mTurn, 0.0f);
}

// Seed 12 with 60 % of 16 pieces turns 9 of them, since 9.6 is not a whole number. Each piece is
// set upright with the fewest clicks, and 0.8 s lets two queued quarter turns of 0.25 s finish.
TEST_F(Mosaic, ATurningBoardSolvedByComputedTurnsEndsOnAPressAfterTheGlow) {
    const auto owned = Built<TTurningMosaicBoard>(Options(4, 4, 120, 60, false), 12);
    auto& board = *owned;
    const TMosaicGeometry& g = board.Geometry();
    int turned = 0;
    for (int k = 0; k < g.mPieces; ++k) {
        const float r = board.Pieces()[static_cast<size_t>(k)].mTurn;
        const int x = g.HomeX(k) + 60, y = g.HomeY(k) + 60;
        // A quarter clockwise too far goes back with the right button; a half turn is two left clicks.
        if (r == 0.5f)
            Click(board, x, y, BTN_RIGHT);
        else if (r == 1.0f)
            Click(board, x, y), Click(board, x, y);
        else if (r == 1.5f)
            Click(board, x, y);
        turned += r == 0.0f ? 0 : 1;
    }
    EXPECT_EQ(turned, 9);
    EXPECT_FALSE(board.Solved());
    Wait(board, 0.8f);
    EXPECT_TRUE(board.Solved());
    for (const auto& p : board.Pieces())
        EXPECT_TRUE(p.Upright());
    // After four more seconds the game still runs until a press. Then any button anywhere ends it,
    // here a right press at (0, 0).
    EXPECT_TRUE(Wait(board, 4.0f));
    f.mFrames.mMouse.push_back(TMouseEvent::Button(BTN_RIGHT, true, false, 0, 0));
    EXPECT_FALSE(Frame(board));
}

// Difficulty 0 builds a whole picture, which counts as solved on the first frame, and a key then
// does not end the game. After about four seconds of running, one click ends it.
TEST_F(Mosaic, AWholePictureGlowsAtOnceAndEndsOnTheFirstPressAfterFourSeconds) {
    const auto owned = Built<TMovingMosaicBoard>(Options(3, 3, 100, 0, true), 2);
    auto& board = *owned;
    f.Next().Key(28);
    EXPECT_TRUE(Frame(board));
    EXPECT_TRUE(board.Solved());
    EXPECT_TRUE(Wait(board, 3.9f));
    f.Click(500, 500);
    EXPECT_FALSE(Frame(board));
}

// The demo levels through the task: the left button swaps on the moving board, both buttons turn on
// the turning board, and the right button means nothing to the moving one.
TEST_F(Mosaic, DemoLevelsPlayThroughTheTask) {
    // Each demo level is loaded from the game folder and built with seed 21, so its disturbance is
    // the same on every run.
    for (const char* level : {"stage08_painting", "stage08_chart"}) {
        TiXmlDocument doc;
        ASSERT_TRUE(
            doc.LoadFile((std::string(VELTRANE_GAME_DIR "/levels/stages/") + level + ".rata2lev").c_str()))
            << level;
        std::srand(21);
        TMosaicTask task(*doc.RootElement(), level, f.Services());
        const TMosaicGeometry& g = task.Board().Geometry();
        // The board must start no further left than the background and end by x = 864.
        EXPECT_GE(g.mLeft, task.Options().mBackX);
        EXPECT_LE(g.mLeft + g.mWidth, 864) << "left of the minigame panel";
        // Update and Draw each take the fixture's current frame input before Next moves on to the
        // following frame.
        auto play = [&](int x, int y, TMouseButton button) {
            f.MoveTo(x, y);
            f.mFrames.mMouse.push_back(TMouseEvent::Button(button, true, false, x, y));
            f.mFrames.mMouse.push_back(TMouseEvent::Button(button, false, false, x, y));
            const bool running = task.Update(f.Frame(0.05f));
            task.Draw(f.Frame(0.05f), true);
            f.Next();
            return running;
        };
        auto wait = [&](float seconds) {
            bool running = true;
            for (float t = 0.0f; t < seconds; t += 0.05f) {
                running = task.Update(f.Frame(0.05f));
                task.Draw(f.Frame(0.05f), true);
                f.Next();
            }
            return running;
        };
        // The options say which board the task built, so the cast matches it.
        if (task.Options().mMovable) {
            auto& board = dynamic_cast<TMovingMosaicBoard&>(task.Board());
            // A right click on the moving board selects nothing.
            play(g.HomeX(0) + 5, g.HomeY(0) + 5, BTN_RIGHT);
            EXPECT_EQ(board.Selected(), -1);
            for (int k = 0; k < g.mPieces; ++k) {
                const auto& p = board.Pieces()[static_cast<size_t>(k)];
                if (p.InPlace())
                    continue;
                play(p.mX + 5, p.mY + 5, BTN_LEFT);
                play(g.HomeX(k) + 5, g.HomeY(k) + 5, BTN_LEFT);
                wait(0.6f);
            }
        } else {
            auto& board = dynamic_cast<TTurningMosaicBoard&>(task.Board());
            for (int k = 0; k < g.mPieces; ++k) {
                const float r = board.Pieces()[static_cast<size_t>(k)].mTurn;
                // A piece at 0.5 takes one right click back, one at 1.0 takes two left clicks, and
                // one at 1.5 takes one left click on to upright.
                if (r != 0.0f)
                    play(g.HomeX(k) + 5, g.HomeY(k) + 5, r == 0.5f ? BTN_RIGHT : BTN_LEFT);
                if (r == 1.0f)
                    play(g.HomeX(k) + 5, g.HomeY(k) + 5, BTN_LEFT);
            }
            wait(0.8f);
        }
        EXPECT_TRUE(task.Board().Solved()) << level;
        EXPECT_TRUE(wait(4.0f));
        EXPECT_FALSE(play(10, 10, BTN_LEFT)) << level;
        // A restart disturbs the picture again.
        task.Restart();
        EXPECT_FALSE(task.Board().IsWhole());
    }
}

} // namespace
