// Stones: the crossing test, the level's graph, drops refused by the light and the floor, crystals
// claimed once per frame, and the demo puzzles solved by drags a solver computes.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "game/minigames/stones/stones_board.h"
#include "game/minigames/stones/stones_geometry.h"
#include "game/minigames/stones/stones_graph.h"
#include "game/minigames/stones/stones_task.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/minigames/stones_solver.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace minigame_test;
using testing_support::ErrorOf;

namespace {

// Each case gives the link r-s, the link p-q, whether they cross and where; only a crossing inside
// both links counts, so shared ends, an end touching the other link and collinear overlaps all
// give false. In "crossing off centre", r is at y 3 * 500 / 1000 = 1.5 at x 500 and p at 1 + 500 /
// 1000 = 1.5, so they meet at (500, 1.5).
TEST(StonesCrossing, TableOfLinkPairs) {
    struct Case {
        const char* what;
        float r[2], s[2], p[2], q[2];
        bool crosses;
        float x, y; // where, when they cross
    } cases[] = {
        {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, 5, 5},
        {"a shared end", {0, 0}, {10, 10}, {10, 10}, {20, 0}, false, 0, 0},
        {"a shared end, one link going back over the other", {0, 0}, {10, 0}, {10, 0}, {4, 0}, false, 0, 0},
        {"an end touching the middle of the other", {0, 0}, {10, 0}, {5, 0}, {5, 10}, false, 0, 0},
        {"the middle touched by an end from the other side", {5, -7}, {5, 0}, {0, 0}, {10, 0}, false, 0, 0},
        {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, 0, 0},
        {"collinear, one inside the other", {0, 0}, {30, 30}, {10, 10}, {20, 20}, false, 0, 0},
        {"collinear and apart", {0, 0}, {10, 0}, {20, 0}, {30, 0}, false, 0, 0},
        {"parallel", {0, 0}, {1000, 1}, {0, 1}, {1000, 2}, false, 0, 0},
        {"near-parallel, crossing in the middle", {0, 0}, {1000, 1}, {0, 1}, {1000, 0}, true, 500, 0.5f},
        {"near-parallel, converging to one end", {0, 0}, {1000, 3}, {0, 1}, {1000, 3}, false, 0, 0},
        {"near-parallel, crossing off centre", {0, 0}, {1000, 3}, {0, 1}, {1000, 2}, true, 500, 1.5f},
        {"near-parallel, the lines meeting beyond the links",
         {0, 0},
         {400, 1},
         {0, 1},
         {400, 1.5f},
         false,
         0,
         0},
        {"crossing where the lines meet", {224, 203}, {798, 668}, {798, 203}, {224, 668}, true, 511, 435.5f},
        {"apart", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false, 0, 0},
    };
    // The point is only compared where both the call and the table say the links cross, so the
    // preset (-1, -1) is never checked against a table entry.
    for (const Case& c : cases) {
        stones::TPointF at{-1, -1};
        const bool crosses =
            stones::Crossing({c.r[0], c.r[1]}, {c.s[0], c.s[1]}, {c.p[0], c.p[1]}, {c.q[0], c.q[1]}, &at);
        EXPECT_EQ(crosses, c.crosses) << c.what;
        // Either link may be named first.
        EXPECT_EQ(
            stones::Crossing({c.p[0], c.p[1]}, {c.q[0], c.q[1]}, {c.r[0], c.r[1]}, {c.s[0], c.s[1]}, nullptr),
            c.crosses)
            << c.what;
        if (crosses && c.crosses) {
            // "crossing where the lines meet" uses the diagonals of the box from (224, 203) to
            // (798, 668), which meet at its midpoint (511, 435.5).
            EXPECT_NEAR(at.mX, c.x, 1e-3) << c.what;
            EXPECT_NEAR(at.mY, c.y, 1e-3) << c.what;
        }
    }
}

TEST(StonesGeometry, TheLightAndTheFloor) {
    // Links keep 77 pixels from (509, 666), stones 109, all on the floor.
    EXPECT_TRUE(stones::LinkNearLight(400, 590, 600, 590));  // passes 76 pixels away
    EXPECT_FALSE(stones::LinkNearLight(400, 589, 600, 589)); // 77
    // The segment stops at y 560, 106 pixels above the light, though its line runs through it.
    EXPECT_FALSE(stones::LinkNearLight(509, 300, 509, 560)); // the line would, the link does not
    // 666 - 557 is 109, exactly the stones' distance, so 557 is still allowed and 558 is not.
    EXPECT_TRUE(stones::ValidStonePlace(509, 557));
    EXPECT_FALSE(stones::ValidStonePlace(509, 558)); // 108 pixels from the light
    // The floor's box runs from x 224 to 798 and down from y 203, ends included; one pixel past
    // any of them is refused.
    EXPECT_TRUE(stones::ValidStonePlace(224, 203));
    EXPECT_TRUE(stones::ValidStonePlace(798, 668));
    EXPECT_FALSE(stones::ValidStonePlace(223, 400));
    EXPECT_FALSE(stones::ValidStonePlace(799, 400));
    EXPECT_FALSE(stones::ValidStonePlace(500, 202));
    // Below y 668 only the great circle round (509, 16) is floor.
    EXPECT_FALSE(stones::OnFloor(230, 700));
    // Straight below the circle's centre its edge lies between y 720 and 721; (230, 700) is below
    // 668 and outside the circle.
    EXPECT_TRUE(stones::OnFloor(509, 720));
    EXPECT_FALSE(stones::OnFloor(509, 721));
}

// Wraps the nodes and links in the smallest level ReadGraph reads: empty options, then a graph
// holding nodes_list before links_list.
std::unique_ptr<TiXmlDocument> Graph(const std::string& nodes, const std::string& links) {
    auto doc = std::make_unique<TiXmlDocument>();
    xml::ParseString(*doc, ("<level><options/><graph><nodes_list>" + nodes + "</nodes_list><links_list>" +
                            links + "</links_list></graph></level>")
                               .c_str());
    return doc;
}

// A Stone element with its number, position and type: 0 movable, 1 fixed, 2 crystal, as the error
// messages below list them.
std::string Stone(int number, int type, int x, int y) {
    return "<Stone x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' number='" +
           std::to_string(number) + "' type='" + std::to_string(type) + "'/>";
}

// Links name stones by number, not by their index in the list.
std::string Link(int a, int b) {
    return "<Link first='" + std::to_string(a) + "' second='" + std::to_string(b) + "'/>";
}

// Fixed 1 is index 0, movable 2 and 3 are 1 and 2, crystal 4 is 3, and a second 2 is index 4. A
// link given an even number of times cancels out; one given an odd number of times stays in the
// direction last given, so three of 1-2 leave (1, 0). Self-links and links to a crystal are
// dropped.
TEST(StonesGraph, LinksGivenAgainCancelOutAndCrystalsTakeNone) {
    const std::string nodes = Stone(1, 1, 300, 300) + Stone(2, 0, 400, 300) + Stone(3, 0, 500, 300) +
                              Stone(4, 2, 600, 300) + Stone(2, 1, 700, 300);
    struct Case {
        std::string links;
        std::vector<std::pair<int, int>> expected; // stone indices
    } cases[] = {
        {Link(1, 2), {{0, 1}}},
        {Link(1, 2) + Link(2, 1), {}},
        {Link(1, 2) + Link(1, 2) + Link(2, 1), {{1, 0}}},
        {Link(1, 1) + Link(1, 4) + Link(4, 3), {}},
        {Link(1, 2) + Link(2, 3) + Link(1, 2), {{1, 2}}},
        // The first stone with a number is the one linked.
        {Link(2, 3), {{1, 2}}},
    };
    for (const Case& c : cases) {
        auto doc = Graph(nodes, c.links);
        const TStonesGraph graph = stones::ReadGraph(*doc->RootElement());
        EXPECT_EQ(graph.mLinks, c.expected) << c.links;
        // The duplicate number still makes a stone, so all five are read.
        EXPECT_EQ(graph.mStones.size(), 5u);
    }
}

// Every stone 40 by 40, so a box is its centre plus or minus 20, edges included, as the StoneAt
// test shows.
TStoneSizes Sizes() {
    TStoneSizes s;
    s.mFixedWidth = s.mFixedHeight = 40;
    s.mMovableWidth.fill(40);
    s.mMovableHeight.fill(40);
    return s;
}

// Step passes one fixture frame to Update, which returns false once the game has ended; each frame
// begins with f.Next() before its input is set.
class StonesBoard : public ::testing::Test {
protected:
    TStonesBoard Board(const std::string& nodes, const std::string& links) {
        auto doc = Graph(nodes, links);
        return TStonesBoard(stones::ReadGraph(*doc->RootElement()), Sizes());
    }
    bool Step(TStonesBoard& board, float dt = 0.05f) { return board.Update(f.Frame(dt)); }
    // A press on 'from', the pointer carried to 'to', the release there: three frames.
    void Drag(TStonesBoard& board, int fx, int fy, int tx, int ty) {
        // Press, carry and release each get their own frame, so the board has picked the stone
        // before it sees the pointer move.
        f.Next();
        f.Press(fx, fy);
        Step(board);
        f.Next();
        f.MoveTo(tx, ty);
        Step(board);
        f.Next().Release(tx, ty);
        Step(board);
    }
    // Frames for that long; false when the game ended meanwhile.
    bool Wait(TStonesBoard& board, float seconds) {
        // Each loop frame is 0.05 seconds, the same step Step uses by default.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            f.Next();
            if (!Step(board))
                return false;
        }
        return true;
    }
    TMinigameFixture f;
};

