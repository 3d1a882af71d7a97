// Scales: which peg a plummet may go to, clicks that select, switch and move, the integer balance,
// the win 1.5 seconds after balance, and the demo puzzles solved by moves a search computes.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "game/minigames/scales/scales_board.h"
#include "game/minigames/scales/scales_level.h"
#include "game/minigames/scales/scales_task.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/minigames/scales_solver.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace minigame_test;
using testing_support::ErrorOf;

namespace {

// Types a (mass 1), b (mass 2) ... each with a picture of the given size.
TPlummetType Type(const char* name, int mass, int width, int height) {
    TPlummetType t;
    t.mName = name;
    t.mMass = mass;
    t.mWidth = width;
    t.mHeight = height;
    return t;
}

TScalesBar Bar(int height, std::initializer_list<int> pegs) {
    TScalesBar bar;
    bar.mHeight = height;
    for (int p : pegs)
        bar.mJoins[static_cast<size_t>(p)] = true;
    return bar;
}

class ScalesBoard : public ::testing::Test {
protected:
    bool Step(TScalesBoard& board, float dt = 0.05f) { return board.Update(f.Frame(dt)); }
    bool Click(TScalesBoard& board, int x, int y) {
        f.Next();
        f.Click(x, y);
        return Step(board);
    }
    bool Wait(TScalesBoard& board, float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            f.Next();
            if (!Step(board))
                return false;
        }
        return true;
    }
    // The middle of the top plummet of a peg.
    static std::pair<int, int> Top(const TScalesBoard& board, int peg) {
        const auto& p = board.Pegs()[static_cast<size_t>(peg)].mStack.back();
        return {static_cast<int>(p.mX) + p.mWidth / 2, static_cast<int>(p.mY) + p.mHeight / 2};
    }
    static int Column(int peg) { return TScalesBoard::ColumnX(peg) + 40; }
    TMinigameFixture f;
};

TEST_F(ScalesBoard, APlummetGoesOnlyWhereItClearsTheTargetsBar) {
    // A plummet 30 wide on L1; R1 holds a stack 'below' high. The move needs
    // 538 - bar height < (450 - below) - 30, that is a bar higher than 88 + below + 30.
    struct Case {
        int barHeight;
        int below; // height of the target's stack
        bool allowed;
    } cases[] = {
        {118, 0, false}, {119, 0, true}, {158, 40, false}, {159, 40, true}, {300, 40, true}, {100, 0, false},
    };
    for (const Case& c : cases) {
        TScalesLevel level;
        level.mTypes = {Type("small", 1, 30, 40), Type("block", 5, 60, c.below > 0 ? c.below : 1)};
        level.mBars = {Bar(c.barHeight, {0, 3})};
        level.mStacks[0] = {0};
        if (c.below > 0)
            level.mStacks[3] = {1};
        TScalesBoard board(level);
        EXPECT_EQ(board.MoveAllowed(0, 3), c.allowed) << c.barHeight << " over " << c.below;
        EXPECT_EQ(board.TargetPeg(0, Column(3)), c.allowed ? 3 : -1);
        // A plummet never goes back onto its own peg.
        EXPECT_FALSE(board.MoveAllowed(0, 0));
    }
}

TEST_F(ScalesBoard, PegsWithoutACommonBarNeverExchange) {
    TScalesLevel level;
    level.mTypes = {Type("small", 1, 30, 30)};
    // L1 and R1 each have a bar, but no bar names both.
    level.mBars = {Bar(300, {0, 1}), Bar(300, {3, 4})};
    level.mStacks[0] = {0};
    level.mStacks[3] = {0, 0};
    TScalesBoard board(level);
    EXPECT_FALSE(board.MoveAllowed(0, 3));
    EXPECT_TRUE(board.MoveAllowed(0, 1));
    EXPECT_FALSE(board.MoveAllowed(3, 0));
    EXPECT_TRUE(board.MoveAllowed(3, 4));
    // A peg no bar names takes nothing.
    EXPECT_FALSE(board.MoveAllowed(0, 2));
}

