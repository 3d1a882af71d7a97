#pragma once
// What a mosaic level file holds, read without the game: the variant, the board's place, counts and
// timing, and the names of its two pictures.
#include <string>

#include "game/minigames/mosaic/mosaic_board.h"

class TiXmlElement;

namespace zel {

struct TMosaicLevel {
    TMosaicOptions mOptions; // its pictures are left empty
    // Picture names, relative to the minigame's picture folder.
    std::string mBackground;
    std::string mCrop;
};

namespace mosaic {

// Reads the level's "options" element, failing with the level's messages.
TMosaicLevel ReadLevel(const TiXmlElement& options);

} // namespace mosaic
} // namespace zel
