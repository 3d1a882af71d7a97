/*
 * Turns a level's options element into a TMosaicLevel and checks each value as it is read, so a
 * bad file fails before any picture is loaded. The two pictures are only named here; the task
 * loads them.
 */
#include "mosaic_level.h"

#include <tinyxml.h>

#include <cmath>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"

namespace zel {
namespace mosaic {

namespace {

using minigame::FloatAttribute;
using minigame::IntAttribute;

const char* ChildPictureName(const TiXmlElement& options, const char* child) {
    return xml::RequireAttribute(&xml::RequireUniqueChild(&options, child), "file");
}

} // namespace

TMosaicLevel ReadLevel(const TiXmlElement& options) {
    TMosaicLevel level;
    TMosaicOptions& o = level.mOptions;
    o.mMovable = IntAttribute(options, "MovableMosaic") != 0;
    o.mBackX = minigame::CoordinateAttribute(options, "BackPosX");
    o.mBackY = minigame::CoordinateAttribute(options, "BackPosY");
    o.mRows = IntAttribute(options, "RowsSize");
    o.mColumns = IntAttribute(options, "ColSize");
    // Checked here so a count below one fails before the later values are read.
    TMosaicGeometry::CheckCounts(o.mRows, o.mColumns);
    o.mRotateTime = FloatAttribute(options, "RotateTime");
    // The negated comparison also rejects NaN, and isfinite rejects infinity.
    if (!(o.mRotateTime > 0.0f) || !std::isfinite(o.mRotateTime))
        ThrowError("Time of rotation(RotateTime) must be > 0 ");
    o.mDifficulty = FloatAttribute(options, "Difficulty");
    // The negated range also rejects NaN; both 0 and 100 pass.
    if (!(o.mDifficulty >= 0.0f && o.mDifficulty <= 100.0f))
        ThrowError("Time of pause(PauseTime) must be > 0 and <= 100");
    o.mSensitivity = IntAttribute(options, "Sensitivity");
    if (o.mSensitivity < 1)
        ThrowError("the sensitivity to mouse moving (Sensitivity) must be > 0");
    level.mBackground = ChildPictureName(options, "Background");
    level.mCrop = ChildPictureName(options, "CropImage");
    return level;
}

} // namespace mosaic
} // namespace zel