TEST_F(ScalesBoard, ClicksSelectSwitchAndMove) {
    TScalesLevel level;
    level.mTypes = {Type("small", 1, 30, 30), Type("big", 3, 50, 40)};
    level.mBars = {Bar(300, {0, 3}), Bar(300, {1, 4})};
    level.mStacks[0] = {1, 0}; // big under small
    level.mStacks[1] = {1};
    level.mStacks[4] = {0, 0, 0, 0};
    TScalesBoard board(level);
    f.Next();
    Step(board, 0.0f);
    f.mUi.TakeSounds();

    // The big plummet under the small one is not on top: nothing is selected.
    const auto& l1 = board.Pegs()[0].mStack;
    Click(board, Column(0), static_cast<int>(l1[0].mY) + 20);
    EXPECT_EQ(board.Selected(), -1);
    EXPECT_TRUE(f.mUi.TakeSounds().empty());

    // Select the small one; a click on L2's top plummet, where it cannot go, switches to that one.
    Click(board, Top(board, 0).first, Top(board, 0).second);
    EXPECT_EQ(board.Selected(), 0);
    EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_SCALES_PLUMMET_SELECT});
    Click(board, Top(board, 1).first, Top(board, 1).second);
    EXPECT_EQ(board.Selected(), 1);

    // The big one may not go to R3 (no bar) nor to empty floor; the selection stays.
    Click(board, Column(5), 430);
    Click(board, 500, 430);
    EXPECT_EQ(board.Selected(), 1);
    EXPECT_EQ(board.Pegs()[1].mStack.size(), 1u);
    // A right click puts it back.
    f.Next();
    f.mFrames.mMouse.push_back(TMouseEvent::Button(BTN_RIGHT, true, false, 500, 430));
    Step(board);
    EXPECT_EQ(board.Selected(), -1);

    // Selected again, a click on R2's top plummet moves it there: it can go to that column.
    f.mUi.TakeSounds();
    Click(board, Top(board, 1).first, Top(board, 1).second);
    Click(board, Top(board, 4).first, Top(board, 4).second);
    EXPECT_TRUE(board.Pegs()[1].mStack.empty());
    EXPECT_EQ(board.Pegs()[4].mStack.size(), 5u);
    EXPECT_EQ(board.Selected(), -1);
    EXPECT_EQ(f.mUi.TakeSounds(),
              (std::vector<TGlobalSoundEvent>{GSE_SCALES_PLUMMET_SELECT, GSE_SCALES_PLUMMET_SELECT,
                                              GSE_SCALES_PLUMMET_MOVE}));
    // It lies on top of R2's stack.
    const auto& r2 = board.Pegs()[4];
    EXPECT_FLOAT_EQ(r2.mTop, 450.0f - 4 * 30 - 40);
    EXPECT_FLOAT_EQ(r2.mStack.back().mY, r2.mTop);
    EXPECT_FLOAT_EQ(r2.mStack.back().mX, 760.0f + 40.0f - 25.0f);
    EXPECT_FLOAT_EQ(board.Pegs()[1].mTop, 450.0f);

    // During the half second of the move clicks are ignored.
    Click(board, Top(board, 0).first, Top(board, 0).second);
    EXPECT_EQ(board.Selected(), -1);
    EXPECT_TRUE(Wait(board, 0.5f));
    Click(board, Top(board, 0).first, Top(board, 0).second);
    EXPECT_EQ(board.Selected(), 0);
}

TEST_F(ScalesBoard, TheBalanceCountsWholeSeventyFifthsOfTheTotal) {
    struct Case {
        int left, right, balance;
    } cases[] = {
        {51, 50, 0},                          // 75 < 101
        {51, 49, 1},                          // a difference of 2 in 100: 150 / 100
        {39, 38, 0},                          // 75 < 77
        {38, 39, 0},                          // truncated towards zero
        {38, 37, 1},                          // 75 / 75
        {37, 38, -1}, {10, 0, 75}, {0, 0, 0}, // scales without mass stay level
    };
    for (const Case& c : cases) {
        TScalesLevel level;
        level.mTypes = {Type("l", c.left, 30, 30), Type("r", c.right, 30, 30)};
        level.mStacks[0] = {0};
        level.mStacks[5] = {1};
        const TScalesBoard board(level);
        EXPECT_EQ(board.Balance(), c.balance) << c.left << " : " << c.right;
    }
}

