#pragma once
// What an anagram level file holds, read without the game: its pictures' names, the key of its
// localized phrase, its id and the letter grid.
#include <string>

#include "game/minigames/anagram/anagram_layout.h"

class TiXmlElement;

namespace zel {

struct TAnagramLevel {
    // Picture names, relative to the minigames' picture folder.
    std::string mBackground;
    std::string mNumber;
    std::string mPhrase; // the phrase's key in the strings, without the "_anagram_" prefix
    int mId = 0;
    TAnagramGrid mGrid;
    int mLinesY = 0; // read; the lines are as many as the phrase needs
    int mNumberX = 0;
    int mNumberY = 0;
};

namespace anagram {

// Reads the level's "options" element, failing with the level's messages.
TAnagramLevel ReadLevel(const TiXmlElement& options);

} // namespace anagram
} // namespace zel
