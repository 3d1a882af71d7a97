/*
 * Fills a TAnagramLevel from the attributes of a level's options element and the file attributes
 * of its Background and Number children, then checks the cell size. The phrase stays a key here;
 * the task turns it into text and loads the pictures.
 */
#include "anagram_level.h"

#include <tinyxml.h>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"

namespace zel {
namespace anagram {

namespace {

using minigame::CoordinateAttribute;

// The picture name is the file attribute of the named child element of options.
const char* ChildPictureName(const TiXmlElement& options, const char* child) {
    return xml::RequireAttribute(&xml::RequireUniqueChild(&options, child), "file");
}

} // namespace

TAnagramLevel ReadLevel(const TiXmlElement& options) {
    TAnagramLevel level;
    level.mBackground = ChildPictureName(options, "Background");
    level.mNumber = ChildPictureName(options, "Number");
    level.mPhrase = xml::RequireAttribute(&options, "Phrase");
    level.mId = minigame::IntAttribute(options, "Id");
    TAnagramGrid& grid = level.mGrid;
    grid.mTopLine = CoordinateAttribute(options, "TopLine");
    grid.mCenterX = CoordinateAttribute(options, "PosCenterX");
    grid.mTopY = CoordinateAttribute(options, "PosTopY");
    // LinesX becomes the grid's column count, which LayOut uses as the width of a line in letters,
    // spaces included.
    grid.mColumns = CoordinateAttribute(options, "LinesX");
    level.mLinesY = minigame::IntAttribute(options, "LinesY");
    grid.mCellWidth = CoordinateAttribute(options, "CellWidth");
    // LayOut also multiplies by both cell sizes to place words, so both are checked before the
    // level is returned.
    grid.mCellHeight = CoordinateAttribute(options, "CellHeight");
    // A click finds its letter by dividing by the cell width.
    if (grid.mCellWidth <= 0 || grid.mCellHeight <= 0)
        ThrowError("CellWidth %d and CellHeight %d must be > 0", grid.mCellWidth, grid.mCellHeight);
    level.mNumberX = CoordinateAttribute(options, "NumberPosX");
    level.mNumberY = CoordinateAttribute(options, "NumberPosY");
    return level;
}

} // namespace anagram
} // namespace zel
