#pragma once
// The numbers of a minigame's level file. Positions, margins and cell sizes are bounded: a value ten
// screens away is a broken file, and the bound keeps every sum and product the boards make of them
// within an int.
class TiXmlElement;

namespace zel {
namespace minigame {

constexpr int kMaxLevelCoordinate = 10000;

// An int attribute the element must have.
int IntAttribute(const TiXmlElement& e, const char* name);
// A float attribute the element must have.
float FloatAttribute(const TiXmlElement& e, const char* name);
// An int attribute within -kMaxLevelCoordinate..kMaxLevelCoordinate; outside it fails with
// "<name> <value> must be -10000 to 10000".
int CoordinateAttribute(const TiXmlElement& e, const char* name);

} // namespace minigame
} // namespace zel
