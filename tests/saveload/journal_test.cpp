// The journal file kept beside each profile and the trophies' rules: what is written comes back, a damaged
// file starts an empty journal without stopping anything, deleting a player takes its journal with it, the
// profile files stay byte for byte what they were, and each trophy is earned by what it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "game/core/journal_keeper.h"
#include "game/core/player_profiles.h"
#include "log_capture.h"

using namespace zel;
using testing_support::TLogCapture;
using testing_support::TTestRoots;
namespace stdfs = std::filesystem;

namespace {

// Builds a journal that differs from an empty one in many fields. One line holds a backslash, '&',
// '<', '>' and quotes, and another has an empty speaker, so a round trip through the text form has
// escaping to get right.
TJournal Sample() {
    TJournal j;
    j.mStages = {
        {"stage01",
         {{L"Richard", L"Fog again.\\The lamps are out."}, {L"", L"Narration \u00e9 & <quoted> \"text\""}}},
        {"stage02", {{L"Edna K\u00f6nig", L"Come quietly."}}}};
    j.mObjective = L"Find the lantern's keeper.";
    j.mLetters = {"fog_letter", "curator_note"};
    j.mArticles = {"lantern"};
    j.mSkippedPuzzle = true;
    // Reached must not pass the stage count: the damaged-file cases show that a file with
    // reached="23" of="22" is rejected.
    j.mStagesReached = 2;
    j.mStageCount = 22;
    j.mClassic = 0;
    j.mTrophies[TROPHY_SHARP_EYE] = true;
    j.mTrophies[TROPHY_CLASSIC_STORY] = true;
    return j;
}

// Forget runs on both sides of each test, so keeper state held in memory never carries over from
// one test to the next.
class JournalTest : public ::testing::Test {
protected:
    JournalTest() { journal::Forget(); }
    ~JournalTest() override {
        // Profiles objects are locals inside the tests and are gone by now, so the keeper's
        // pointer to them is cleared before the keeper is forgotten.
        SetGameProfiles(nullptr);
        journal::Forget();
    }
    // Paths are relative to the user folder, which sits under "user/" in the temporary root.
    std::string Read(const std::string& relative) const { return mRoots.Dir().Read("user/" + relative); }
    bool Exists(const std::string& relative) const { return mRoots.Dir().Exists("user/" + relative); }
    void Write(const std::string& relative, const std::string& text) const {
        mRoots.Dir().Write("user/" + relative, text);
    }

