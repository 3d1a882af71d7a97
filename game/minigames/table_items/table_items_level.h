#pragma once
// What a table items level file holds, read without the game: the grid, the background's name and
// the items by group, each as its region of the item pictures' package.
#include <string>
#include <vector>

#include "game/minigames/table_items/table_board.h"

class TiXmlElement;

namespace zel {

struct TTableItemsLevel {
    struct TItem {
        int mGroup = 0;
        int mRegion = 0;
    };

    TTableGrid mGrid;
    int mRows = 1;
    std::string mBackground; // relative to the minigames' picture folder
    std::vector<TItem> mItems;
};

namespace table_items {

// Item files begin with this prefix.
constexpr const char* kItemPrefix = "table_items/";
// A grid larger than this is not a table of items but a broken file.
constexpr int kMaxSide = 100;

// The region of the item pictures' package that an item file names ("item name '%s' not found").
int ItemRegion(const std::string& file);

// Reads the level's "options" element, failing with the level's messages.
TTableItemsLevel ReadLevel(const TiXmlElement& options);

} // namespace table_items
} // namespace zel
