/*
 * Runs one board of the table items game: the constructor places fresh copies of the items in
 * shuffled grid cells, and each Update applies at most one click and then advances every item's
 * ramps by the frame time. A group is collected one item per click, its last item starts the fade
 * of the whole group, and mCurrentGroup holds the group being collected, or -1 between groups.
 */
#include "table_board.h"

#include <numeric>

#include "game/frontend/ui_resources.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {

// Only group, picture and hit size are copied, so every item starts visible, unselected and with
// its ramps at their defaults.
TTableBoard::TTableBoard(const TTableGrid& grid, const std::vector<TTableItem>& items) {
    for (const TTableItem& source : items) {
        TTableItem item;
        item.mGroup = source.mGroup;
        item.mPicture = source.mPicture;
        item.mHitSize = source.mHitSize;
        mItems.push_back(item);
    }
    std::vector<int> order(mItems.size());
    std::iota(order.begin(), order.end(), 0);
    minigame::Shuffle(order);
    const int columns = grid.mColumns > 0 ? grid.mColumns : 1;
    for (size_t i = 0; i < order.size(); ++i) {
        TTableItem& item = mItems[static_cast<size_t>(order[i])];
        // Shuffled position i fills the cells row by row: with 4 columns, i = 5 is column 1, row
        // 1, and with origin 100 and cell width 80 its x is 100 + 40 + 80 = 220.
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        item.mX = grid.mOriginX + grid.mCellWidth / 2 + grid.mCellWidth * column;
        item.mY = grid.mOriginY + grid.mCellHeight / 2 + grid.mCellHeight * row;
    }
}

int TTableBoard::ItemAt(int x, int y) const {
    for (size_t i = 0; i < mItems.size(); ++i) {
        const TTableItem& item = mItems[i];
        // The hit square includes its edges: hit size 64 centred at x 220 accepts x from 188 to
        // 252.
        const int c = item.mHitSize / 2;
        if (item.mVisible && x >= item.mX - c && x <= item.mX + c && y >= item.mY - c && y <= item.mY + c)
            return static_cast<int>(i);
    }
    return -1;
}

bool TTableBoard::AnyVisible() const {
    for (const TTableItem& item : mItems)
        if (item.mVisible)
            return true;
    return false;
}

// Every item of the group counts, visible or not: a group fades as one, so its items are all there
// or all gone.
bool TTableBoard::GroupComplete(int group) const {
    for (const TTableItem& item : mItems)
        if (item.mGroup == group && !item.mSelected)
            return false;
    return true;
}

void TTableBoard::Select(TTableItem& item) {
    mCurrentGroup = item.mGroup;
    item.mSelect.mSpeed = 1.0f;
    item.mSelected = true;
    // Until every item of the group is selected, the click only adds to the selection.
    if (!GroupComplete(item.mGroup))
        return;
    Ui().PlaySound(GSE_TABLE_ITEMS_DISAPPEAR);
    for (TTableItem& other : mItems)
        if (other.mGroup == item.mGroup) {
            other.mFade.mSpeed = 1.0f;
            other.mSelect.mSpeed = -1.0f;
        }
    // Back to -1 so that the next click starts a new group without counting as a dropped one.
    mCurrentGroup = -1;
}

void TTableBoard::Click(int x, int y) {
    const int hit = ItemAt(x, y);
    if (hit < 0)
        return;
    TTableItem& item = mItems[static_cast<size_t>(hit)];
    if (mCurrentGroup >= 0 && item.mGroup != mCurrentGroup) {
        // Another group's object: the partial selection is dropped and a new one starts.
        Ui().PlaySound(GSE_TABLE_ITEMS_NEW_ITEM_LIST);
        ++mDroppedGroups;
        // Every item's highlight is lowered, not only the old group's. Items stay selected until
        // Advance brings their highlight back to 0, and Select raises the clicked item's highlight
        // again.
        for (TTableItem& other : mItems)
            other.mSelect.mSpeed = -1.0f;
        mCurrentGroup = -1;
        Select(item);
        return;
    }
    // A second click on an item that is already in the current selection does nothing, not even a
    // sound.
    if (mCurrentGroup >= 0 && item.mSelected)
        return;
    Ui().PlaySound(GSE_TABLE_ITEMS_ADD_ITEM);
    Select(item);
}

void TTableBoard::Advance(float dt) {
    for (TTableItem& item : mItems) {
        item.mSpin.Advance(dt);
        if (item.mSpin.IsAtEnd())
            item.mSpin.mValue = 0.0f;
        item.mPulse.Advance(dt);
        // The pulse swings between its ends because its speed is reversed at each one.
        if (item.mPulse.IsAtEnd())
            item.mPulse.mSpeed = -1.0f;
        else if (item.mPulse.IsAtZero())
            item.mPulse.mSpeed = 1.0f;
        item.mFade.Advance(dt);
        if (item.mFade.IsAtEnd())
            item.mVisible = false;
        // Only a highlight fading back to 0 ends the selection, not one that has yet to rise.
        item.mSelect.Advance(dt);
        if (item.mSelect.mSpeed < 0.0f && item.mSelect.IsAtZero())
            item.mSelected = false;
    }
}

bool TTableBoard::Update(const TFrameInput& input) {
    // The click is handled before Advance, so it sees the state the previous frame left.
    if (input.LeftPressed())
        Click(input.mCursorX, input.mCursorY);
    Advance(input.mDt);
    return AnyVisible();
}

} // namespace zel
