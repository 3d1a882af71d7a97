#pragma once
// The phrase of an anagram as words on a grid of letter cells: where the phrase breaks into words,
// how the words fill centred lines, and how a word's letters are mixed.
#include <string>
#include <vector>

namespace zel {

// The letter grid of a level.
struct TAnagramGrid {
    int mCenterX = 0;    // horizontal centre of the grid
    int mTopY = 0;       // y of line 0
    int mTopLine = 0;    // the first line used
    int mColumns = 1;    // letters per line, spaces included
    int mCellWidth = 1;  // > 0
    int mCellHeight = 1; // > 0
};

// The centre of a word's first letter.
struct TWordPlace {
    int mX = 0;
    int mY = 0;
    bool operator==(const TWordPlace& o) const { return mX == o.mX && mY == o.mY; }
};

namespace anagram {

constexpr size_t kMaxPhrase = 255;
constexpr size_t kMaxWord = 31;

// Words at spaces; a space met before a word has begun is a letter of that word. A phrase or a word
// too long for the game's buffers is "append overflow".
std::vector<std::wstring> SplitWords(const std::wstring& phrase);

// Lines of whole words, each line centred on the grid by whole cells. A word that fits no line
// stands alone on one, starting left of the grid; when it is the first word, an empty line comes
// before it.
std::vector<TWordPlace> LayOut(const std::vector<std::wstring>& words, const TAnagramGrid& grid);

// The standard shuffle over the C library's random numbers, on letters first..last (inclusive).
void ShuffleRange(std::wstring& letters, size_t first, size_t last);
// A word's letters mixed: short words wholly, longer ones in three overlapping windows (the middle,
// then the first three letters, then the last three), so that no letter travels far.
void ShuffleWord(std::wstring& letters);

} // namespace anagram
} // namespace zel