TEST_F(ScalesBoard, ABalancedStartWinsOnTheFirstFrameAndEndsLater) {
    for (bool empty : {false, true}) {
        TScalesLevel level;
        level.mTypes = {Type("a", 2, 30, 30)};
        if (!empty) {
            level.mStacks[1] = {0};
            level.mStacks[4] = {0};
        }
        TScalesBoard board(level);
        f.Next();
        EXPECT_TRUE(Step(board, 0.0f));
        EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_SCALES_WIN});
        EXPECT_TRUE(Wait(board, 1.45f));
        EXPECT_FALSE(Wait(board, 0.1f));
        // The win sounds once.
        EXPECT_TRUE(f.mUi.TakeSounds().empty());
    }
}

TEST_F(ScalesBoard, TheBeamLeansTowardsTheHeavierSideAtItsOwnPace) {
    TScalesLevel level;
    level.mTypes = {Type("a", 3, 30, 30)};
    level.mStacks[0] = {0};
    TScalesBoard board(level);
    EXPECT_EQ(board.Balance(), 75);
    board.AdvanceTilt(1.0f);
    EXPECT_FLOAT_EQ(board.Tilt(), -0.3f);
    board.AdvanceTilt(10.0f);
    EXPECT_FLOAT_EQ(board.Tilt(), -1.0f);
}

// The demo puzzles on the generated pictures: a search finds the fewest moves, the clicks are played
// on the task, and the task ends 1.5 seconds after the last move balances it.
TEST(ScalesDemo, EveryDemoPuzzleIsWonByTheComputedMoves) {
    for (const char* level : {"stage11_counter", "stage11_assay"}) {
        TMinigameFixture f;
        TiXmlDocument doc;
        ASSERT_TRUE(
            doc.LoadFile((std::string(VELTRANE_GAME_DIR "/levels/stages/") + level + ".rata2lev").c_str()))
            << level;
        TScalesTask task(*doc.RootElement(), level, f.Services());
        TScalesBoard& board = task.Board();
        EXPECT_NE(board.Balance(), 0) << level << " must not start balanced";
        std::vector<scales_solver::TMove> moves;
        ASSERT_TRUE(scales_solver::Solve(board, moves)) << level;
        EXPECT_GE(moves.size(), 4u) << level;

        const auto frame = [&](float dt) { return task.UpdateOwn(f.Frame(dt)); };
        f.Next();
        ASSERT_TRUE(frame(0.0f));
        for (const auto& [from, to] : moves) {
            ASSERT_EQ(board.Balance() == 0, false) << level << ": balanced before the last move";
            const auto& top = board.Pegs()[static_cast<size_t>(from)].mStack.back();
            f.Next();
            f.Click(static_cast<int>(top.mX) + top.mWidth / 2, static_cast<int>(top.mY) + top.mHeight / 2);
            ASSERT_TRUE(frame(0.05f));
            ASSERT_EQ(board.Selected(), from) << level;
            // Above the target's stack, in its column.
            f.Next();
            f.Click(TScalesBoard::ColumnX(to) + 40,
                    static_cast<int>(board.Pegs()[static_cast<size_t>(to)].mTop) - 20);
            ASSERT_TRUE(frame(0.05f));
            ASSERT_EQ(board.Selected(), -1)
                << level << ": the move " << from << " to " << to << " was refused";
            for (int k = 0; k < 11; ++k) {
                f.Next();
                frame(0.05f);
            }
        }
        EXPECT_EQ(board.Balance(), 0) << level;
        // The last move balanced the scales 11 frames ago; the task ends once 1.5 s have passed.
        float t = 0.55f;
        bool running = true;
        while (running && t < 3.0f) {
            f.Next();
            running = frame(0.05f);
            t += 0.05f;
        }
        EXPECT_FALSE(running) << level;
        EXPECT_NEAR(t, 1.55f, 0.06f) << level;
        // Restart puts the stacks back.
        task.Restart();
        EXPECT_NE(board.Balance(), 0) << level;
    }
}

