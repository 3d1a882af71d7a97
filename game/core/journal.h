#pragma once
// What a player keeps beside the profile: the case journal (the dialog lines read, stage by stage, the
// current objective, the letters and articles read) and the trophies earned. It lives in a file of its
// own, "profiles/<id>.journal.xml", so the profile file stays exactly what it was.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zel {

// The trophies in the order the Trophies screen lists them. Each has a picture (regions::trophies) and
// the texts "_trophy_<id>" (its name) and "_trophy_<id>_text" (how it is earned).
enum TTrophy {
    TROPHY_FIRST_CASE,      // the first stage finished
    TROPHY_SHARP_EYE,       // a hidden-object scene without a miss
    TROPHY_QUICK_EYE,       // classic mode: a scene found with more than half of its time left
    TROPHY_OWN_WITS,        // a stage finished without a hint
    TROPHY_PUZZLER,         // a puzzle solved without skipping it
    TROPHY_NOTHING_SKIPPED, // the story finished without skipping a puzzle
    TROPHY_HIDDEN_HINT,     // a hint hidden in a scene found
    TROPHY_CITY_LIGHTS,     // every window of the city map lit
    TROPHY_ALL_LETTERS,     // every letter of the story read
    TROPHY_ALL_ARTICLES,    // every newspaper article read
    TROPHY_LANTERN_ENDING,  // the story finished with the parcel left shut
    TROPHY_PARCEL_ENDING,   // the story finished with the parcel opened
    TROPHY_BOTH_ENDINGS,    // both of the above
    TROPHY_CLASSIC_STORY,   // the story finished in classic (timed) mode
    TROPHY_COUNT
};

// "first_case", ... : the trophy's name in the file and in its text ids; null outside the table.
const char* TrophyKey(int trophy);

struct TJournalLine {
    std::wstring mSpeaker; // empty for the narrator
    std::wstring mText;
    bool operator==(const TJournalLine& o) const { return mSpeaker == o.mSpeaker && mText == o.mText; }
};

struct TJournalStage {
    std::string mName;
    std::vector<TJournalLine> mLines;
    bool operator==(const TJournalStage& o) const { return mName == o.mName && mLines == o.mLines; }
};

struct TJournal {
    // What one file may hold: a damaged or hostile file cannot make the game read without end.
    static constexpr size_t kMaxStages = 64;
    static constexpr size_t kMaxLinesPerStage = 600;
    static constexpr size_t kMaxTextLength = 4000;
    static constexpr size_t kMaxNames = 128;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr int kMaxStageCount = 1000;

    // The story of the game being played (a new game starts it empty).
    std::vector<TJournalStage> mStages;
    std::wstring mObjective;
    std::vector<std::string> mLetters;
    std::vector<std::string> mArticles;
    bool mSkippedPuzzle = false;
    // The progress the player choice shows: the stages opened, of how many, and the mode (1 classic).
    int mStagesReached = 0;
    int mStageCount = 0;
    int mClassic = 1;
    // Kept across games.
    std::array<bool, TROPHY_COUNT> mTrophies{};

    int TrophyCount() const;
    // Starts a new story; the trophies stay.
    void NewStory(int classic);
    bool operator==(const TJournal& o) const;
};

namespace journal {

// "profiles/<id>.journal.xml".
std::string JournalPath(int id);
// The document of a journal.
std::vector<uint8_t> Text(const TJournal& journal);
// Reads a document; anything malformed or beyond the limits throws.
TJournal Parse(const std::vector<uint8_t>& bytes);
// The journal of that player; a missing file gives an empty journal, a damaged one is set aside, logged
// and gives an empty journal too. Never throws.
TJournal Load(int id);
// The same for a look at another player's journal: a damaged file gives an empty journal and stays where
// it is (its owner's next load deals with it).
TJournal Peek(int id);
// Writes the file crash-safely (temporary file, flush, rename); failures are logged.
void Save(int id, const TJournal& journal);

} // namespace journal
} // namespace zel
