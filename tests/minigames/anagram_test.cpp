// The anagram: the phrase cut into words, the lines they fill, the windows a word is mixed in, swaps
// in their arcs, solved words, the reveal, and the solved ids kept in the player's profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/localization/localization.h"
#include "game/minigames/anagram/anagram_task.h"
#include "tests/minigames/minigame_fixture.h"
#include "tests/support/error_text.h"

using namespace zel;
using namespace minigame_test;
using testing_support::ErrorOf;

namespace {

TEST(AnagramPhrase, SpacesCutWordsUnlessAWordHasNotBegun) {
    const struct {
        const wchar_t* phrase;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"THE LANTERN", {L"THE", L"LANTERN"}},
        {L"A  B", {L"A", L" B"}}, // the second space starts the next word
        {L" A", {L" A"}},
        {L"A ", {L"A"}},
        {L"A  ", {L"A", L" "}},
        {L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(anagram::SplitWords(c.phrase), c.words) << c.phrase;
    EXPECT_EQ(anagram::SplitWords(std::wstring(31, L'x')).size(), 1u);
    EXPECT_EQ(ErrorOf([] { anagram::SplitWords(std::wstring(32, L'x')); }), "append overflow");
    EXPECT_EQ(ErrorOf([] { anagram::SplitWords(std::wstring(256, L' ')); }), "append overflow");
}

// The places of a phrase's words on a grid centred at 500, lines from y 100 (+ TopLine lines), cells
// of 50 x 60.
std::vector<TWordPlace> Places(const wchar_t* phrase, int columns, int topLine = 0, int centre = 500) {
    TAnagramGrid grid;
    grid.mCenterX = centre;
    grid.mTopY = 100;
    grid.mTopLine = topLine;
    grid.mColumns = columns;
    grid.mCellWidth = 50;
    grid.mCellHeight = 60;
    return anagram::LayOut(anagram::SplitWords(phrase), grid);
}

TEST(AnagramPhrase, WordsFillCentredLinesByWholeCells) {
    // left = 500 - 50 * 14 / 2 = 150. "THE LANTERN" (11 of 14) starts in column 1, "BURNS AT" and
    // "MIDNIGHT" (8) in column 3.
    EXPECT_EQ(Places(L"THE LANTERN BURNS AT MIDNIGHT", 14, 1),
              (std::vector<TWordPlace>{{200, 160}, {400, 160}, {300, 220}, {600, 220}, {300, 280}}));
    // A word exactly as long as the line; an odd remainder leaves the extra cell on the right.
    EXPECT_EQ(Places(L"LOOK WHERE THE TIDES", 14),
              (std::vector<TWordPlace>{{150, 100}, {400, 100}, {700, 100}, {350, 160}}));
    // The grid's left edge is truncated: 101 - 3 * 5 / 2 = 93.5 gives 93.
    TAnagramGrid odd;
    odd.mCenterX = 101;
    odd.mColumns = 5;
    odd.mCellWidth = 3;
    odd.mCellHeight = 4;
    EXPECT_EQ(anagram::LayOut({L"AB"}, odd), (std::vector<TWordPlace>{{93 + 3, 0}}));
}

TEST(AnagramPhrase, AWordWiderThanTheLineStandsAloneLeftOfTheGrid) {
    // Five columns from x 375: "LIGHTHOUSE" first gets an empty line before it and starts two cells
    // left of the grid ((5 - 10) / 2 truncates to -2); the next word opens a new line.
    EXPECT_EQ(Places(L"LIGHTHOUSE ON", 5), (std::vector<TWordPlace>{{375 - 100, 160}, {375 + 50, 220}}));
    // Not first: no empty line, the open line is simply closed before it.
    EXPECT_EQ(Places(L"AT LIGHTHOUSE", 5), (std::vector<TWordPlace>{{375 + 50, 100}, {375 - 100, 160}}));
}

TEST(AnagramPhrase, LongWordsAreMixedInThreeOverlappingWindows) {
    // Letters of the first two places can only reach the first three, the last two only the last
    // three; over many seeds every place of a window is reached.
    const std::wstring target = L"ABCDEFGH";
    std::set<size_t> firstReach, middleReach;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        std::wstring w = target;
        anagram::ShuffleWord(w);
        std::wstring sorted = w;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, target);
        for (wchar_t c : {L'A', L'B'})
            EXPECT_LE(w.find(c), 2u) << seed;
        for (wchar_t c : {L'G', L'H'})
            EXPECT_GE(w.find(c), 5u) << seed;
        firstReach.insert(w.find(L'A'));
        middleReach.insert(w.find(L'D'));
    }
    EXPECT_EQ(firstReach, (std::set<size_t>{0, 1, 2}));
    EXPECT_EQ(middleReach, (std::set<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Short words are mixed whole: all 24 orders of four letters come up.
    std::set<std::wstring> orders;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::srand(seed);
        std::wstring w = L"ABCD";
        anagram::ShuffleWord(w);
        orders.insert(w);
    }
    EXPECT_EQ(orders.size(), 24u);
}

class AnagramWord : public ::testing::Test {
protected:
    // A word at (100, 200) in cells of 50 x 60, its letters in the given order.
    static TAnagramWord Word(const wchar_t* target, const wchar_t* current) {
        TAnagramWord w(target, 100, 200, 50, 60);
        w.mCurrent = current;
        return w;
    }
    static int LetterX(const TAnagramWord& w, int i) { return w.mX + i * w.mCellWidth; }
    void Click(TAnagramWord& w, int i) { w.Click(LetterX(w, i), w.mY + 10); }
    // Frames of 20 ms until nothing moves any more; how many it took.
    int Settle(TAnagramWord& w) {
        int frames = 0;
        while ((!w.mSwaps.empty() || !w.mHighlights.empty()) && frames < 1000) {
            w.Update(0.02f);
            ++frames;
        }
        return frames;
    }
    TMinigameFixture f;
};

TEST_F(AnagramWord, AWordSolvedBySwapsTheTestComputesIsMarkedSolved) {
    TAnagramWord w = Word(L"LANTERN", L"NRALETN");
    // Selection sort: each place gets its letter from the first later place that holds it.
    for (size_t i = 0; i < w.mTarget.size(); ++i) {
        if (w.mCurrent[i] == w.mTarget[i])
            continue;
        const size_t j = w.mCurrent.find(w.mTarget[i], i + 1);
        ASSERT_NE(j, std::wstring::npos);
        Click(w, static_cast<int>(i));
        EXPECT_EQ(w.mSelection, std::vector<int>{static_cast<int>(i)});
        Click(w, static_cast<int>(j));
        EXPECT_TRUE(w.mSelection.empty());
        ASSERT_EQ(w.mSwaps.size(), 1u);
        EXPECT_FALSE(w.mSolved);
        // Half-way the left letter dips below the line and the right one rises above it.
        while (w.mSwaps.front().mTravelled < w.mSwaps.front().mDistance / 2)
            w.Update(0.02f);
        EXPECT_GT(w.mSwaps.front().mLeftY, 200.0f);
        EXPECT_LT(w.mSwaps.front().mRightY, 200.0f);
        // Arrival: the letters change places; their highlights still have to fade.
        while (!w.mSwaps.empty())
            w.Update(0.02f);
        EXPECT_EQ(w.mCurrent[i], w.mTarget[i]);
        if (w.InOrder()) {
            EXPECT_FALSE(w.mSolved) << "solved only once the highlights have faded";
            EXPECT_EQ(w.mHighlights.size(), 2u);
        }
        Settle(w);
    }
    EXPECT_TRUE(w.InOrder());
    EXPECT_TRUE(w.mSolved);
    EXPECT_EQ(f.mUi.TakeSounds(),
              (std::vector<TGlobalSoundEvent>{GSE_ANAGRAM_CLICK, GSE_ANAGRAM_MOVE, GSE_ANAGRAM_CLICK,
                                              GSE_ANAGRAM_MOVE, GSE_ANAGRAM_CLICK, GSE_ANAGRAM_MOVE,
                                              GSE_ANAGRAM_CLICK, GSE_ANAGRAM_MOVE}));
    // A word in order ignores clicks.
    Click(w, 0);
    EXPECT_TRUE(w.mSelection.empty());
}

TEST_F(AnagramWord, DeselectingAndClickingBesideAreSilentAndSwappingLettersAreLocked) {
    TAnagramWord w = Word(L"ABCDEF", L"BADCFE");
    Click(w, 0);
    Click(w, 0); // the selected letter again
    EXPECT_TRUE(w.mSelection.empty());
    Click(w, 2);
    w.Click(LetterX(w, 2), w.mY + 40); // below the line
    EXPECT_TRUE(w.mSelection.empty());
    EXPECT_EQ(w.mHighlights.at(2).mSpeed, -1.0f);
    EXPECT_EQ(f.mUi.TakeSounds(), (std::vector<TGlobalSoundEvent>{GSE_ANAGRAM_CLICK, GSE_ANAGRAM_CLICK}));
    // Letter 0 swaps with 1; while they travel, clicks on them are ignored, but 2 and 3 can swap too.
    Click(w, 0);
    Click(w, 1);
    w.Update(0.02f);
    Click(w, 1);
    EXPECT_TRUE(w.mSelection.empty());
    Click(w, 2);
    Click(w, 3);
    EXPECT_EQ(w.mSwaps.size(), 2u);
    Click(w, 5);
    Click(w, 4);
    Settle(w);
    EXPECT_EQ(w.mCurrent, L"ABCDEF");
    EXPECT_TRUE(w.mSolved);
    // Letters keep their tile variants when they change places.
    TAnagramWord v = Word(L"AB", L"BA");
    v.mVariants = {3, 7};
    Click(v, 1);
    Click(v, 0);
    Settle(v);
    EXPECT_EQ(v.mVariants, (std::vector<int>{7, 3}));
}

TEST_F(AnagramWord, ALetterIsFoundByDividingTowardsZero) {
    const TAnagramWord w = Word(L"ABC", L"ABC");
    const struct {
        int x, y, letter;
    } cases[] = {{100, 200, 0},  {124, 200, 0},  {125, 200, 1}, {224, 229, 2}, {225, 200, -1}, {100, 170, 0},
                 {100, 169, -1}, {100, 230, -1}, {60, 200, 0},  {26, 200, 0},  {25, 200, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(w.LetterAt(c.x, c.y), c.letter) << c.x << "," << c.y;
}

// The demo level of the signboard, its phrase from the demo strings, played through the task.
class AnagramTask : public ::testing::Test {
protected:
    AnagramTask() {
        EXPECT_TRUE(mDoc.LoadFile(VELTRANE_GAME_DIR "/levels/stages/stage09_signboard.rata2lev"));
        mProfiles = std::make_unique<TGameProfiles>(TPlayer());
        mProfiles->AddPlayer(L"Anna");
        mProfiles->GetCurrentPlayer().mTimeLimited = 0; // no level clock
        SetGameProfiles(mProfiles.get());
        SetCurrentPlayer(&mProfiles->GetCurrentPlayer());
    }
    ~AnagramTask() override {
        SetCurrentPlayer(nullptr);
        SetGameProfiles(nullptr);
    }
    std::unique_ptr<TAnagramTask> Task(unsigned seed = 4) {
        std::srand(seed);
        return std::make_unique<TAnagramTask>(*mDoc.RootElement(), "signboard", f.Services());
    }
    bool Frame(TAnagramTask& task, float dt = 0.05f) {
        const bool running = task.Update(f.Frame(dt));
        task.Draw(f.Frame(dt), true);
        f.Next();
        return running;
    }
    bool Click(TAnagramTask& task, int x, int y) {
        f.Click(x, y);
        return Frame(task);
    }
    // Puts every word in order with clicks, waiting for each swap.
    void Solve(TAnagramTask& task) {
        for (size_t n = 0; n < task.Words().size(); ++n) {
            TAnagramWord& w = task.Words()[n];
            for (size_t i = 0; i < w.mTarget.size(); ++i) {
                if (w.mCurrent[i] == w.mTarget[i])
                    continue;
                const size_t j = w.mCurrent.find(w.mTarget[i], i + 1);
                Click(task, w.mX + static_cast<int>(i) * w.mCellWidth, w.mY);
                Click(task, w.mX + static_cast<int>(j) * w.mCellWidth, w.mY);
                for (int k = 0; k < 20 && !task.Solved(); ++k)
                    Frame(task);
            }
        }
        for (int k = 0; k < 10 && !task.Solved(); ++k)
            Frame(task);
    }
    const std::vector<int>& SolvedIds() const { return mProfiles->GetCurrentPlayer().mAnagramMinigameState; }

    TMinigameFixture f;
    loc::TLocalizationDataHolder mStrings{nullptr, 0};
    TiXmlDocument mDoc;
    std::unique_ptr<TGameProfiles> mProfiles;
};

TEST_F(AnagramTask, APhraseSolvedByClicksIsKeptInTheProfileAndEndsOnAClickAfterTheReveal) {
    auto task = Task();
    ASSERT_EQ(task->Words().size(), 5u);
    EXPECT_EQ(task->Words()[1].mTarget, L"LANTERN");
    EXPECT_EQ(task->Words()[0].mY, task->Grid().mTopY + task->Grid().mTopLine * task->Grid().mCellHeight);
    Solve(*task);
    ASSERT_TRUE(task->Solved());
    EXPECT_EQ(SolvedIds(), std::vector<int>{task->Id()});
    // The reveal takes a second: clicks during it are ignored, the first one after it ends the task.
    EXPECT_LT(task->Reveal().mValue, 1.0f);
    EXPECT_TRUE(Click(*task, 400, 600));
    for (int k = 0; k < 20; ++k)
        EXPECT_TRUE(Frame(*task));
    EXPECT_LT(task->Words()[0].mAlpha, 0.01f);
    EXPECT_FALSE(Click(*task, 400, 600));

    // The id survives saving and loading the profiles; the anagram then starts solved.
    mProfiles.reset();
    SetCurrentPlayer(nullptr);
    SetGameProfiles(nullptr);
    mProfiles = std::make_unique<TGameProfiles>(TPlayer());
    EXPECT_EQ(SolvedIds(), std::vector<int>{1});
    EXPECT_EQ(mProfiles->GetCurrentPlayer().mTimeLimited, 0);
    SetCurrentPlayer(&mProfiles->GetCurrentPlayer());
    auto again = Task(99);
    EXPECT_TRUE(again->Solved());
    for (const TAnagramWord& w : again->Words())
        EXPECT_TRUE(w.InOrder());
    EXPECT_TRUE(Click(*again, 400, 600));
    for (int k = 0; k < 20; ++k)
        Frame(*again);
    EXPECT_FALSE(Click(*again, 400, 600));
    EXPECT_EQ(SolvedIds(), std::vector<int>{1}) << "recorded once";
}

TEST_F(AnagramTask, TheCheatKeyPutsEveryWordInOrderAndTheRevealFollows) {
    auto task = Task();
    f.mCheat = true;
    f.Next().Key(88);
    f.Click(10, 10);
    TFrameInput& cheat = f.Frame(0.05f);
    EXPECT_TRUE(task->Update(cheat)) << "the key is used up, the task goes on";
    EXPECT_EQ(cheat.mKeyEventCount + cheat.mMouseEventCount, 0)
        << "nothing after the task gets the frame's events";
    f.Next();
    for (const TAnagramWord& w : task->Words())
        EXPECT_TRUE(w.InOrder());
    for (int k = 0; k < 10; ++k)
        Frame(*task);
    EXPECT_TRUE(task->Solved());
    EXPECT_EQ(SolvedIds(), std::vector<int>{1});
}

TEST_F(AnagramTask, ARestartMixesAgainUnlessTheIdIsRecorded) {
    auto task = Task(7);
    bool mixed = false;
    for (const TAnagramWord& w : task->Words())
        mixed = mixed || !w.InOrder();
    EXPECT_TRUE(mixed);
    EXPECT_FALSE(task->Solved());
    mProfiles->GetCurrentPlayer().mAnagramMinigameState = {5, 1};
    task->Restart();
    EXPECT_TRUE(task->Solved());
    EXPECT_EQ(task->Reveal().mValue, 0.0f);
}

} // namespace
