/*
 * Exercises the level task's timing and results against real XML levels. TStringsScope and
 * TPlayerScope publish the localised texts and the current player for the length of a test.
 * TProbeTask is a minimal TTask whose finishing answer the tests flip to steer TTask::Update.
 * Level parses a literal into an element that outlives its document. The later tests check
 * TLevelClock, the result cells built from TTaskResults, game-type lookup and TScreenFade on their
 * own.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "game/core/level_clock.h"
#include "game/core/player.h"
#include "game/core/screen_fade.h"
#include "game/core/task.h"
#include "game/core/task_results.h"
#include "game/localization/game_strings.h"
#include "tests/support/error_text.h"

using namespace zel;
using testing_support::ErrorOf;

namespace {

// The bound texts the clock checks, published as the game object would.
struct TStringsScope {
    // The slots hold pointers to this object's texts, so changing mPenalty.mText later changes
    // what the next construction reads, as the last clock test does.
    TStringsScope() {
        mPenalty.mText = L"-%d sec";
        mLeft.mText = L"%d left";
        mTime.mText = L"Time: ";
        mSlots.game_clicks_penalty = &mPenalty;
        mSlots.game_gui_items_left = &mLeft;
        mSlots.tootip_level_time = &mTime;
        loc::SetGameStrings(&mSlots);
    }
    // Unpublishes at scope exit so no later test reads pointers into a destroyed object.
    ~TStringsScope() { loc::SetGameStrings(nullptr); }
    loc::TLocString mPenalty, mLeft, mTime;
    loc::TGameLocStrings mSlots;
};

struct TPlayerScope {
    // Tasks read the current player when constructed: 1 lets a level with a level_timeout get a
    // clock, 0 gives none.
    explicit TPlayerScope(int timeLimited) {
        mPlayer.mTimeLimited = timeLimited;
        SetCurrentPlayer(&mPlayer);
    }
    ~TPlayerScope() { SetCurrentPlayer(nullptr); }
    TPlayer mPlayer;
};

// The tests change only mFinishing and the base fields mStopRequest, mFailed and mFinished; the
// other overrides do nothing.
class TProbeTask : public TTask {
public:
    TProbeTask(const TiXmlElement& root) : TTask(root, "probe") {}
    bool UpdateOwn(TFrameInput&) override { return mRunning; }
    void Draw(const TFrameInput&, bool) override {}
    void Restart() override {}
    bool IsFinishing() override { return mFinishing; }
    bool mRunning = true;
    bool mFinishing = false;
};

// Returns the root element by value, a copy, so it stays valid after doc is destroyed at the end
// of the function.
TiXmlElement Level(const char* xml) {
    TiXmlDocument doc;
    xml::ParseString(doc, xml);
    return *doc.FirstChildElement();
}

// Has the shape TTaskCallback takes: counter is the context pointer given with the callback, here
// an int that counts calls.
void Count(void* counter, TTask&) {
    ++*static_cast<int*>(counter);
}

TEST(Task, LevelTimeoutOnlyInTheTimedMode) {
    TStringsScope strings;
    // TProbeTask names its own type, so game_type is not needed; the other levels here leave it
    // out.
    const TiXmlElement level = Level("<level game_type='by_name'><options level_timeout='90'/></level>");
    {
        TPlayerScope timed(1);
        TProbeTask task(level);
        ASSERT_TRUE(task.mClock);
        EXPECT_FLOAT_EQ(task.mClock->Remaining(), 90.0f);
    }
    {
        TPlayerScope relaxed(0);
        // Relaxed mode: even with a level_timeout of 90 the task gets no clock.
        EXPECT_FALSE(TProbeTask(level).mClock);
    }
    TPlayerScope timed(1);
    // Timed mode without a level_timeout gives no clock either.
    EXPECT_FALSE(TProbeTask(Level("<level><options/></level>")).mClock);
    EXPECT_EQ(ErrorOf([] { TProbeTask t(Level("<level/>")); }), "can't find 'options' xml element");
    // The clock shows whole seconds as an int.
    const struct {
        const char* xml;
        const char* error;
    } timeouts[] = {
        {"<level><options level_timeout='3e9'/></level>",
         "level_timeout 3e+09 must be above 0 and at most 100000 seconds"},
        {"<level><options level_timeout='0'/></level>",
         "level_timeout 0 must be above 0 and at most 100000 seconds"},
        {"<level><options level_timeout='-5'/></level>",
         "level_timeout -5 must be above 0 and at most 100000 seconds"},
    };
    // Each bad limit fails at construction: 3e9 is above the 100000 s ceiling and is printed as
    // 3e+09, and zero and negative limits are rejected too.
    for (const auto& c : timeouts)
        EXPECT_EQ(ErrorOf([&] { TProbeTask t(Level(c.xml)); }), c.error) << c.xml;
    EXPECT_EQ(ErrorOf([] { TProbeTask t(Level("<level><options/><options/></level>")); }),
              "duplicate of 'options' xml element found");
}

TEST(Task, UpdateCallsFailedOnTimeoutOnlyWhenNotFinishingAndFinishedOnce) {
    TStringsScope strings;
    TPlayerScope timed(1);
    // A one-second limit, advanced in frames of 0.6 s.
    TProbeTask task(Level("<level><options level_timeout='1'/></level>"));
    int failed = 0, finished = 0;
    task.mFailed = TTaskCallback{&failed, Count};
    task.mFinished = TTaskCallback{&finished, Count};
    TFrameInput frame{};
    frame.mDt = 0.6f;
    // 0.6 s of the 1 s used, so not yet timed out.
    EXPECT_TRUE(task.Update(frame));
    task.mFinishing = true; // the last item is still flying when the clock runs out
    // Two 0.6 s frames make 1.2 s, past the limit, but a finishing task reports no failure.
    EXPECT_TRUE(task.Update(frame));
    EXPECT_EQ(failed, 0);
    task.mFinishing = false;
    // Once the task is no longer finishing, the timeout calls mFailed, and Update still returns
    // true.
    EXPECT_TRUE(task.Update(frame));
    EXPECT_EQ(failed, 1);
    // A stop request makes Update return false; the second false update does not call mFinished
    // again, so it counts 1.
    task.mStopRequest = 1;
    EXPECT_FALSE(task.Update(frame));
    EXPECT_FALSE(task.Update(frame));
    EXPECT_EQ(finished, 1);
}

TEST(Task, ResultsCountTheTimeOfRunningFramesUntilTheEnd) {
    TPlayerScope relaxed(0);
    // A relaxed player gets no clock, so this test sets up no strings.
    TProbeTask task(Level("<level><options/></level>"));
    task.mResults.mCountsMisses = true;
    TFrameInput frame{};
    // Frame times add up, 0.5 + 0 + 0.25 = 0.75, with the zero-length frame adding nothing.
    for (float dt : {0.5f, 0.0f, 0.25f})
        frame.mDt = dt, task.Update(frame);
    EXPECT_FLOAT_EQ(task.mResults.mSeconds, 0.75f);
    task.mResults.mMisses = 4;
    task.mResults.mHintsUsed = 2;
    task.mResults.Clear(); // a restart: nothing counted, but the task still counts misses
    EXPECT_EQ(task.mResults.mSeconds, 0.0f);
    EXPECT_EQ(task.mResults.mMisses + task.mResults.mHintsUsed, 0);
    EXPECT_TRUE(task.mResults.mCountsMisses);
}

TEST(TaskResults, CellsShowWhatTheTaskCountsAndTheClockWhenOneRan) {
    TStringsScope strings;
    // A 300 s limit with 224.5 s gone leaves 75.5 s, which the Left cell shows truncated as 01:15.
    TLevelClock clock(300.0f);
    clock.Update(224.5f); // 75.5 s left
    const TResultLabels labels{L"Time", L"Misses", L"Hints", L"Left"};
    const struct {
        float seconds;
        bool misses, hints, timed;
        const wchar_t* cells;
    } cases[] = {
        {75.9f, true, true, false, L"Time=01:15 Misses=3 Hints=1"},
        {3725.0f, true, true, true, L"Time=62:05 Misses=3 Hints=1 Left=01:15"},
        {59.99f, true, false, true, L"Time=00:59 Misses=3 Left=01:15"},
        {0.0f, false, false, false, L"Time=00:00"},
        {12.0f, false, false, true, L"Time=00:12 Left=01:15"},
    };
    // Time is always shown, Misses only with mCountsMisses, Hints only with mUsesHints, Left only
    // when a clock is passed. Seconds are truncated and minutes are not folded into hours: 75.9
    // gives 01:15, 59.99 gives 00:59, 3725 gives 62 min 5 s, so 62:05.
    for (const auto& c : cases) {
        TTaskResults r;
        r.mSeconds = c.seconds;
        r.mMisses = 3;
        r.mHintsUsed = 1;
        r.mCountsMisses = c.misses;
        r.mUsesHints = c.hints;
        std::wstring text;
        // Joins the cells as label=value with single spaces, so a case compares as one string.
        for (const TResultCell& cell : ResultCells(r, c.timed ? &clock : nullptr, labels))
            text += (text.empty() ? L"" : L" ") + cell.mLabel + L"=" + cell.mValue;
        EXPECT_EQ(text, c.cells) << c.seconds;
    }
    // A clock that ran out shows no time below zero.
    clock.Update(100.0f);
    TTaskResults r;
    // 75.5 s minus 100 s would be negative; the Left cell, last of the cells, shows 00:00 instead.
    EXPECT_EQ(ResultCells(r, &clock, labels).back().mValue, L"00:00");
}

TEST(Task, UnknownGameTypes) {
    TPlayerScope timed(1);
    // The error comes from the game-type lookup, after the XML has parsed.
    EXPECT_EQ(ErrorOf([] {
                  CreateTaskByGameType(Level("<level game_type='Minigame_cards'><options/></level>"), "x");
              }),
              "unknown game type 'Minigame_cards'");
    // Without a game_type attribute the error names the element and its position.
    EXPECT_EQ(ErrorOf([] { CreateTaskByGameType(Level("<level><options/></level>"), "x"); }),
              "can't find attribute 'game_type' in element 'level' at line 1 col 1");
}

TEST(LevelClock, ShowsWholeSecondsAndRunsPenaltiesDown) {
    TStringsScope strings;
    EXPECT_EQ(FormatClock(75), L"01:15");
    // 75.9 s displays as 75, truncated.
    TLevelClock clock(75.9f);
    EXPECT_EQ(clock.DisplayedSeconds(), 75);
    TLevelClock c(100.0f);
    c.Update(40.0f); // 60 s left
    // The penalty takes 10 s off at once, 60 left becoming 50, while the display stays on 60 as
    // long as the penalty is shown.
    c.ApplyPenalty(10.0f);
    EXPECT_FLOAT_EQ(c.Remaining(), 50.0f);
    EXPECT_EQ(c.DisplayedSeconds(), 60);
    c.ApplyPenalty(10.0f); // no second penalty while one is shown
    EXPECT_FLOAT_EQ(c.Remaining(), 50.0f);
    c.Update(1.0f); // the clock stands still while the penalty is shown
    EXPECT_FLOAT_EQ(c.Remaining(), 50.0f);

    TLevelClock low(10.0f);
    low.Update(5.0f);
    low.ApplyPenalty(10.0f); // less than the penalty left: nothing
    EXPECT_FLOAT_EQ(low.Remaining(), 5.0f);
    // The refused penalty left 5 s, so 6 s more runs the clock out.
    low.Update(6.0f);
    EXPECT_TRUE(low.TimedOut());

    // mPenalty is the object the published slot points to, so this format reaches the next clock,
    // whose constructor checks it and throws.
    strings.mPenalty.mText = L"%d%d";
    EXPECT_EQ(ErrorOf([] { TLevelClock bad(5.0f); }), "illformed format format string 'game_clicks_penalty'");
}

TEST(ScreenFade, StatesAndOpacity) {
    TScreenFade fade;
    EXPECT_EQ(fade.State(), TScreenFade::FS_CLEAR);
    fade.FadeToBlack();
    EXPECT_EQ(fade.State(), TScreenFade::FS_RISING);
    EXPECT_TRUE(fade.IsRunning());
    // A rising fade is at half opacity after 0.25 s.
    fade.Advance(0.25f);
    EXPECT_FLOAT_EQ(fade.Opacity(), 0.5f);
    // 0.75 s in all reaches full black, and the fade stops running.
    fade.Advance(0.5f);
    EXPECT_EQ(fade.State(), TScreenFade::FS_BLACK);
    EXPECT_FALSE(fade.IsRunning());
    fade.FadeToClear();
    EXPECT_EQ(fade.State(), TScreenFade::FS_FALLING);
    // One second of falling brings it back to clear.
    fade.Advance(1.0f);
    EXPECT_EQ(fade.State(), TScreenFade::FS_CLEAR);
    // SetBlack jumps straight to opacity 1.
    fade.SetBlack();
    EXPECT_FLOAT_EQ(fade.Opacity(), 1.0f);
}

} // namespace