TEST(MinigameFiles, DamagedScalesLevelsAreRefusedWithTheirMessages) {
    const std::string types = "<weight_types><weight name='a' w='2' image='1'/></weight_types>";
    const std::string weights =
        "<weights><pos_l1>a</pos_l1><pos_l2/><pos_l3/><pos_r1/><pos_r2/><pos_r3>a a</pos_r3>"
        "</weights>";
    const std::string links = "<links><link height='300' left='1' right='3'/></links>";
    const auto level = [](const std::string& body) { return "<level><options/>" + body + "</level>"; };
    struct Case {
        std::string xml;
        std::string message;
    } cases[] = {
        {level(links + types + weights), "(no error)"},
        {level("<links><link height='300' left='1231' right='3'/></links>" + types + weights),
         "append overflow"},
        {level(links + types +
               "<weights><pos_l1>a b</pos_l1><pos_l2/><pos_l3/><pos_r1/><pos_r2/><pos_r3/></weights>"),
         "Гирьки такого типа не существует!"},
        {level(links + "<weight_types><weight name='a' w='2' image='8'/></weight_types>" + weights),
         "the plummet 'a' names the picture 8; there are pictures 0 to 7"},
        {level(links + "<weight_types><weight name='a' w='-2' image='0'/></weight_types>" + weights),
         "the plummet 'a' weighs -2; masses are 0 to 1000000"},
        {level(links + types + "<weights><pos_l1>a</pos_l1><pos_l2/><pos_l3/><pos_r1/><pos_r2/></weights>"),
         "can't find 'pos_r3' xml element"},
        {level("<links><link left='1' right='3'/></links>" + types + weights),
         "can't find attribute 'height' in element 'link' at line 1 col ..."},
        {level("<links><link height='x' left='1' right='3'/></links>" + types + weights),
         "can't convert 'x' to integer"},
        {level(types + weights), "can't find 'links' xml element"},
        // Counts and heights within bounds: every plummet is drawn and weighed each frame.
        {level(links + "<weight_types><weight name='a' w='1000000' image='1'/></weight_types>" +
               "<weights><pos_l1>" + Repeated("a ", 2200) +
               "</pos_l1><pos_l2/><pos_l3/><pos_r1/><pos_r2/><pos_r3/></weights>"),
         "more than 256 plummets"},
        {level(links + "<weight_types><weight name='a' w='1000000' image='1'/></weight_types>" +
               "<weights><pos_l1>" + Repeated("a ", 128) +
               "</pos_l1><pos_l2/><pos_l3/><pos_r1/><pos_r2/><pos_r3>" + Repeated("a ", 128) +
               "</pos_r3></weights>"),
         "(no error)"},
        {level("<links>" + Repeated("<link height='300' left='1' right='3'/>", 33) + "</links>" + types +
               weights),
         "more than 32 bars"},
        {level("<links><link height='2000000000' left='1' right='3'/></links>" + types + weights),
         "height 2000000000 must be -10000 to 10000"},
        {level(links + "<weight_types>" + Repeated("<weight name='a' w='2' image='1'/>", 65) +
               "</weight_types>" + weights),
         "more than 64 plummet types"},
    };
    for (const Case& c : cases) {
        TMinigameFixture f;
        auto doc = f.Parse(c.xml);
        const std::string error =
            ErrorOf([&] { TScalesTask task(*doc->RootElement(), "scales", f.Services()); });
        if (c.message.size() > 3 && c.message.compare(c.message.size() - 3, 3, "...") == 0)
            EXPECT_EQ(error.substr(0, c.message.size() - 3), c.message.substr(0, c.message.size() - 3))
                << c.xml;
        else
            EXPECT_EQ(error, c.message) << c.xml;
    }
}

} // namespace
