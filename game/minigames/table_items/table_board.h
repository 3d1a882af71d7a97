#pragma once
// The rules of the table items: objects shuffled into a grid, groups collected one object at a time,
// a complete group fading away, a click on another group's object starting over.
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

struct TTableGrid {
    int mOriginX = 0; // top-left corner of cell (0, 0)
    int mOriginY = 0;
    int mCellWidth = 1;
    int mCellHeight = 1;
    int mColumns = 1;
};

struct TTableItem {
    int mGroup = 0;
    int mX = 0; // centre of its cell
    int mY = 0;
    d3d::TSprite mPicture;
    int mHitSize = 0; // a square as wide as the picture
    bool mVisible = true;
    bool mSelected = false;
    TTimeRamp mFade{1.0f, 0.0f, 0.0f};
    TTimeRamp mSelect{0.2f, 0.0f, 0.0f};
    TTimeRamp mSpin{5.0f, 0.0f, 1.0f};
    TTimeRamp mPulse{1.0f, 0.0f, 1.0f};
};

class TTableBoard {
public:
    // Fresh copies of the items (visible, unselected) laid out in a shuffled order on the grid.
    TTableBoard(const TTableGrid& grid, const std::vector<TTableItem>& items);

    // One frame: a left press this frame is a click at the cursor; then every item moves on. True
    // while any item is still visible.
    bool Update(const TFrameInput& input);
    void Click(int x, int y);
    void Advance(float dt);

    // The first visible item whose hit square holds the point, or -1.
    int ItemAt(int x, int y) const;
    bool AnyVisible() const;
    // True when every visible item of the group is selected.
    bool GroupComplete(int group) const;

    std::vector<TTableItem>& Items() { return mItems; }
    const std::vector<TTableItem>& Items() const { return mItems; }
    int CurrentGroup() const { return mCurrentGroup; }
    // Groups begun and left unfinished for an object of another group.
    int DroppedGroups() const { return mDroppedGroups; }

private:
    void Select(TTableItem& item);

    std::vector<TTableItem> mItems;
    int mCurrentGroup = -1;
    int mDroppedGroups = 0;
};

} // namespace zel
