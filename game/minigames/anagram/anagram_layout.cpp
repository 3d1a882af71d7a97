/*
 * Turns a phrase into words, places the words in centred lines of grid cells, and mixes a word's
 * letters in place. SplitWords feeds LayOut, whose places share the index of their word, and
 * ShuffleWord mixes one word at a time through ShuffleRange.
 */
#include "anagram_layout.h"

#include "game/common/zel_base.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {
namespace anagram {

// Example: "ab  cd" gives "ab" and " cd", because the second space meets an empty word and becomes
// its first letter.
std::vector<std::wstring> SplitWords(const std::wstring& phrase) {
    if (phrase.size() > kMaxPhrase)
        ThrowError("append overflow");
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : phrase) {
        if (c == L' ' && !word.empty()) {
            words.push_back(word);
            word.clear();
            continue;
        }
        // The check comes before the push, so a word of kMaxWord letters passes and the next
        // letter fails.
        if (word.size() >= kMaxWord)
            ThrowError("append overflow");
        word.push_back(c);
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Example with 10 columns and words of 2, 3 and 5 letters: the open length goes 2, then 2+1+3 = 6,
// and 6+1+5 = 12 > 10 closes the line. The first line starts at column (10-6)/2 = 2 with the
// second word at column 5, and the last word starts at column (10-5)/2 = 2 of the next line.
std::vector<TWordPlace> LayOut(const std::vector<std::wstring>& words, const TAnagramGrid& grid) {
    const int left =
        static_cast<int>(static_cast<float>(grid.mCenterX) -
                         static_cast<float>(grid.mCellWidth) * static_cast<float>(grid.mColumns) / 2.0f);
    int y = grid.mTopY + grid.mTopLine * grid.mCellHeight;
    std::vector<TWordPlace> places(words.size());
    std::vector<size_t> line; // the words of the open line
    int length = -1;          // letters and gaps of the open line; -1 when it is empty
    auto close = [&] {
        // The division truncates towards zero, so an odd spare count puts the extra cell on the
        // right, and a word wider than the grid gets a negative column, e.g. (10-13)/2 = -1.
        int column = (grid.mColumns - length) / 2;
        for (size_t w : line) {
            places[w] = TWordPlace{left + column * grid.mCellWidth, y};
            column += static_cast<int>(words[w].size()) + 1;
        }
        y += grid.mCellHeight;
        line.clear();
        length = -1;
    };
    for (size_t w = 0; w < words.size(); ++w) {
        const int n = static_cast<int>(words[w].size());
        // For the first word length+1 is 0, so only a word longer than the grid closes here, and
        // then the line it closes is empty and only moves y down one cell height.
        if (length + 1 + n > grid.mColumns)
            close();
        line.push_back(w);
        length += 1 + n;
    }
    if (!line.empty())
        close();
    return places;
}

// Each step swaps letter k with one drawn from first..k, so every order of the range is equally
// likely; last must be below the string's size, and a one-letter range is left as it is.
void ShuffleRange(std::wstring& letters, size_t first, size_t last) {
    for (size_t k = first + 1; k <= last; ++k) {
        const size_t j = first + static_cast<size_t>(minigame::RandomBelow(static_cast<int>(k - first + 1)));
        std::swap(letters[k], letters[j]);
    }
}

void ShuffleWord(std::wstring& letters) {
    const size_t n = letters.size();
    if (n == 0)
        return;
    if (n <= 4) {
        ShuffleRange(letters, 0, n - 1);
        return;
    }
    // With 5 letters the middle window is letter 2 alone, so only the two end windows, which share
    // letter 2, mix anything.
    ShuffleRange(letters, 2, n - 3);
    ShuffleRange(letters, 0, 2);
    ShuffleRange(letters, n - 3, n - 1);
}

} // namespace anagram
} // namespace zel
