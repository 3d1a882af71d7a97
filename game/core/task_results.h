#pragma once
// What a player did in one task, for the completion box: the time it took, the misses and the hints
// spent, and in the timed game the time still on the clock.
#include <string>
#include <vector>

namespace zel {

class TLevelClock;

struct TTaskResults {
    // Seconds of frames in which the task ran (a paused game, an open menu or box add nothing).
    float mSeconds = 0.0f;
    int mMisses = 0;
    int mHintsUsed = 0;
    // Only tasks that have such a thing show it: a hidden-object scene counts clicks on nothing and
    // spends hints; a memory game counts pairs that did not match.
    bool mCountsMisses = false;
    bool mUsesHints = false;

    // Back to nothing counted (a restarted task); what the task counts stays.
    void Clear() {
        mSeconds = 0.0f;
        mMisses = 0;
        mHintsUsed = 0;
    }
};

// One cell of the results row: a caption over its value.
struct TResultCell {
    std::wstring mLabel;
    std::wstring mValue;
};

// The captions of the cells, localized.
struct TResultLabels {
    std::wstring mTime;
    std::wstring mMisses;
    std::wstring mHints;
    std::wstring mTimeLeft;
};

// The cells in reading order: time taken, misses and hints when the task has them, then the time left
// when a clock ran (null: the untimed game).
std::vector<TResultCell> ResultCells(const TTaskResults& results, const TLevelClock* clock,
                                     const TResultLabels& labels);

// The captions from the localized texts (the id itself for a text the strings file lacks).
TResultLabels LocalizedResultLabels();

} // namespace zel
