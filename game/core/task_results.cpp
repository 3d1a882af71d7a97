/*
 * Turns a task's counted results into caption and value cells for the completion box, and reads
 * the captions from the localized strings.
 */
#include "task_results.h"

#include <algorithm>

#include "game/core/level_clock.h"
#include "game/localization/localization.h"

namespace zel {

namespace {

std::wstring Count(int n) {
    // A negative count shows as 0.
    return std::to_wstring(std::max(0, n));
}

std::wstring Label(const char* id) {
    const loc::TLocString* text = loc::FindLocString(id);
    // A missing text falls back to its id, widened character by character, so "_results_time"
    // shows as itself.
    return text ? text->mText : std::wstring(id, id + std::char_traits<char>::length(id));
}

} // namespace

std::vector<TResultCell> ResultCells(const TTaskResults& results, const TLevelClock* clock,
                                     const TResultLabels& labels) {
    std::vector<TResultCell> cells;
    // The time is clamped at zero and truncated to whole seconds before formatting, so 61.9
    // seconds show as 61.
    cells.push_back({labels.mTime, FormatClock(static_cast<int>(std::max(0.0f, results.mSeconds)))});
    if (results.mCountsMisses)
        cells.push_back({labels.mMisses, Count(results.mMisses)});
    if (results.mUsesHints)
        cells.push_back({labels.mHints, Count(results.mHintsUsed)});
    // The time-left cell appears only when a clock ran, and it is clamped at zero as well.
    if (clock)
        cells.push_back(
            {labels.mTimeLeft, FormatClock(static_cast<int>(std::max(0.0f, clock->Remaining())))});
    return cells;
}

TResultLabels LocalizedResultLabels() {
    return TResultLabels{Label("_results_time"), Label("_results_misses"), Label("_results_hints"),
                         Label("_results_time_left")};
}

} // namespace zel
