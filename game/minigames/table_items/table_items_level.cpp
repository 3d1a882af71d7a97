/*
 * Turns a level's options element into a TTableItemsLevel. The grid position and cell size come
 * from the margins and counts, the background's file name is read, and each item element adds one
 * item. Each item is tagged with the index of its enclosing group element and mapped to a picture
 * region by ItemRegion. The number of items must fill the grid exactly.
 */
#include "table_items_level.h"

#include <tinyxml.h>

#include <cstring>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"
#include "game/packages/regions/minigames.h"

namespace zel {
namespace table_items {

namespace {

namespace minigame_tables = regions::minigame_tables;

using minigame::CoordinateAttribute;

} // namespace

int ItemRegion(const std::string& file) {
    const size_t prefix = std::strlen(kItemPrefix);
    if (file.compare(0, prefix, kItemPrefix) != 0)
        ThrowError("expectected image with name stating with '%s', but got '%s'", kItemPrefix, file.c_str());
    // The name after the prefix is looked up in kItemNames, and its index there is the region
    // number.
    const std::string name = file.substr(prefix);
    for (int i = 0; i < minigame_tables::kRegionCount; ++i)
        if (name == minigame_tables::kItemNames[i])
            return i;
    ThrowError("item name '%s' not found", file.c_str());
}

TTableItemsLevel ReadLevel(const TiXmlElement& options) {
    TTableItemsLevel level;
    TTableGrid& grid = level.mGrid;
    grid.mOriginX = CoordinateAttribute(options, "BackPosX");
    grid.mOriginY = CoordinateAttribute(options, "BackPosY");
    const int top = CoordinateAttribute(options, "TopMargin");
    const int left = CoordinateAttribute(options, "LeftMargin");
    const int bottom = CoordinateAttribute(options, "BottomMargin");
    const int right = CoordinateAttribute(options, "RightMargin");
    const int rows = minigame::IntAttribute(options, "RowsSize");
    const int columns = minigame::IntAttribute(options, "ColSize");
    // The cell size divides by both counts.
    if (rows < 1 || columns < 1)
        ThrowError("RowsSize %d and ColSize %d must be at least 1", rows, columns);
    // Capping both sides at kMaxSide keeps rows * columns at 10000 at most, well inside an int.
    if (rows > kMaxSide || columns > kMaxSide)
        ThrowError("RowsSize %d and ColSize %d must be at most %d", rows, columns, kMaxSide);
    const int cells = rows * columns;
    grid.mColumns = columns;
    // Integer division: margins 100 and 900 over 4 columns give cells 200 wide, and any remainder
    // is left unused.
    grid.mCellWidth = (right - left) / columns;
    grid.mCellHeight = (bottom - top) / rows;
    level.mRows = rows;
    level.mBackground = xml::RequireAttribute(&xml::RequireUniqueChild(&options, "Background"), "file");

    int group = 0;
    // Groups are numbered by position from 0, and an empty group element still uses up a number.
    for (const TiXmlElement* g = options.FirstChildElement("group"); g;
         g = g->NextSiblingElement("group"), ++group)
        for (const TiXmlElement* i = g->FirstChildElement("item"); i; i = i->NextSiblingElement("item")) {
            // One item more than the cells is enough to refuse the file.
            if (static_cast<int>(level.mItems.size()) > cells)
                break;
            level.mItems.push_back({group, ItemRegion(xml::RequireAttribute(i, "file"))});
        }
    // Fewer items than cells fail here, and so does one more, which is where the break above
    // stops.
    if (static_cast<int>(level.mItems.size()) != cells)
        ThrowError("items count(%d) must be ColsSize(%d)*RowsSize(%d)", static_cast<int>(level.mItems.size()),
                   columns, rows);
    return level;
}

} // namespace table_items
} // namespace zel