// The crystal has no link, so no drop can solve the puzzle and end the game mid-test.
TEST_F(StonesBoard, ADropThatTheLightOrTheFloorRefusesGoesBack) {
    // Stone 2 hangs from the fixed stone 1 on the left of the floor; the crystal far away keeps the
    // puzzle from being solved.
    TStonesBoard board =
        Board(Stone(1, 1, 300, 600) + Stone(2, 0, 400, 400) + Stone(3, 2, 700, 250), Link(1, 2));
    // A reference into the board, so it shows the stone wherever each drop left it.
    const TStonesBoard::TStone& stone = board.Stones()[1];
    struct Case {
        int x, y;
        bool stays;
        const char* why;
    } cases[] = {
        {720, 600, false, "the stone clear of the light, its link 66 pixels from it"},
        {440, 620, false, "the stone 83 pixels from the light, its link clear"},
        {230, 700, false, "below y 668 outside the great circle"},
        {200, 400, false, "left of the floor"},
        {300, 450, true, "on the floor, its link clear of the light"},
        {600, 400, true, "on the floor again"},
    };
    // Worked cases: the link from (300, 600) to (720, 600) runs 666 - 600 = 66 pixels from the
    // light, under 77; a stone at (440, 620) is sqrt(69² + 46²) ≈ 83 from it, under 109.
    for (const Case& c : cases) {
        // Each case starts where the last one left the stone: after (300, 450) is accepted, the
        // drag to (600, 400) starts there.
        const int startX = stone.mX, startY = stone.mY;
        Drag(board, startX, startY, c.x, c.y);
        // Whatever the outcome, the release ends the drag.
        EXPECT_EQ(board.Dragged(), -1);
        if (c.stays) {
            EXPECT_EQ(stone.mX, c.x) << c.why;
            EXPECT_EQ(stone.mY, c.y) << c.why;
        } else {
            EXPECT_EQ(stone.mX, startX) << c.why;
            EXPECT_EQ(stone.mY, startY) << c.why;
        }
        // After the release the link is not marked bad, even after a refused drop.
        EXPECT_FALSE(board.Links()[0].mBad) << c.why;
    }
}