    // The default player handed to every TGameProfiles in these tests.
    const TPlayer mDefaults{TFirstStage{"stage01", true}};
    // mRoots is declared before mLog because TLogCapture keeps a reference to it. It is therefore
    // built first and destroyed last.
    TTestRoots mRoots;
    TLogCapture mLog{mRoots};
};

TEST_F(JournalTest, WhatIsSavedLoadsBack) {
    const TJournal sample = Sample();
    // Checks the text form alone, with no file involved, before the disk round trip below.
    EXPECT_TRUE(journal::Parse(journal::Text(sample)) == sample);
    journal::Save(3, sample);
    EXPECT_TRUE(Exists("profiles/3.journal.xml"));
    // Save must leave no temporary copy once it has returned.
    EXPECT_FALSE(Exists("profiles/3.journal.xml.tmp"));
    EXPECT_TRUE(journal::Load(3) == sample);
    EXPECT_TRUE(journal::Load(4) == TJournal{}); // none yet: an empty journal
    EXPECT_TRUE(mLog.Has("journal: 'profiles/4.journal.xml' not there, starting an empty journal"));
}

TEST_F(JournalTest, DamagedFilesStartAnEmptyJournalAndAreKeptAside) {
    // Built from a valid header plus stage elements, so the stage count is the only thing wrong
    // with it.
    std::string manyStages = "<journal version=\"1\"><progress reached=\"0\" of=\"22\" classic=\"1\" "
                             "skipped_puzzle=\"0\"/>";
    // i runs from 0 to kMaxStages inclusive, which writes kMaxStages + 1 stage elements: one more
    // than a journal may hold.
    for (size_t i = 0; i <= TJournal::kMaxStages; ++i)
        manyStages += "<stage name=\"s" + std::to_string(i) + "\"/>";
    manyStages += "</journal>";
    // A valid progress element, reused so that each case below breaks exactly one rule.
    const std::string progress = "<progress reached=\"1\" of=\"22\" classic=\"1\" skipped_puzzle=\"0\"/>";
    // In order: empty, not XML, cut short, wrong root, unknown version, no progress, reached above
    // the count, an empty stage name, a line with only a speaker, an objective one character too
    // long, an unknown element, too many stages, and 9u << 20 = 9437184 spaces.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<journal version=\"1\"><progress",
        "<diary version=\"1\">" + progress + "</diary>",
        "<journal version=\"2\">" + progress + "</journal>",
        "<journal version=\"1\"/>",
        "<journal version=\"1\"><progress reached=\"23\" of=\"22\" classic=\"1\" "
        "skipped_puzzle=\"0\"/></journal>",
        "<journal version=\"1\">" + progress + "<stage name=\"\"/></journal>",
        "<journal version=\"1\">" + progress + "<stage name=\"s\"><line who=\"x\"/></stage></journal>",
        "<journal version=\"1\">" + progress + "<objective t=\"" +
            std::string(TJournal::kMaxTextLength + 1, 'x') + "\"/></journal>",
        "<journal version=\"1\">" + progress + "<secret/></journal>",
        manyStages,
        std::string(9u << 20, ' '),
    };
    for (const std::string& text : cases) {
        // Only the first 120 characters are traced, so the 9 MiB case does not flood the failure
        // output.
        SCOPED_TRACE(text.substr(0, 120));
        // Every case reuses the same file name, so each load sees only the text written here.
        Write("profiles/5.journal.xml", text);
        const TJournal loaded = journal::Load(5);
        // A damaged file gives an empty journal rather than a partly filled one.
        EXPECT_TRUE(loaded == TJournal{});
        EXPECT_FALSE(Exists("profiles/5.journal.xml"));
        // Only sizes are compared. The .bad name is reused by every case, so a matching size shows
        // that this case's text replaced the previous one.
        EXPECT_EQ(Read("profiles/5.journal.xml.bad").size(), text.size());
        EXPECT_TRUE(mLog.Has("journal: 'profiles/5.journal.xml' is damaged"));
    }
}

TEST_F(JournalTest, TheJournalFollowsThePlayerAndSurvivesARestart) {
    {
        TGameProfiles profiles(mDefaults);
        // Attaches the profiles to the journal keeper, so the keeper follows whichever player is
        // current.
        SetGameProfiles(&profiles);
        profiles.AddPlayer(L"Ann");
        journal::EnterStage("stage01");
        journal::RecordLine(L"Richard", L"Fog again.");
        journal::RecordLine(L"Richard", L"Fog again."); // a line seen twice is kept once
        journal::RecordLine(L"", L"The lamps went out.");
        journal::SetObjective(L"Find the keeper.");
        journal::LetterRead("fog_letter");
        journal::ArticleRead("lantern");
        // Earns TROPHY_CITY_LIGHTS for Ann, which must still be set after the restart below.
        journal::CityLit();
        profiles.AddPlayer(L"Bo"); // another player: Ann's journal is written, Bo's is empty
        EXPECT_TRUE(journal::Current().mStages.empty());
        // Trophies belong to each player, so Bo starts without Ann's.
        EXPECT_FALSE(journal::Current().mTrophies[TROPHY_CITY_LIGHTS]);
        // Detached before profiles leaves scope, so the keeper never holds a pointer to a
        // destroyed object.
        SetGameProfiles(nullptr);
    }
    journal::Forget(); // a new run
    TGameProfiles profiles(mDefaults);
    SetGameProfiles(&profiles);
    // Selecting Ann makes the keeper read her journal back from disk, since nothing is left in
    // memory after Forget.
    ASSERT_TRUE(profiles.SelectExistingPlayer(L"Ann"));
    const TJournal& j = journal::Current();
    ASSERT_EQ(j.mStages.size(), 1u);
    EXPECT_EQ(j.mStages[0].mName, "stage01");
    EXPECT_TRUE((j.mStages[0].mLines ==
                 std::vector<TJournalLine>{{L"Richard", L"Fog again."}, {L"", L"The lamps went out."}}));
    EXPECT_EQ(j.mObjective, L"Find the keeper.");
    EXPECT_EQ(j.mLetters, std::vector<std::string>{"fog_letter"});
    EXPECT_EQ(j.mArticles, std::vector<std::string>{"lantern"});
    EXPECT_TRUE(j.mTrophies[TROPHY_CITY_LIGHTS]);
    // A new game starts the story again and keeps the trophies.
    journal::NewStory(0);
    EXPECT_TRUE(journal::Current().mStages.empty());
    EXPECT_TRUE(journal::Current().mLetters.empty());
    EXPECT_TRUE(journal::Current().mTrophies[TROPHY_CITY_LIGHTS]);
    EXPECT_EQ(journal::Current().mClassic, 0);
}

