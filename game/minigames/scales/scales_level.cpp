/*
 * Reads a scales level from TinyXML elements: bars from "links", plummet types from "weight_types"
 * and the starting stacks from "weights". Missing elements, bad values and too many entries are
 * reported through ThrowError. ReadBarsAndTypes ends by calling ReadStacks with the types it has
 * just read, and a restart calls ReadStacks again against the board's types. Stacks name their
 * types by name in the XML and store the matching index.
 */
#include "scales_level.h"

#include <tinyxml.h>

#include <sstream>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"

namespace zel {
namespace scales {

namespace {

using minigame::IntAttribute;

// The pegs named by the digits 1 to 3 of a bar's "left" or "right" (at most three characters).
void JoinPegs(const char* digits, int firstPeg, TScalesBar& bar) {
    const TFixedString<char, 4> text(digits);
    // Other characters are ignored and a repeated digit changes nothing: "13" with firstPeg 3
    // joins pegs 3 and 5.
    for (int n = 1; n <= 3; ++n)
        for (int i = 0; i < text.Length(); ++i)
            if (text[i] == '0' + n)
                bar.mJoins[static_cast<size_t>(firstPeg + n - 1)] = true;
}

} // namespace

TScalesLevel ReadBarsAndTypes(const TiXmlElement& root) {
    TScalesLevel level;
    const TiXmlElement& links = xml::RequireUniqueChild(&root, "links");
    for (const TiXmlElement* l = links.FirstChildElement("link"); l; l = l->NextSiblingElement("link")) {
        // Checked before the push, so at most 32 bars are kept.
        if (level.mBars.size() == kMaxBars)
            ThrowError("more than %zu bars", kMaxBars);
        TScalesBar bar;
        bar.mHeight = minigame::CoordinateAttribute(*l, "height");
        JoinPegs(xml::RequireAttribute(l, "left"), 0, bar);
        JoinPegs(xml::RequireAttribute(l, "right"), 3, bar);
        level.mBars.push_back(bar);
    }
    const TiXmlElement& types = xml::RequireUniqueChild(&root, "weight_types");
    // Counts weight elements, not distinct names, so a repeated name still uses up part of the
    // limit.
    size_t typeElements = 0;
    for (const TiXmlElement* w = types.FirstChildElement("weight"); w; w = w->NextSiblingElement("weight")) {
        // Each one is compared with every type so far.
        if (++typeElements > kMaxTypes)
            ThrowError("more than %zu plummet types", kMaxTypes);
        TPlummetType type;
        type.mName = xml::RequireAttribute(w, "name");
        type.mMass = IntAttribute(*w, "w");
        type.mImage = IntAttribute(*w, "image");
        // The index picks a picture from a fixed list.
        if (type.mImage < 0 || type.mImage >= kImageCount)
            ThrowError("the plummet '%s' names the picture %d; there are pictures 0 to %d",
                       type.mName.c_str(), type.mImage, kImageCount - 1);
        // The balance divides by the total mass and compares sums of masses.
        if (type.mMass < 0 || type.mMass > 1000000)
            ThrowError("the plummet '%s' weighs %d; masses are 0 to 1000000", type.mName.c_str(), type.mMass);
        // A repeated name overwrites the earlier type in place and keeps its index, so the last
        // definition wins.
        bool replaced = false;
        for (TPlummetType& known : level.mTypes)
            if (known.mName == type.mName) {
                known = type;
                replaced = true;
            }
        if (!replaced)
            level.mTypes.push_back(type);
    }
    level.mStacks = ReadStacks(root, level.mTypes);
    return level;
}

TScalesStacks ReadStacks(const TiXmlElement& root, const std::vector<TPlummetType>& types) {
    TScalesStacks stacks;
    size_t plummets = 0;
    const TiXmlElement& weights = xml::RequireUniqueChild(&root, "weights");
    for (int peg = 0; peg < kScalesPegs; ++peg) {
        TFixedString<char, 16> name;
        // Peg 0 reads "pos_l1", peg 2 reads "pos_l3" and peg 4 reads "pos_r2".
        name.printf("pos_%c%d", peg < 3 ? 'l' : 'r', peg % 3 + 1);
        const TiXmlElement& position = xml::RequireUniqueChild(&weights, name.c_str());
        // An element without text gives an empty stack; otherwise the words are split on
        // whitespace and listed bottom first.
        std::istringstream text(position.GetText() ? position.GetText() : "");
        std::string word;
        while (text >> word) {
            size_t t = 0;
            // The first type with a matching name wins.
            while (t < types.size() && types[t].mName != word)
                ++t;
            if (t == types.size())
                ThrowError("Гирьки такого типа не существует!");
            // The count runs over all six pegs together, so a whole level holds at most 256
            // plummets and its total mass stays within 256 times 1000000.
            if (++plummets > kMaxPlummets)
                ThrowError("more than %zu plummets", kMaxPlummets);
            stacks[static_cast<size_t>(peg)].push_back(static_cast<int>(t));
        }
    }
    return stacks;
}

} // namespace scales
} // namespace zel