// The stone is held over the refused place of the first case, (720, 600); the marks show while the
// button is down, and moving to an allowed place clears DragLooksBad on the next frame, before any
// release.
TEST_F(StonesBoard, WhileDraggedTheStoneShowsThatItCannotStay) {
    TStonesBoard board =
        Board(Stone(1, 1, 300, 600) + Stone(2, 0, 400, 400) + Stone(3, 2, 700, 250), Link(1, 2));
    f.Next();
    f.Press(400, 400);
    Step(board);
    f.Next();
    f.MoveTo(720, 600);
    Step(board);
    EXPECT_TRUE(board.Links()[0].mBad);
    EXPECT_TRUE(board.DragLooksBad());
    EXPECT_TRUE(board.Stones()[1].mHighlight);
    f.Next();
    f.MoveTo(300, 450);
    Step(board);
    EXPECT_FALSE(board.DragLooksBad());
}

// The fixed stone and the crystal stay put after a full drag; only the movable stone follows to x
// 400.
TEST_F(StonesBoard, FixedStonesAndCrystalsCannotBeDragged) {
    TStonesBoard board = Board(Stone(1, 1, 300, 300) + Stone(2, 2, 500, 300) + Stone(3, 0, 600, 300), "");
    Drag(board, 300, 300, 400, 400);
    Drag(board, 500, 300, 400, 400);
    EXPECT_EQ(board.Stones()[0].mX, 300);
    EXPECT_EQ(board.Stones()[1].mX, 500);
    Drag(board, 600, 300, 400, 400);
    EXPECT_EQ(board.Stones()[2].mX, 400);
}

