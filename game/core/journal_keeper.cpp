/*
 * Keeps one journal in memory, for the player the profile system has selected, and reloads it
 * whenever that selection changes; the old player's unsaved changes are written first. The
 * screens' reports change that journal through MarkChanged, which either writes the file at once
 * or leaves it dirty for the next Flush. TaskStarted and TaskFinished both flush. The counters of
 * the running task and stage (misses, hints, time limit, skip) live only in the keeper and decide
 * the trophies. Each new trophy waits in a queue until PopEarned hands it out. The catalogue set
 * by SetCatalogue survives Forget.
 */
#include "journal_keeper.h"

#include <algorithm>
#include <deque>

#include "game/core/player_profiles.h"
#include "tessel/common/log.h"

namespace zel {
namespace journal {

namespace {

constexpr int kNoPlayer = -1;

// mLoaded and mId say whose journal mJournal holds; mDirty marks changes not yet written to its
// file.
struct TKeeper {
    bool mLoaded = false;
    int mId = kNoPlayer;
    TJournal mJournal;
    bool mDirty = false;
    std::string mStage; // the stage being played; empty between stages
    // The running task and stage.
    bool mTaskScene = false;
    float mTaskTimeout = 0.0f;
    int mTaskMisses = 0;
    bool mTaskSkipped = false;
    int mStageHints = 0;
    // Trophies earned since this player's journal was loaded, oldest first, waiting for PopEarned.
    std::deque<int> mEarned;
    std::vector<std::string> mAllLetters;
    std::vector<std::string> mAllArticles;
    // The catalogue's stage count; while it is 0, Current leaves the journal's own count alone.
    int mStageCount = 0;
};

TKeeper& Keeper() {
    static TKeeper keeper;
    return keeper;
}

// The id of the selected player, or kNoPlayer.
int SelectedId() {
    const TGameProfiles* profiles = GetGameProfiles();
    if (!profiles || profiles->GetCurrentIndex() < 0)
        return kNoPlayer;
    return profiles->GetEntries()[static_cast<size_t>(profiles->GetCurrentIndex())].mId;
}

// Whether the player of that id is still on the list (a deleted player's journal is not written again).
bool IsListed(int id) {
    const TGameProfiles* profiles = GetGameProfiles();
    // Without a profile system every id counts as listed, so the journal is still written.
    if (!profiles)
        return true;
    const std::vector<tessel::TProfileEntry>& entries = profiles->GetEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [id](const tessel::TProfileEntry& e) { return e.mId == id; });
}

// writeNow is false for frequent small changes (a dialog line, entering a stage), which wait for
// the next Flush.
void MarkChanged(bool writeNow) {
    Keeper().mDirty = true;
    if (writeNow)
        Flush();
}

void Award(TTrophy trophy) {
    TJournal& journal = Current();
    bool& earned = journal.mTrophies[static_cast<size_t>(trophy)];
    // A trophy already held returns here, so it is queued, logged and written only once.
    if (earned)
        return;
    earned = true;
    Keeper().mEarned.push_back(trophy);
    LOG_INFO("trophy earned: %s", TrophyKey(trophy));
    MarkChanged(true);
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Every name of the catalogue is in the list (a catalogue of none earns nothing).
bool HasAll(const std::vector<std::string>& list, const std::vector<std::string>& catalogue) {
    // The emptiness test matters because all_of over an empty catalogue is true: before
    // SetCatalogue, reading one letter would otherwise earn the trophy.
    return !catalogue.empty() && std::all_of(catalogue.begin(), catalogue.end(),
                                             [&](const std::string& n) { return Contains(list, n); });
}

void AddName(std::vector<std::string>& list, const std::string& name) {
    // An empty, too long or repeated name, or one past the 128th, is dropped without marking the
    // journal changed.
    if (name.empty() || name.size() > TJournal::kMaxNameLength || Contains(list, name) ||
        list.size() >= TJournal::kMaxNames)
        return;
    list.push_back(name);
    MarkChanged(true);
}

TJournalStage& StageEntry(TJournal& journal, const std::string& name) {
    for (TJournalStage& stage : journal.mStages)
        if (stage.mName == name)
            return stage;
    // With 64 stages already, a new name gets the last stage's entry instead of a new one.
    if (journal.mStages.size() >= TJournal::kMaxStages)
        return journal.mStages.back();
    journal.mStages.push_back(TJournalStage{name, {}});
    return journal.mStages.back();
}

} // namespace

void SetCatalogue(std::vector<std::string> letters, std::vector<std::string> articles, int stageCount) {
    TKeeper& k = Keeper();
    k.mAllLetters = std::move(letters);
    k.mAllArticles = std::move(articles);
    k.mStageCount = stageCount;
}

int StageCount() {
    return Keeper().mStageCount;
}

// Another player's journal is read through Peek, so the keeper's loaded journal, its dirty flag
// and its queue stay untouched.
TJournal OfPlayer(int id) {
    if (id == SelectedId())
        return Current();
    TJournal journal = Peek(id);
    journal.mStageCount = std::min(Keeper().mStageCount, TJournal::kMaxStageCount);
    return journal;
}

TJournal& Current() {
    TKeeper& k = Keeper();
    const int id = SelectedId();
    // Flush must run before mId changes, because it writes to the file of k.mId, the player being
    // left.
    if (!k.mLoaded || id != k.mId) {
        if (k.mLoaded)
            Flush();
        // Without a selected player the journal lives in memory only: Flush never saves kNoPlayer.
        k.mJournal = id == kNoPlayer ? TJournal{} : Load(id);
        k.mId = id;
        k.mLoaded = true;
        k.mDirty = false;
        // The queue is cleared so the previous player's trophies get no toast for the new one.
        k.mEarned.clear();
    }
    if (k.mStageCount > 0)
        k.mJournal.mStageCount = std::min(k.mStageCount, TJournal::kMaxStageCount);
    return k.mJournal;
}

void Flush() {
    TKeeper& k = Keeper();
    if (!k.mLoaded || !k.mDirty)
        return;
    // The flag is cleared before saving, so a failed save is not tried again until the next
    // change.
    k.mDirty = false;
    // A player deleted from the list does not get its journal file back.
    if (k.mId != kNoPlayer && IsListed(k.mId))
        Save(k.mId, k.mJournal);
}

void Forget() {
    TKeeper& k = Keeper();
    // The catalogue describes the story, not a player, so it is taken out before the reset and put
    // back.
    const std::vector<std::string> letters = std::move(k.mAllLetters);
    const std::vector<std::string> articles = std::move(k.mAllArticles);
    const int stages = k.mStageCount;
    k = TKeeper{};
    SetCatalogue(letters, articles, stages);
}

void NewStory(int classic) {
    Current().NewStory(classic);
    // One stage open if the story has any: a count of 5 gives 1, a count of 0 gives 0.
    Current().mStagesReached = std::min(1, Current().mStageCount);
    Keeper().mStage.clear();
    LOG_INFO("journal: a new story in %s mode", classic ? "classic" : "relaxed");
    MarkChanged(true);
}

void SetProgress(int stagesReached, int classic) {
    TJournal& journal = Current();
    // Clamped to the known count: 7 with 5 stages gives 5, and anything gives 0 before the
    // catalogue is set.
    const int reached = std::clamp(stagesReached, 0, journal.mStageCount);
    if (reached == journal.mStagesReached && classic == journal.mClassic)
        return;
    journal.mStagesReached = reached;
    journal.mClassic = classic ? 1 : 0;
    MarkChanged(true);
}

void EnterStage(const std::string& name) {
    TKeeper& k = Keeper();
    // Cut to kMaxNameLength so the stage name stays within the journal's name limit.
    k.mStage = name.substr(0, TJournal::kMaxNameLength);
    k.mStageHints = 0;
    // The entry is made now, so the stage appears in the journal before any of its lines.
    StageEntry(Current(), k.mStage);
    MarkChanged(false);
}

void RecordLine(const std::wstring& speaker, const std::wstring& text) {
    TJournal& journal = Current();
    TKeeper& k = Keeper();
    // A script played between stages (a letter's, the map's) belongs to the case last played.
    TJournalStage& stage =
        !k.mStage.empty() || journal.mStages.empty() ? StageEntry(journal, k.mStage) : journal.mStages.back();
    TJournalLine line{speaker.substr(0, TJournal::kMaxTextLength), text.substr(0, TJournal::kMaxTextLength)};
    // A stage played again replays its lines: the journal keeps each once.
    if (line.mText.empty() || stage.mLines.size() >= TJournal::kMaxLinesPerStage ||
        std::find(stage.mLines.begin(), stage.mLines.end(), line) != stage.mLines.end())
        return;
    stage.mLines.push_back(std::move(line));
    MarkChanged(false);
}

void SetObjective(const std::wstring& text) {
    TJournal& journal = Current();
    const std::wstring objective = text.substr(0, TJournal::kMaxTextLength);
    // An unchanged objective causes no write.
    if (journal.mObjective == objective)
        return;
    journal.mObjective = objective;
    MarkChanged(true);
}

void LetterRead(const std::string& name) {
    AddName(Current().mLetters, name);
    // Checked even when the name was a repeat; Award returns early if the trophy is held.
    if (HasAll(Current().mLetters, Keeper().mAllLetters))
        Award(TROPHY_ALL_LETTERS);
}

void ArticleRead(const std::string& name) {
    AddName(Current().mArticles, name);
    if (HasAll(Current().mArticles, Keeper().mAllArticles))
        Award(TROPHY_ALL_ARTICLES);
}

void TaskStarted(bool scene, float timeout) {
    TKeeper& k = Keeper();
    k.mTaskScene = scene;
    // A negative limit counts as 0, no limit, so QUICK_EYE cannot be earned.
    k.mTaskTimeout = std::max(timeout, 0.0f);
    k.mTaskMisses = 0;
    k.mTaskSkipped = false;
    // Writes what piled up since the last write (lines entered, the stage) before the task begins.
    Flush();
}

void Miss() {
    ++Keeper().mTaskMisses;
}

void HintUsed() {
    ++Keeper().mStageHints;
}

void PuzzleSkipped() {
    Keeper().mTaskSkipped = true;
    // Stored in the journal, so it survives reloads and withholds TROPHY_NOTHING_SKIPPED at the
    // story's end.
    Current().mSkippedPuzzle = true;
    MarkChanged(true);
}

void TaskFinished(float timeLeft, bool cheated) {
    const TKeeper& k = Keeper();
    if (cheated) {
        if (!k.mTaskScene)
            PuzzleSkipped();
    } else if (k.mTaskScene) {
        if (k.mTaskMisses == 0)
            Award(TROPHY_SHARP_EYE);
        // More than half left: with a 120-second limit, 61 left gives 122 > 120 and earns it, 60
        // left does not.
        if (k.mTaskTimeout > 0.0f && timeLeft * 2.0f > k.mTaskTimeout)
            Award(TROPHY_QUICK_EYE);
    } else if (!k.mTaskSkipped) {
        Award(TROPHY_PUZZLER);
    }
    Flush();
}

void StageEnded(const TStageOutcome& outcome) {
    TKeeper& k = Keeper();
    // Cleared first, so later lines go to the last stage played.
    k.mStage.clear();
    if (outcome.mCompleted) {
        Award(TROPHY_FIRST_CASE);
        // mStageHints counts the HintUsed calls since EnterStage.
        if (k.mStageHints == 0)
            Award(TROPHY_OWN_WITS);
    }
    if (outcome.mStoryFinished) {
        // Awarded before the check below, so finishing the second ending earns BOTH_ENDINGS in the
        // same call.
        Award(outcome.mParcelEnding ? TROPHY_PARCEL_ENDING : TROPHY_LANTERN_ENDING);
        const TJournal& journal = Current();
        if (journal.mTrophies[TROPHY_PARCEL_ENDING] && journal.mTrophies[TROPHY_LANTERN_ENDING])
            Award(TROPHY_BOTH_ENDINGS);
        if (outcome.mClassic)
            Award(TROPHY_CLASSIC_STORY);
        if (!journal.mSkippedPuzzle)
            Award(TROPHY_NOTHING_SKIPPED);
    }
    // Always written, even when no trophy was earned.
    MarkChanged(true);
}

void BonusHintFound() {
    Award(TROPHY_HIDDEN_HINT);
}

void CityLit() {
    Award(TROPHY_CITY_LIGHTS);
}

bool PopEarned(int& trophy) {
    // Called first so a changed selection loads the new player and clears the old queue before
    // anything is popped.
    Current();
    TKeeper& k = Keeper();
    if (k.mEarned.empty())
        return false;
    trophy = k.mEarned.front();
    k.mEarned.pop_front();
    return true;
}

} // namespace journal
} // namespace zel
