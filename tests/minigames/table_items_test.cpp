// Table items: the shuffled grid, groups collected by clicks, dropped selections, fading out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "game/minigames/table_items/table_board.h"
#include "game/minigames/table_items/table_items_task.h"
#include "tests/minigames/minigame_fixture.h"

using namespace zel;
using namespace minigame_test;

namespace {

// Items of 60-pixel pictures in the given groups, on a grid of 100-pixel cells from (50, 40).
std::vector<TTableItem> Items(const std::vector<int>& groups) {
    std::vector<TTableItem> items;
    for (int g : groups) {
        TTableItem item;
        item.mGroup = g;
        item.mPicture.mWidth = 60;
        item.mPicture.mHeight = 30;
        item.mHitSize = 60;
        items.push_back(item);
    }
    return items;
}

TTableGrid Grid(int columns) {
    TTableGrid grid;
    grid.mOriginX = 50;
    grid.mOriginY = 40;
    grid.mCellWidth = 100;
    grid.mCellHeight = 100;
    grid.mColumns = columns;
    return grid;
}

class MinigameTable : public ::testing::Test {
protected:
    void Click(TTableBoard& board, int item) {
        const TTableItem& i = board.Items()[static_cast<size_t>(item)];
        f.Next();
        f.Click(i.mX + 3, i.mY - 3);
        board.Update(f.Frame(0.05f));
    }
    bool Wait(TTableBoard& board, float seconds) {
        bool running = true;
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            f.Next();
            running = board.Update(f.Frame(0.05f));
        }
        return running;
    }
    TMinigameFixture f;
};

TEST_F(MinigameTable, ItemsFillEveryCellOnceFromTheGridOrigin) {
    std::srand(4);
    TTableBoard board(Grid(3), Items({0, 0, 1, 1, 1, 2}));
    std::set<std::pair<int, int>> centres;
    for (const TTableItem& item : board.Items())
        centres.insert({item.mX, item.mY});
    EXPECT_EQ(centres, (std::set<std::pair<int, int>>{
                           {100, 90}, {200, 90}, {300, 90}, {100, 190}, {200, 190}, {300, 190}}));
}

TEST_F(MinigameTable, AGroupIsCompleteOnlyWhenAllItsItemsAreCollected) {
    std::srand(7);
    TTableBoard board(Grid(3), Items({0, 0, 0, 1, 1, 2}));
    Click(board, 0);
    Click(board, 1);
    EXPECT_EQ(board.CurrentGroup(), 0);
    EXPECT_EQ(board.Items()[0].mFade.mSpeed, 0.0f);
    EXPECT_EQ(f.mUi.TakeSounds(),
              (std::vector<TGlobalSoundEvent>{GSE_TABLE_ITEMS_ADD_ITEM, GSE_TABLE_ITEMS_ADD_ITEM}));
    // A selected item of the group being collected does nothing and plays nothing.
    Click(board, 1);
    EXPECT_TRUE(f.mUi.TakeSounds().empty());
    Click(board, 2);
    EXPECT_EQ(f.mUi.TakeSounds(),
              (std::vector<TGlobalSoundEvent>{GSE_TABLE_ITEMS_ADD_ITEM, GSE_TABLE_ITEMS_DISAPPEAR}));
    EXPECT_EQ(board.CurrentGroup(), -1);
    for (int i : {0, 1, 2})
        EXPECT_EQ(board.Items()[static_cast<size_t>(i)].mFade.mSpeed, 1.0f);
    EXPECT_EQ(board.Items()[3].mFade.mSpeed, 0.0f);
    Wait(board, 1.1f);
    for (int i : {0, 1, 2})
        EXPECT_FALSE(board.Items()[static_cast<size_t>(i)].mVisible);
    EXPECT_TRUE(board.Items()[3].mVisible);
}

// A completed group fading out and clicked again is collected anew, but it still goes on its first
// schedule, and the next group starts cleanly after it.
TEST_F(MinigameTable, AFadingGroupClickedAgainStillVanishesOnTime) {
    TTableBoard board(Grid(3), Items({0, 0, 0, 1, 1, 2}));
    for (int i : {0, 1, 2})
        Click(board, i);
    Wait(board, 0.5f);
    f.mUi.TakeSounds();
    Click(board, 0);
    EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_TABLE_ITEMS_ADD_ITEM});
    EXPECT_EQ(board.CurrentGroup(), 0); // its other items are no longer selected: not complete again
    Wait(board, 0.6f);
    for (int i : {0, 1, 2})
        EXPECT_FALSE(board.Items()[static_cast<size_t>(i)].mVisible);
    Click(board, 3);
    Click(board, 4);
    EXPECT_EQ(board.Items()[3].mFade.mSpeed, 1.0f);
    EXPECT_EQ(board.CurrentGroup(), -1);
}