// With boxes at x 300, 310, 320 and 330, (305, 300) is inside the fixed stone and both movable
// ones but not the crystal, and the higher movable index, 2, wins; (285, 300) is only in the fixed
// stone, (345, 300) only in the crystal.
TEST_F(StonesBoard, AStoneOnAStoneIsPickedOverFixedOnesAndTheLastMovableWins) {
    TStonesBoard board = Board(
        Stone(1, 1, 300, 300) + Stone(2, 0, 310, 300) + Stone(3, 0, 320, 300) + Stone(4, 2, 330, 300), "");
    EXPECT_EQ(board.StoneAt(305, 300), 2);
    EXPECT_EQ(board.StoneAt(305, 300, 1), 1);
    EXPECT_EQ(board.StoneAt(285, 300), 0);
    EXPECT_EQ(board.StoneAt(345, 300), 3);
    EXPECT_EQ(board.StoneAt(280, 320), 0); // the box's edges count
    EXPECT_EQ(board.StoneAt(279, 300), -1);
}

// With no crystal to fill and no crossing, the board is solved on the first frame, even a
// zero-length one; it still runs at 1.9 seconds and has ended within 0.2 seconds more.
TEST_F(StonesBoard, ALevelWithoutCrystalsOrCrossingsEndsTwoSecondsLater) {
    TStonesBoard board = Board(Stone(1, 1, 300, 300) + Stone(2, 0, 400, 400), Link(1, 2));
    f.Next();
    EXPECT_TRUE(Step(board, 0.0f));
    EXPECT_TRUE(board.Solved());
    EXPECT_TRUE(Wait(board, 1.9f));
    EXPECT_FALSE(Wait(board, 0.2f));
}

TEST_F(StonesBoard, EveryCrystalTakesExactlyOneCrossing) {
    // Two links cross at (400, 400); a third crosses both of them near there.
    const std::string x = Stone(1, 1, 300, 300) + Stone(2, 1, 500, 500) + Stone(3, 1, 300, 500) +
                          Stone(4, 0, 500, 300) + Stone(9, 2, 400, 400);
    {
        // Links 1-2 and 3-4 are the diagonals of the square from (300, 300) to (500, 500),
        // crossing on crystal 9 at its centre.
        TStonesBoard board = Board(x, Link(1, 2) + Link(3, 4));
        f.Next();
        Step(board);
        EXPECT_TRUE(board.Solved());
        EXPECT_EQ(board.ClaimedCount(), 1);
        // The marker of links 0 and 1 is either off or on the crystal, never an active crossing
        // off it.
        EXPECT_FALSE(board.Marker(0, 1).mActive && !board.Marker(0, 1).mOnCrystal);
    }
    {
        // A third link through the same crystal: three crossings there, only one counts.
        TStonesBoard board =
            Board(x + Stone(5, 1, 400, 250) + Stone(6, 1, 401, 550), Link(1, 2) + Link(3, 4) + Link(5, 6));
        // Link 5-6 runs from (400, 250) to (401, 550), crossing both diagonals within a pixel of
        // (400, 400); the crystal is still claimed only once, and the board is not solved.
        f.Next();
        Step(board);
        EXPECT_EQ(board.ClaimedCount(), 1);
        EXPECT_FALSE(board.Solved());
    }
    {
        // A crossing off every crystal.
        TStonesBoard board = Board(x + Stone(7, 2, 600, 600), Link(1, 2) + Link(3, 4));
        // The crossing claims crystal 9, but the crystal at (600, 600) gets none, so the board is
        // not solved.
        f.Next();
        Step(board);
        EXPECT_FALSE(board.Solved());
    }
    {
        // A movable stone lying on the crystal hides it: the crossing there counts as off the crystal.
        TStonesBoard board = Board(x + Stone(8, 0, 405, 400), Link(1, 2) + Link(3, 4));
        f.Next();
        Step(board);
        // Stone 8's box, x 385 to 425, covers the crossing point (400, 400).
        EXPECT_EQ(board.ClaimedCount(), 0);
        EXPECT_FALSE(board.Solved());
        EXPECT_TRUE(board.Marker(0, 1).mActive);
        EXPECT_FALSE(board.Marker(0, 1).mOnCrystal);
    }
}

