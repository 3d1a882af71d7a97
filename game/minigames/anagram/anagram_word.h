#pragma once
// One word of an anagram: its letters in their present order, the player's selection of up to two
// letters, their highlights, and the swaps that carry two letters past each other in an arc.
#include <map>
#include <string>
#include <vector>

#include "game/common/zel_base.h"

namespace zel {

// Two letters of a word changing places: the left one dips below the line, the right one rises
// above it, fastest half-way.
struct TLetterSwap {
    static constexpr float kBaseSpeed = 10.0f;
    static constexpr float kLift = 20.0f;

    int mLeft = 0; // the letter with the smaller x
    int mRight = 0;
    float mLeftX = 0.0f, mLeftY = 0.0f;
    float mRightX = 0.0f, mRightY = 0.0f;
    float mLeftTargetX = 0.0f;
    float mRightTargetX = 0.0f;
    float mBaseY = 0.0f;
    float mDistance = 0.0f;
    float mTravelled = 0.0f;

    TLetterSwap(int a, int b, int wordX, int wordY, int cellWidth);
    void Advance(float dt);
    bool Arrived() const { return mLeftX == mLeftTargetX && mRightX == mRightTargetX; }
    bool Holds(int letter) const { return letter == mLeft || letter == mRight; }
};

class TAnagramWord {
public:
    static constexpr float kHighlightTime = 0.2f;
    static constexpr int kVariants = 12;

    TAnagramWord(const std::wstring& target, int x, int y, int cellWidth, int cellHeight);

    // Mixes the letters and gives every letter a tile variant.
    void Shuffle();
    // Every letter in its place at once.
    void PutInOrder();
    // Highlights and swaps move on by dt; the word is solved once it reads right and its highlights
    // have faded.
    void Update(float dt);
    // A click anywhere: on one of its letters it selects or swaps, elsewhere it clears the selection.
    void Click(int px, int py);
    // The letter under a point, or -1.
    int LetterAt(int px, int py) const;
    // The swap a letter is part of, or null.
    const TLetterSwap* SwapOf(int letter) const;
    bool InOrder() const { return mCurrent == mTarget; }

    bool mSolved = false;
    std::wstring mTarget;
    std::wstring mCurrent;
    std::vector<int> mVariants;
    int mX = 0; // centre of letter 0
    int mY = 0;
    int mCellWidth = 1;
    int mCellHeight = 1;
    float mAlpha = 1.0f; // of the shadows
    std::vector<int> mSelection;
    std::map<int, TTimeRamp> mHighlights;
    std::vector<TLetterSwap> mSwaps;

private:
    void FadeHighlight(int letter);
};

} // namespace zel
