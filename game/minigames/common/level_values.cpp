/*
 * Reads required attributes of a level element by name and parses them as int or float;
 * coordinates must also lie within plus or minus kMaxLevelCoordinate.
 */
#include "level_values.h"

#include <tinyxml.h>

#include "game/common/zel_base.h"

namespace zel {
namespace minigame {

int IntAttribute(const TiXmlElement& e, const char* name) {
    return ParseInt(xml::RequireAttribute(&e, name));
}

float FloatAttribute(const TiXmlElement& e, const char* name) {
    return ParseFloat(xml::RequireAttribute(&e, name));
}

int CoordinateAttribute(const TiXmlElement& e, const char* name) {
    return xml::RequireIntWithin(&e, name, -kMaxLevelCoordinate, kMaxLevelCoordinate);
}

} // namespace minigame
} // namespace zel