TEST_F(StonesBoard, SoundsMarkCrossingsAndCrystals) {
    // Stone 4 moves its link across the link 1-2, first off the crystal, then onto it; the second
    // crystal keeps the puzzle from being solved.
    TStonesBoard board = Board(Stone(1, 1, 300, 400) + Stone(2, 1, 700, 400) + Stone(3, 1, 600, 250) +
                                   Stone(4, 0, 600, 320) + Stone(9, 2, 500, 400) + Stone(10, 2, 300, 250),
                               Link(1, 2) + Link(3, 4));
    // Link 1-2 lies at y 400, and link 3-4 runs from (600, 250) to (600, 320), so nothing crosses
    // and no sound plays.
    f.Next();
    Step(board, 0.0f);
    EXPECT_TRUE(f.mUi.TakeSounds().empty());
    // With stone 4 at (600, 500), link 3-4 crosses y 400 at (600, 400), off both crystals.
    Drag(board, 600, 320, 600, 500);
    EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_STONES_START_BAD_INTERSECTION});
    EXPECT_TRUE(Wait(board, 0.3f));
    // The same two links now cross on the crystal.
    Drag(board, 600, 500, 400, 550);
    // From (600, 250) to (400, 550), the link reaches y 400 halfway down, at x 500: on crystal 9.
    EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_STONES_HIGHLIGHT_CRYSTAL});
    EXPECT_EQ(board.ClaimedCount(), 1);
    EXPECT_TRUE(Wait(board, 0.3f));
    // Off again: the marker fades and the crystal goes dark.
    Drag(board, 400, 550, 650, 330);
    // At (650, 330) link 3-4 stays above y 400, so no crossing is left: the crystal is released
    // and the off-crystal crossing ends.
    const auto sounds = f.mUi.TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), GSE_STONES_HIGHLIGHT_REMOVE_CRYSTAL), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), GSE_STONES_FINISH_BAD_INTERSECTION), sounds.end());
    EXPECT_EQ(board.ClaimedCount(), 0);
    // The marker stays listed while it fades and is gone within the next 0.3 seconds.
    EXPECT_EQ(board.Markers().size(), 1u) << "fading out";
    EXPECT_TRUE(Wait(board, 0.3f));
    EXPECT_TRUE(board.Markers().empty());
}