TEST_F(JournalTest, DeletingAPlayerDeletesItsJournalOnly) {
    TGameProfiles profiles(mDefaults);
    SetGameProfiles(&profiles);
    profiles.AddPlayer(L"Ann");
    // Writes player 0's file directly. The keeper's own writes for Ann happen when the player
    // changes.
    journal::Save(0, Sample());
    journal::RecordLine(L"", L"A line not written yet: the deleted player's journal must not come back.");
    profiles.AddPlayer(L"Bo");
    journal::Save(1, Sample());
    ASSERT_TRUE(profiles.SelectExistingPlayer(L"Ann"));
    journal::RecordLine(L"", L"Another line not written yet.");
    Write("profiles/0.journal.xml.bad", "old");
    Write("profiles/0.other.xml", "kept beside too");
    // Id 10 also ends in 0, so this file shows that deleting player 0 matches the whole id and not
    // any name ending in 0.
    Write("profiles/10.journal.xml", "another player's");
    // Removes Ann's journal, its .bad copy and her other files, while the keeper still holds her
    // unsaved second line.
    profiles.DeletePlayer(0);
    journal::Current(); // the keeper moves on to the player now selected
    // Flushing after the switch must not write Ann's pending lines back to 0.journal.xml, which
    // the first loop below checks.
    journal::Flush();
    for (const char* gone : {"profiles/0.journal.xml", "profiles/0.journal.xml.bad", "profiles/0.other.xml"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // Profile files stay on deletion, as do other players' journals, including the one whose id
    // only ends in 0.
    for (const char* kept :
         {"profiles/0.profile", "profiles/1.profile", "profiles/1.journal.xml", "profiles/10.journal.xml"})
        EXPECT_TRUE(Exists(kept)) << kept;
}

// The same play with and without the journal's work in between leaves the same profile files.
TEST_F(JournalTest, ProfileFilesAreTheSameBytesWithTheJournal) {
    // Runs the same profile steps with and without a whole journal stage in between. It returns
    // the sorted file names and the bytes of the list and profile, then empties the folder so the
    // second run starts from nothing.
    const auto play = [&](bool withJournal) {
        TGameProfiles profiles(mDefaults);
        // Without profiles attached, the keeper has no player to write for.
        SetGameProfiles(withJournal ? &profiles : nullptr);
        profiles.AddPlayer(L"Ann");
        if (withJournal) {
            journal::NewStory(1);
            journal::EnterStage("stage01");
            journal::RecordLine(L"Richard", L"Fog again.");
            journal::TaskStarted(true, 0.0f);
            journal::TaskFinished(0.0f);
            journal::StageEnded(journal::TStageOutcome{true, false, false, true});
            journal::Flush();
        }
        // The profile change comes after the journal's flush, so both runs save the same profile
        // content at the same point.
        profiles.GetCurrentPlayer().mOpenedStages.push_back("stage02");
        profiles.Save();
        SetGameProfiles(nullptr);
        // Forget clears the keeper, so the second run does not start with the first run's journal.
        journal::Forget();
        std::vector<std::string> files;
        for (const auto& entry : stdfs::directory_iterator(mRoots.User() + "profiles"))
            files.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(files.begin(), files.end());
        std::vector<std::string> contents = {Read("profiles/player_list.xml"), Read("profiles/0.profile")};
        stdfs::remove_all(mRoots.User() + "profiles");
        return std::make_pair(files, contents);
    };
    const auto without = play(false);
    const auto with = play(true);
    // Byte equality of the list and the profile shows that the journal's work wrote nothing into
    // them.
    EXPECT_EQ(with.second, without.second);
    EXPECT_EQ(without.first, (std::vector<std::string>{"0.profile", "player_list.xml"}));
    EXPECT_EQ(with.first, (std::vector<std::string>{"0.journal.xml", "0.profile", "player_list.xml"}));
}

// One trophy case: a trace label, the actions to play on a freshly forgotten keeper, the trophy to
// look at, and whether it must be set afterwards.
struct TTrophyCase {
    const char* name;
    std::function<void()> play;
    TTrophy trophy;
    bool earned;
};

// The outcome used wherever the story's end must be reached, for the ending, nothing-skipped and
// classic-story trophies. Only parcel and classic vary between calls.
journal::TStageOutcome Finished(bool parcel, bool classic) {
    return journal::TStageOutcome{true, true, parcel, classic};
}

TEST_F(JournalTest, EachTrophyIsEarnedByWhatItNames) {
    using namespace journal;
    // A scene task: true marks a scene rather than a puzzle. The timeout, the number of misses and
    // the time left at the finish are given.
    const auto scene = [](float timeout, int misses, float left) {
        TaskStarted(true, timeout);
        for (int i = 0; i < misses; ++i)
            Miss();
        TaskFinished(left);
    };
    // A puzzle task, optionally skipped before it finishes.
    const auto puzzle = [](bool skipped) {
        TaskStarted(false, 0.0f);
        if (skipped)
            PuzzleSkipped();
        TaskFinished(0.0f);
    };
    // Enters a stage, uses the given number of hints, and ends it either completed or left.
    const auto stage = [](int hints, bool completed) {
        EnterStage("stage03");
        for (int i = 0; i < hints; ++i)
            HintUsed();
        StageEnded(TStageOutcome{completed, false, false, false});
    };
    // With timeout 120, a finish with 61 left earns TROPHY_QUICK_EYE and a finish with 60 left
    // does not, so more than half the time must remain. A timeout of 0 means no clock and earns
    // nothing.
    const std::vector<TTrophyCase> cases = {
        {"a stage completed", [&] { stage(1, true); }, TROPHY_FIRST_CASE, true},
        {"a stage left", [&] { stage(0, false); }, TROPHY_FIRST_CASE, false},
        {"a scene without a miss", [&] { scene(0, 0, 0); }, TROPHY_SHARP_EYE, true},
        {"a scene with a miss", [&] { scene(0, 1, 0); }, TROPHY_SHARP_EYE, false},
        {"a puzzle is no scene", [&] { puzzle(false); }, TROPHY_SHARP_EYE, false},
        {"more than half the time left", [&] { scene(120, 3, 61); }, TROPHY_QUICK_EYE, true},
        {"half the time left", [&] { scene(120, 0, 60); }, TROPHY_QUICK_EYE, false},
        {"no clock", [&] { scene(0, 0, 0); }, TROPHY_QUICK_EYE, false},
        {"a stage without hints", [&] { stage(0, true); }, TROPHY_OWN_WITS, true},
        {"a stage with a hint", [&] { stage(1, true); }, TROPHY_OWN_WITS, false},
        {"hints of the last stage do not count",
         [&] {
             // The hints of a stage that was left do not follow into the next one: a clean stage
             // after it still earns TROPHY_OWN_WITS.
             stage(2, false);
             stage(0, true);
         },
         TROPHY_OWN_WITS, true},
        {"a puzzle solved", [&] { puzzle(false); }, TROPHY_PUZZLER, true},
        {"a puzzle skipped", [&] { puzzle(true); }, TROPHY_PUZZLER, false},
        {"a puzzle ended by the shortcut",
         [&] {
             TaskStarted(false, 0.0f);
             // True as the second argument ends the task by the shortcut. That denies the puzzle
             // and scene trophies, and in the story case below it counts as a skip.
             TaskFinished(0.0f, true);
         },
         TROPHY_PUZZLER, false},
        {"a scene ended by the shortcut",
         [&] {
             TaskStarted(true, 0.0f);
             TaskFinished(0.0f, true);
         },
         TROPHY_SHARP_EYE, false},
        {"the story without a skip",
         [&] {
             puzzle(false);
             StageEnded(Finished(false, false));
         },
         TROPHY_NOTHING_SKIPPED, true},
        {"the story after a skip",
         [&] {
             puzzle(true);
             StageEnded(Finished(false, false));
         },
         TROPHY_NOTHING_SKIPPED, false},
        {"the story after a puzzle ended by the shortcut",
         [&] {
             TaskStarted(false, 0.0f);
             TaskFinished(0.0f, true);
             StageEnded(Finished(false, false));
         },
         TROPHY_NOTHING_SKIPPED, false},
        {"a new story forgets the skip",
         [&] {
             // A skip from an earlier story is cleared by NewStory, so the story finished after it
             // still counts as unskipped.
             puzzle(true);
             NewStory(1);
             StageEnded(Finished(false, false));
         },
         TROPHY_NOTHING_SKIPPED, true},
        {"a hint found in a scene", [&] { BonusHintFound(); }, TROPHY_HIDDEN_HINT, true},
        {"a hint used is none found",
         [&] {
             scene(0, 0, 0);
             // HintUsed after a scene does not count as a hint found.
             HintUsed();
         },
         TROPHY_HIDDEN_HINT, false},
        {"every window lit", [&] { CityLit(); }, TROPHY_CITY_LIGHTS, true},
        {"every letter",
         [&] {
             // The catalogue holds letters "a" and "b", so reading both in either order earns
             // TROPHY_ALL_LETTERS.
             LetterRead("b");
             LetterRead("a");
         },
         TROPHY_ALL_LETTERS, true},
        {"a letter short",
         [&] {
             // Reading "a" twice and "x", which is outside the catalogue, still leaves "b" unread.
             LetterRead("a");
             LetterRead("a");
             LetterRead("x");
         },
         TROPHY_ALL_LETTERS, false},
        {"every article",
         [&] {
             ArticleRead("n1");
             ArticleRead("n2");
             ArticleRead("n3");
         },
         TROPHY_ALL_ARTICLES, true},
        {"an article short",
         [&] {
             ArticleRead("n1");
             ArticleRead("n3");
         },
         TROPHY_ALL_ARTICLES, false},
        {"the parcel left shut", [&] { StageEnded(Finished(false, false)); }, TROPHY_LANTERN_ENDING, true},
        {"the parcel opened", [&] { StageEnded(Finished(true, false)); }, TROPHY_PARCEL_ENDING, true},
        {"one ending", [&] { StageEnded(Finished(true, false)); }, TROPHY_BOTH_ENDINGS, false},
        {"both endings",
         [&] {
             // The parcel ending of one story and the lantern ending of the next earn
             // TROPHY_BOTH_ENDINGS together, so earned endings survive NewStory.
             StageEnded(Finished(true, false));
             NewStory(0);
             StageEnded(Finished(false, false));
         },
         TROPHY_BOTH_ENDINGS, true},
        {"a classic story", [&] { StageEnded(Finished(false, true)); }, TROPHY_CLASSIC_STORY, true},
        {"a relaxed story", [&] { StageEnded(Finished(false, false)); }, TROPHY_CLASSIC_STORY, false},
        {"a classic stage",
         [&] {
             // A classic outcome for a single stage, without reaching the story's end, is not a
             // classic story.
             StageEnded(TStageOutcome{true, false, false, true});
         },
         TROPHY_CLASSIC_STORY, false},
    };
    // Collects the trophies that some case earns. The final check needs every trophy earned at
    // least once, so each trophy added needs a case that earns it.
    std::set<int> covered;
    for (const TTrophyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a forgotten keeper with the same catalogue of two letters and
        // three articles.
        Forget();
        SetCatalogue({"a", "b"}, {"n1", "n2", "n3"}, 22);
        c.play();
        EXPECT_EQ(Current().mTrophies[static_cast<size_t>(c.trophy)], c.earned);
        // Each earned trophy is announced once, in the order earned.
        std::vector<int> announced;
        // PopEarned hands out one trophy per call and returns false once none are left.
        for (int t = -1; PopEarned(t);)
            announced.push_back(t);
        // The count popped must equal the trophies set, so no earned trophy goes unannounced.
        EXPECT_EQ(static_cast<int>(announced.size()), Current().TrophyCount());
        // The trophy under test may be announced at most once.
        EXPECT_EQ(std::count(announced.begin(), announced.end(), c.trophy), c.earned ? 1 : 0);
        if (c.earned)
            covered.insert(c.trophy);
    }
    EXPECT_EQ(covered.size(), static_cast<size_t>(TROPHY_COUNT));
}

} // namespace
