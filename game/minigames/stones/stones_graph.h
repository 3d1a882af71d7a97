#pragma once
// The stones and links of a level's "graph" element.
#include <cstddef>
#include <vector>

class TiXmlElement;

namespace zel {

enum TStoneType { STONE_MOVABLE = 0, STONE_FIXED = 1, STONE_CRYSTAL = 2 };

struct TStoneSpec {
    int mNumber = 0;
    TStoneType mType = STONE_MOVABLE;
    int mX = 0; // centre on the screen
    int mY = 0;
};

struct TStonesGraph {
    std::vector<TStoneSpec> mStones;
    // Links as indices into mStones, in creation order: never a stone to itself, never a crystal, and
    // no pair twice.
    std::vector<std::pair<int, int>> mLinks;
};

namespace stones {

// Far more than a puzzle of one screen can show.
constexpr size_t kMaxStones = 64;
constexpr size_t kMaxLinks = 128;
constexpr size_t kMaxLinkElements = 1024;

// Reads "graph" below the level's root: the "Stone" elements of "nodes_list" and the "Link" elements
// of the "links_list" that follows it. A link joins the first stones with its numbers; a link naming
// a number that no stone has is an error, and so are coordinates beyond the level bound and more
// stones or links than the bounds above.
TStonesGraph ReadGraph(const TiXmlElement& root);

} // namespace stones
} // namespace zel