// The markers are what is drawn: a level of many links costs nothing for the pairs that do not cross.
TEST_F(StonesBoard, MarkersAreKeptForCrossingPairsOnly) {
    // Stone 1 is fixed at (510, 300); stones 2 to 60 are movable on a grid 34 apart in x and 20 in
    // y, e.g. stone 17 at (284, 240), none below y 280.
    std::string nodes = Stone(1, 1, 510, 300), links;
    for (int i = 2; i <= 60; ++i) {
        nodes += Stone(i, 0, 250 + (i % 16) * 34, 220 + (i / 16) * 20);
        links += Link(1, i);
    }
    // Every link leaves the same stone, so none crosses another; then one pair that does.
    nodes += Stone(70, 1, 230, 600) + Stone(71, 1, 790, 600);
    // 59 links leave stone 1, and 70-71 runs along y 600, below all of them: 60 links, no
    // crossing.
    TStonesBoard board = Board(nodes, links + Link(70, 71));
    f.Next();
    Step(board);
    ASSERT_EQ(board.NumLinks(), 60);
    EXPECT_TRUE(board.Markers().empty());
    // Stone 72 at (510, 700) adds link 60, straight down from (510, 300), crossing 70-71 at (510,
    // 600); it is the only pair that crosses, so the only marker is for links 59 and 60.
    TStonesBoard crossed = Board(nodes + Stone(72, 1, 510, 700), links + Link(70, 71) + Link(1, 72));
    f.Next();
    Step(crossed);
    ASSERT_EQ(crossed.Markers().size(), 1u);
    EXPECT_TRUE(crossed.Marker(59, 60).mActive);
    EXPECT_FALSE(crossed.Marker(0, 1).mActive);
}

// With nothing to solve, the end starts at once and is still running half a second in; a drag then
// neither moves the stone nor leaves it hovered.
TEST_F(StonesBoard, WhileTheEndRunsPressesStartNoDrag) {
    TStonesBoard board = Board(Stone(1, 1, 300, 300) + Stone(2, 0, 400, 400), Link(1, 2));
    EXPECT_TRUE(Wait(board, 0.5f));
    EXPECT_FALSE(board.End().IsAtZero());
    Drag(board, 400, 400, 500, 500);
    EXPECT_EQ(board.Stones()[1].mX, 400);
    EXPECT_EQ(board.Hovered(), -1);
}

// The demo puzzles on the generated pictures: a solver finds where the stones go, the drags are
// played on the task, and the game ends two seconds after the last one.
TEST(StonesDemo, EveryDemoPuzzleIsSolvedByTheComputedDrags) {
    for (const char* level : {"stage10_well", "stage10_star"}) {
        TMinigameFixture f;
        TiXmlDocument doc;
        ASSERT_TRUE(
            doc.LoadFile((std::string(VELTRANE_GAME_DIR "/levels/stages/") + level + ".rata2lev").c_str()))
            << level;
        TStonesTask task(*doc.RootElement(), level, f.Services());
        f.Next();
        // The first frame, with zero step, must keep the task running and not find the level
        // already solved.
        ASSERT_TRUE(task.UpdateOwn(f.Frame(0.0f)));
        EXPECT_FALSE(task.Board().Solved()) << level << " must not start solved";

        // The solver gets the task's own sizes, so its stone indices and boxes match the task's
        // board.
        stones_solver::TStonesSolver solver(stones::ReadGraph(*doc.RootElement()), task.Sizes());
        ASSERT_TRUE(solver.Solve()) << level;
        const std::vector<stones_solver::TDrag> drags = solver.Drags();
        ASSERT_FALSE(drags.empty()) << level;
        bool running = true;
        // Each drag takes the same three frames as the fixture's Drag; 'running' keeps the result
        // of the last update.
        for (const stones_solver::TDrag& d : drags) {
            f.Next();
            f.Press(d.mFromX, d.mFromY);
            running = task.UpdateOwn(f.Frame(0.05f));
            f.Next();
            f.MoveTo(d.mToX, d.mToY);
            running = task.UpdateOwn(f.Frame(0.05f));
            f.Next().Release(d.mToX, d.mToY);
            running = task.UpdateOwn(f.Frame(0.05f));
            const TStonesBoard::TStone& s = task.Board().Stones()[static_cast<size_t>(d.mStone)];
            EXPECT_EQ(s.mX, d.mToX) << level << ": a drop the game refused";
            EXPECT_EQ(s.mY, d.mToY) << level;
        }
        EXPECT_TRUE(running);
        float t = 0.0f;
        // Frames run for at most 3 seconds; an end before 1.9 seconds fails as well as no end at
        // all.
        while (running && t < 3.0f) {
            f.Next();
            running = task.UpdateOwn(f.Frame(0.05f));
            t += 0.05f;
        }
        EXPECT_FALSE(running) << level << " did not end";
        EXPECT_GE(t, 1.9f) << level;
        // Every crystal is claimed when the game ends.
        EXPECT_EQ(task.Board().ClaimedCount(), static_cast<int>(task.Board().Crystals().size())) << level;
        // Restart lays the stones out as the level does.
        task.Restart();
        f.Next();
        // After Restart a frame must run without the board being solved, and the first dragged
        // stone is back at its start x.
        EXPECT_TRUE(task.UpdateOwn(f.Frame(0.05f)));
        EXPECT_FALSE(task.Board().Solved()) << level;
        EXPECT_EQ(task.Board().Stones()[static_cast<size_t>(drags[0].mStone)].mX, drags[0].mFromX) << level;
    }
}

