/*
 * Handles the letters, selection and swaps of one anagram word. Click makes a clicked letter a
 * selection with a rising highlight, and at the second letter starts a TLetterSwap; Update moves
 * highlights and swaps on, and when a swap arrives exchanges the two letters and their tile
 * variants and fades their highlights. A word is solved once it reads as its target with no
 * highlight left, and the task's drawing reads swap positions through SwapOf.
 */
#include "anagram_word.h"

#include <algorithm>
#include <cmath>

#include "game/frontend/ui_resources.h"
#include "game/minigames/anagram/anagram_layout.h"
#include "game/minigames/common/minigame_services.h"

namespace zel {

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

// Click pairs only two different selected letters, so mDistance is at least one cell width; each
// letter's target is the other's starting x.
TLetterSwap::TLetterSwap(int a, int b, int wordX, int wordY, int cellWidth) {
    mLeft = std::min(a, b);
    mRight = std::max(a, b);
    mLeftX = static_cast<float>(wordX + mLeft * cellWidth);
    mRightX = static_cast<float>(wordX + mRight * cellWidth);
    mLeftY = mRightY = mBaseY = static_cast<float>(wordY);
    mLeftTargetX = mRightX;
    mRightTargetX = mLeftX;
    mDistance = mRightX - mLeftX;
}

void TLetterSwap::Advance(float dt) {
    // Speed is the base speed plus a sine bump over the distance: with a distance of 100 it starts
    // at 10 per second and reaches 710 half-way. Both letters move the same step, so they arrive
    // in the same frame.
    const float step = (7.0f * mDistance * std::sin(kPi * mTravelled / mDistance) + kBaseSpeed) * dt;
    mTravelled += step;
    // Clamping to the targets makes Arrived exact; once mTravelled reaches mDistance both are
    // there, and Update removes the swap before it is drawn again.
    mLeftX = std::min(mLeftX + step, mLeftTargetX);
    mRightX = std::max(mRightX - step, mRightTargetX);
    // The lift follows the same sine, 0 at both ends and kLift half-way, with the two letters
    // mirrored about the line.
    const float h = kLift * std::sin(kPi * mTravelled / mDistance);
    mLeftY = mBaseY + h;
    mRightY = mBaseY - h;
}

TAnagramWord::TAnagramWord(const std::wstring& target, int x, int y, int cellWidth, int cellHeight)
    : mTarget(target), mCurrent(target), mVariants(target.size(), 0), mX(x), mY(y), mCellWidth(cellWidth),
      mCellHeight(cellHeight) {}

// Starts again from the target, so repeated shuffles do not build on each other.
void TAnagramWord::Shuffle() {
    mCurrent = mTarget;
    anagram::ShuffleWord(mCurrent);
    for (int& v : mVariants)
        v = minigame::RandomBelow(kVariants);
}

// Only the letters change; selection, highlights, swaps and variants are left as they are.
void TAnagramWord::PutInOrder() {
    mCurrent = mTarget;
}

// A letter without a highlight is ignored; a fading one is removed by Update once its ramp is back
// at zero.
void TAnagramWord::FadeHighlight(int letter) {
    const auto it = mHighlights.find(letter);
    if (it != mHighlights.end())
        it->second.mSpeed = -1.0f;
}

void TAnagramWord::Update(float dt) {
    for (auto it = mHighlights.begin(); it != mHighlights.end();) {
        it->second.Advance(dt);
        // Gone once it has faded back; a highlight just lit (value 0, rising) stays.
        if (it->second.IsAtZero() && it->second.mSpeed <= 0.0f)
            it = mHighlights.erase(it);
        else
            ++it;
    }
    for (auto it = mSwaps.begin(); it != mSwaps.end();) {
        it->Advance(dt);
        if (!it->Arrived()) {
            ++it;
            continue;
        }
        // The letters change places only on arrival; until then the drawing shows them at the
        // swap's positions, so they appear in their new cells without a jump.
        std::swap(mCurrent[static_cast<size_t>(it->mLeft)], mCurrent[static_cast<size_t>(it->mRight)]);
        std::swap(mVariants[static_cast<size_t>(it->mLeft)], mVariants[static_cast<size_t>(it->mRight)]);
        FadeHighlight(it->mLeft);
        FadeHighlight(it->mRight);
        it = mSwaps.erase(it);
    }
    // mSolved is never cleared; Restart builds new words instead.
    if (InOrder() && mHighlights.empty())
        mSolved = true;
}

// Example with cells 40 wide and mX 100: points with x from 80 to 119 give letter 0, and 120 gives
// letter 1.
int TAnagramWord::LetterAt(int px, int py) const {
    const int top = mY - mCellHeight / 2;
    if (py < top || py >= top + mCellHeight)
        return -1;
    const int index = (px + mCellWidth / 2 - mX) / mCellWidth;
    // The division truncates towards zero: up to a cell left of the first letter still finds it.
    if (index < 0 || index >= static_cast<int>(mCurrent.size()))
        return -1;
    return index;
}

// A letter is in at most one swap, because Click refuses letters that are already swapping.
const TLetterSwap* TAnagramWord::SwapOf(int letter) const {
    for (const TLetterSwap& s : mSwaps)
        if (s.Holds(letter))
            return &s;
    return nullptr;
}

void TAnagramWord::Click(int px, int py) {
    // A word already in order ignores every click, including one that would clear its selection.
    if (InOrder())
        return;
    const int letter = LetterAt(px, py);
    if (letter >= 0 && SwapOf(letter))
        return;
    if (letter < 0) {
        mSelection.clear();
        for (auto& h : mHighlights)
            h.second.mSpeed = -1.0f;
        return;
    }
    const auto selected = std::find(mSelection.begin(), mSelection.end(), letter);
    if (selected != mSelection.end()) {
        mSelection.erase(selected);
        FadeHighlight(letter);
        return;
    }
    mSelection.push_back(letter);
    const auto lit = mHighlights.find(letter);
    if (lit == mHighlights.end())
        mHighlights.emplace(letter, TTimeRamp(kHighlightTime, 0.0f, 1.0f));
    else
        lit->second.mSpeed = 1.0f;
    // The two highlights stay lit until the swap arrives, when Update fades them.
    if (mSelection.size() == 2) {
        mSwaps.emplace_back(mSelection[0], mSelection[1], mX, mY, mCellWidth);
        mSelection.clear();
        Ui().PlaySound(GSE_ANAGRAM_MOVE);
    } else {
        Ui().PlaySound(GSE_ANAGRAM_CLICK);
    }
}

} // namespace zel
