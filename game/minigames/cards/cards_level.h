#pragma once
// What a memory cards level file holds, read without the game: the board's place and timing, the
// names of its pictures and the pairs each face may give.
#include <string>
#include <vector>

#include "game/minigames/cards/cards_board.h"

class TiXmlElement;

namespace zel {

struct TCardsLevel {
    int mBackX = 0; // the background's top-left corner
    int mBackY = 0;
    TCardsLayout mLayout;
    // Picture names, relative to the minigame's picture folder.
    std::string mCardBack;
    std::string mBackground;
    std::string mCardBody;
    std::vector<std::string> mFaces; // faces 1..F
    std::vector<int> mPairs;         // pairs of faces 1..F
};

namespace cards {

// Boards larger than this are not memory games but broken files.
constexpr int kMaxSide = 100;
// A face more than the largest board can deal is never shown, yet its picture would be loaded.
constexpr int kMaxFaces = kMaxSide * kMaxSide / 2;

// Reads the level's "options" element, failing with the level's messages.
TCardsLevel ReadLevel(const TiXmlElement& options);

} // namespace cards
} // namespace zel