// Stones 1..count on the floor, all movable.
std::string Stones(int count) {
    std::string nodes;
    for (int i = 1; i <= count; ++i)
        nodes += Stone(i, 0, 250 + (i % 16) * 34, 220 + (i / 16) * 20);
    return nodes;
}
// A link between every two of the stones 1..count.
std::string AllLinks(int count) {
    std::string links;
    for (int i = 1; i <= count; ++i)
        for (int j = i + 1; j <= count; ++j)
            links += Link(i, j);
    return links;
}
// Each case is a whole level, and the expected message is what constructing the task reports. A
// links_list placed before nodes_list is reported as missing too. 1025 copies of one link are
// refused by the element count, though an odd number of copies would leave one link.
TEST(MinigameFiles, DamagedStonesLevelsAreRefusedWithTheirMessages) {
    struct Case {
        std::string xml;
        std::string message;
    } cases[] = {
        {"<level><options/><graph><nodes_list>" + Stone(1, 0, 300, 300) + "</nodes_list><links_list>" +
             Link(1, 7) + "</links_list></graph></level>",
         "a Link names the stone 7, which is not in the nodes_list"},
        {"<level><options/><graph><nodes_list>" + Stone(1, 3, 300, 300) +
             "</nodes_list><links_list/></graph></level>",
         "stone 1 has the type 3; types are 0 (movable), 1 (fixed) and 2 (crystal)"},
        {"<level><options/><graph><nodes_list><Stone x='1' y='2' number='3' "
         "type='zero'/></nodes_list><links_list/>"
         "</graph></level>",
         "can't convert 'zero' to integer"},
        {"<level><options/><graph><nodes_list/></graph></level>", "can't find 'links_list' xml element"},
        {"<level><options/><graph><links_list/><nodes_list/></graph></level>",
         "can't find 'links_list' xml element"},
        {"<level><options/></level>", "can't find 'graph' xml element"},
        // Coordinates, stones and links within bounds: the geometry multiplies coordinates, and the
        // board tests every pair of links in every frame.
        {"<level><options/><graph><nodes_list>" + Stone(1, 1, 300, 300) + Stone(2, 0, 2000000000, 300) +
             "</nodes_list><links_list>" + Link(1, 2) + "</links_list></graph></level>",
         "x 2000000000 must be -10000 to 10000"},
        {"<level><options/><graph><nodes_list>" + Stone(1, 1, 300, -2000000000) +
             "</nodes_list><links_list/></graph></level>",
         "y -2000000000 must be -10000 to 10000"},
        {"<level><options/><graph><nodes_list>" + Stones(65) + "</nodes_list><links_list/></graph></level>",
         "more than 64 stones"},
        {"<level><options/><graph><nodes_list>" + Stones(17) + "</nodes_list><links_list>" + AllLinks(17) +
             "</links_list></graph></level>",
         "136 links; a level holds at most 128"},
        {"<level><options/><graph><nodes_list>" + Stones(2) + "</nodes_list><links_list>" +
             Repeated(Link(1, 2), 1025) + "</links_list></graph></level>",
         "more than 1024 Link elements"},
    };
    // A fresh fixture per case, so nothing carries over from an earlier failure.
    for (const Case& c : cases) {
        TMinigameFixture f;
        auto doc = f.Parse(c.xml);
        EXPECT_EQ(ErrorOf([&] { TStonesTask task(*doc->RootElement(), "stones", f.Services()); }), c.message)
            << c.xml;
    }
}

} // namespace
