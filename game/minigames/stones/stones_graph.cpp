/*
 * Builds a TStonesGraph from the level XML: the Stone elements are read in document order with
 * their coordinates, numbers and checked types, then each Link element becomes a pair of stone
 * indices. Numbers are mapped to indices by linear search, so all stones must be read before any
 * link. Naming a pair again toggles it off. The limits are checked while reading, which bounds
 * both the duplicate scan here and the board's pairwise work each frame.
 */
#include "stones_graph.h"

#include <tinyxml.h>

#include "game/common/zel_base.h"
#include "game/minigames/common/level_values.h"

namespace zel {
namespace stones {

namespace {

using minigame::CoordinateAttribute;
using minigame::IntAttribute;

// The first stone with the number wins, so a number given twice always resolves to the earlier
// stone.
int StoneIndex(const TStonesGraph& graph, int number) {
    for (size_t i = 0; i < graph.mStones.size(); ++i)
        if (graph.mStones[i].mNumber == number)
            return static_cast<int>(i);
    // Nothing could be drawn or tested for a link that ends nowhere.
    ThrowError("a Link names the stone %d, which is not in the nodes_list", number);
}

} // namespace

TStonesGraph ReadGraph(const TiXmlElement& root) {
    const TiXmlElement& graphElement = xml::RequireUniqueChild(&root, "graph");
    const TiXmlElement& nodes = xml::RequireUniqueChild(&graphElement, "nodes_list");
    // NextSiblingElement only looks forward, so a links_list placed before nodes_list is not
    // found.
    const TiXmlElement* links = nodes.NextSiblingElement("links_list");
    if (!links)
        ThrowError("can't find 'links_list' xml element");

    TStonesGraph graph;
    for (const TiXmlElement* s = nodes.FirstChildElement("Stone"); s; s = s->NextSiblingElement("Stone")) {
        // Checked before the push: 64 stones pass and the 65th throws.
        if (graph.mStones.size() == kMaxStones)
            ThrowError("more than %zu stones", kMaxStones);
        TStoneSpec stone;
        stone.mX = CoordinateAttribute(*s, "x");
        stone.mY = CoordinateAttribute(*s, "y");
        stone.mNumber = IntAttribute(*s, "number");
        const int type = IntAttribute(*s, "type");
        // The range is checked before the cast, so mType only ever holds one of the three enum
        // values.
        if (type < STONE_MOVABLE || type > STONE_CRYSTAL)
            ThrowError("stone %d has the type %d; types are 0 (movable), 1 (fixed) and 2 (crystal)",
                       stone.mNumber, type);
        stone.mType = static_cast<TStoneType>(type);
        graph.mStones.push_back(stone);
    }
    size_t elements = 0;
    for (const TiXmlElement* l = links->FirstChildElement("Link"); l; l = l->NextSiblingElement("Link")) {
        // Each one is checked against every link so far.
        if (++elements > kMaxLinkElements)
            ThrowError("more than %zu Link elements", kMaxLinkElements);
        const int first = StoneIndex(graph, IntAttribute(*l, "first"));
        const int second = StoneIndex(graph, IntAttribute(*l, "second"));
        // Self-links and links touching a crystal are dropped silently rather than rejected.
        if (first == second || graph.mStones[static_cast<size_t>(first)].mType == STONE_CRYSTAL ||
            graph.mStones[static_cast<size_t>(second)].mType == STONE_CRYSTAL)
            continue;
        // A link given again takes the first one away.
        bool removed = false;
        // Either orientation matches, so 3-5 followed by 5-3 cancels; three mentions of one pair
        // leave a single link.
        for (auto it = graph.mLinks.begin(); it != graph.mLinks.end(); ++it)
            if ((it->first == first && it->second == second) ||
                (it->first == second && it->second == first)) {
                // erase keeps the order of the remaining links; the break is needed because it
                // invalidates the iterator.
                graph.mLinks.erase(it);
                removed = true;
                break;
            }
        if (!removed)
            graph.mLinks.emplace_back(first, second);
    }
    // The board tests every pair of links in every frame.
    if (graph.mLinks.size() > kMaxLinks)
        ThrowError("%zu links; a level holds at most %zu", graph.mLinks.size(), kMaxLinks);
    // The bound applies to the list left after toggling, so an interim list above 128 that
    // removals bring back to 128 is accepted.
    return graph;
}

} // namespace stones
} // namespace zel
