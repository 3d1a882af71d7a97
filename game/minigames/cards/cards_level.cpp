/*
 * Reads a cards level's options element into a TCardsLevel. It reads the background corner first
 * and places the card area's margins relative to it. It then checks the grid size and both
 * timings, and collects the picture names and each face's pair count. A final check makes sure the
 * grid can be filled. Every failed check throws with a level message, so a returned level has an
 * even cell count of at most twice the total pairs.
 */
#include "cards_level.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"

namespace zel {
namespace cards {

namespace {

using minigame::CoordinateAttribute;
using minigame::IntAttribute;

const char* ChildPictureName(const TiXmlElement& options, const char* child) {
    return xml::RequireAttribute(&xml::RequireUniqueChild(&options, child), "file");
}

} // namespace

TCardsLevel ReadLevel(const TiXmlElement& options) {
    TCardsLevel level;
    level.mBackX = CoordinateAttribute(options, "BackPosX");
    level.mBackY = CoordinateAttribute(options, "BackPosY");
    TCardsLayout& layout = level.mLayout;
    // Margins are offsets from the background's corner: BackPosY 100 with TopMargin 40 puts the
    // card area's top at y 140. Both values are bounded coordinates, so the sum stays within an
    // int.
    layout.mTop = level.mBackY + CoordinateAttribute(options, "TopMargin");
    layout.mLeft = level.mBackX + CoordinateAttribute(options, "LeftMargin");
    layout.mBottom = level.mBackY + CoordinateAttribute(options, "BottomMargin");
    layout.mRight = level.mBackX + CoordinateAttribute(options, "RightMargin");
    layout.mRows = IntAttribute(options, "RowsSize");
    layout.mColumns = IntAttribute(options, "ColSize");
    if (layout.mRows < 1 || layout.mColumns < 1 || layout.mRows > kMaxSide || layout.mColumns > kMaxSide)
        ThrowError("RowsSize %d and ColSize %d must be 1 to %d", layout.mRows, layout.mColumns, kMaxSide);
    layout.mRotateTime = minigame::FloatAttribute(options, "RotateTime");
    // The negated comparison also rejects NaN, which fails every comparison; isfinite then rejects
    // infinity.
    if (!(layout.mRotateTime > 0.0f) || !std::isfinite(layout.mRotateTime))
        ThrowError("Time of rotation(RotateTime) must be > 0 ");
    layout.mPauseTime = minigame::FloatAttribute(options, "PauseTime");
    if (!(layout.mPauseTime > 0.0f) || !std::isfinite(layout.mPauseTime))
        ThrowError("Time of pause(PauseTime) must be > 0 ");

    level.mCardBack = ChildPictureName(options, "CardBack");
    level.mBackground = ChildPictureName(options, "Background");
    level.mCardBody = ChildPictureName(options, "Card");
    // Kept as long long because up to kMaxFaces pair counts, each as large as an int, are added
    // here.
    long long total = 0;
    for (const TiXmlElement* face = options.FirstChildElement("CardFace"); face;
         face = face->NextSiblingElement("CardFace")) {
        // Checked before the push, so at most kMaxFaces faces are read and the next one throws.
        if (level.mFaces.size() == static_cast<size_t>(kMaxFaces))
            ThrowError("more than %d CardFace elements", kMaxFaces);
        level.mFaces.push_back(xml::RequireAttribute(face, "file"));
        const char* pairs = face->Attribute("pairs_num");
        // A face without pairs_num counts as one pair. Zero is accepted, so such a face's picture
        // is still named.
        const int n = pairs ? ParseInt(pairs) : 1;
        if (n < 0)
            ThrowError("pairs_num %d of a CardFace must not be negative", n);
        level.mPairs.push_back(n);
        total += n;
    }
    const int cells = layout.mRows * layout.mColumns;
    // For example, a 3 x 3 grid has 9 cells and fails for being odd, while a 4 x 4 grid needs at
    // least 8 pairs in all. The total is clamped to INT_MAX only so that it can be printed as an
    // int.
    if (cells % 2 != 0 || 2 * total < cells)
        ThrowError("Incorrect number of cards %d for current number of Face Images %d", cells,
                   static_cast<int>(std::min<long long>(total, INT_MAX)));
    return level;
}

} // namespace cards
} // namespace zel
