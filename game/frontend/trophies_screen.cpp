/*
 * Builds the trophies screen's texts and the player-progress line from the journal. Fill writes a
 * title and an earned count, then lays the trophies out in rows of kColumns cells. Each cell holds
 * the trophy's name, the text saying how it is earned, its index and whether the current journal
 * has it. PlayerProgressText reads the journal of one player id, not the current one.
 */
#include "trophies_screen.h"

#include <algorithm>
#include <string>

#include "game/core/journal_keeper.h"

namespace zel {

namespace {
// Trophies per row. The last row holds whatever is left over.
constexpr int kColumns = 2;
constexpr int kRowHeight = 72;
} // namespace

std::wstring PlayerProgressText(int id) {
    const TJournal journal = journal::OfPlayer(id);
    // A player starts with the first case open.
    const int reached = journal.mStageCount > 0 ? std::max(1, journal.mStagesReached) : 0;
    return WithNumbers(BookText("_player_progress"), {reached, journal.mStageCount}) + L", " +
           BookText(journal.mClassic ? "_player_mode_classic" : "_player_mode_relax") + L", " +
           WithNumbers(BookText("_player_trophies"), {journal.TrophyCount()});
}

void TTrophiesDialog::Fill() {
    const TJournal& journal = journal::Current();
    mTitle = BookText("_trophies_title");
    mSubtitle = WithNumbers(BookText("_trophies_earned"), {journal.TrophyCount(), TROPHY_COUNT});
    // Each outer step starts a row at index t. With five trophies, rows start at 0, 2 and 4, and
    // the inner bound c < TROPHY_COUNT leaves the last row with one cell.
    for (int t = 0; t < TROPHY_COUNT; t += kColumns) {
        TBookRow row;
        row.mHeight = kRowHeight;
        for (int c = t; c < t + kColumns && c < TROPHY_COUNT; ++c) {
            // The name's text id is "_trophy_" plus the trophy key. The how-to text uses the same
            // id with "_text" appended.
            const std::string key = std::string("_trophy_") + TrophyKey(c);
            row.mCells.push_back(TBookCell{BookText(key.c_str()), BookText((key + "_text").c_str()), c,
                                           journal.mTrophies[static_cast<size_t>(c)]});
        }
        mRows.push_back(std::move(row));
    }
    LOG_INFO("trophies shown: %d of %d earned", journal.TrophyCount(), static_cast<int>(TROPHY_COUNT));
}

} // namespace zel