TEST_F(MinigameTable, AnotherGroupsItemDropsThePartialSelection) {
    TTableBoard board(Grid(3), Items({0, 0, 0, 1, 1, 2}));
    Click(board, 0);
    Click(board, 1);
    EXPECT_EQ(board.DroppedGroups(), 0);
    f.mUi.TakeSounds();
    Click(board, 3);
    EXPECT_EQ(board.DroppedGroups(), 1); // a miss in the results
    EXPECT_EQ(f.mUi.TakeSounds(), std::vector<TGlobalSoundEvent>{GSE_TABLE_ITEMS_NEW_ITEM_LIST});
    EXPECT_EQ(board.CurrentGroup(), 1);
    EXPECT_TRUE(board.Items()[3].mSelected);
    Wait(board, 0.3f);
    EXPECT_FALSE(board.Items()[0].mSelected); // their highlights faded
    EXPECT_FALSE(board.Items()[1].mSelected);
    EXPECT_TRUE(board.Items()[0].mVisible);
    EXPECT_TRUE(board.Items()[3].mSelected);
    Click(board, 4); // the same group goes on: no miss
    EXPECT_EQ(board.DroppedGroups(), 1);
}

TEST_F(MinigameTable, ASingleItemGroupVanishesOnItsFirstClickAndTheLastVanishingEndsTheGame) {
    TTableBoard board(Grid(2), Items({0, 0, 1}));
    Click(board, 2);
    EXPECT_EQ(f.mUi.TakeSounds(),
              (std::vector<TGlobalSoundEvent>{GSE_TABLE_ITEMS_ADD_ITEM, GSE_TABLE_ITEMS_DISAPPEAR}));
    Click(board, 0);
    Click(board, 1);
    // A fading item can still be clicked; that starts collecting its group again.
    Wait(board, 0.5f);
    Click(board, 0);
    EXPECT_EQ(board.CurrentGroup(), 0);
    EXPECT_TRUE(Wait(board, 0.2f));
    EXPECT_FALSE(Wait(board, 1.0f));
}

TEST_F(MinigameTable, HitAreaIsASquareAsWideAsThePictureAndTheFirstItemWins) {
    TTableGrid grid = Grid(2);
    grid.mCellWidth = 40; // closer than the pictures are wide: the squares overlap
    TTableBoard board(grid, Items({0, 1}));
    const TTableItem& a = board.Items()[0];
    EXPECT_EQ(board.ItemAt(a.mX, a.mY + 30), 0); // below the 30-pixel-high picture, inside the square
    EXPECT_EQ(board.ItemAt(a.mX, a.mY + 31), -1);
    const int between = (board.Items()[0].mX + board.Items()[1].mX) / 2;
    EXPECT_EQ(board.ItemAt(between, a.mY), 0);
}

TEST(MinigameTableTask, DemoTablesArePlayedToTheirEndGroupByGroup) {
    for (const char* level : {"stage07_desk", "stage07_chest"}) {
        TMinigameFixture f;
        TiXmlDocument doc;
        xml::LoadFile((std::string("levels/stages/") + level + ".rata2lev").c_str(), RD_GAME_ROOT, doc);
        TTableItemsTask task(*doc.RootElement(), level, f.Services());
        TTableBoard& board = task.Board();
        bool running = true;
        int frames = 0;
        for (; running && frames < 3000; ++frames) {
            f.Next();
            // Click the first visible, unselected item of the group being collected (or of any group).
            for (size_t i = 0; i < board.Items().size(); ++i) {
                const TTableItem& item = board.Items()[i];
                if (item.mVisible && !item.mSelected && item.mFade.mSpeed == 0.0f &&
                    (board.CurrentGroup() < 0 || item.mGroup == board.CurrentGroup())) {
                    f.Click(item.mX, item.mY);
                    break;
                }
            }
            TFrameInput& input = f.Frame(0.05f);
            running = task.Update(input);
            task.Draw(input, true);
        }
        EXPECT_FALSE(running) << level;
        EXPECT_FALSE(board.AnyVisible()) << level;
        // Only additions and whole groups were heard: no selection was ever dropped.
        for (TGlobalSoundEvent s : f.mUi.TakeSounds())
            EXPECT_NE(s, GSE_TABLE_ITEMS_NEW_ITEM_LIST) << level;
    }
}

} // namespace
