#include <gtest/gtest.h>
#include <tinyxml.h>

#include "game/core/level_clock.h"
#include "game/core/player.h"
#include "game/core/screen_fade.h"
#include "game/core/task.h"
#include "game/localization/game_strings.h"
#include "tests/support/error_text.h"

using namespace zel;
using testing_support::ErrorOf;

namespace {

// The bound texts the clock checks, published as the game object would.
struct TStringsScope {
    TStringsScope() {
        mPenalty.mText = L"-%d sec";
        mLeft.mText = L"%d left";
        mTime.mText = L"Time: ";
        mSlots.game_clicks_penalty = &mPenalty;
        mSlots.game_gui_items_left = &mLeft;
        mSlots.tootip_level_time = &mTime;
        loc::SetGameStrings(&mSlots);
    }
    ~TStringsScope() { loc::SetGameStrings(nullptr); }
    loc::TLocString mPenalty, mLeft, mTime;
    loc::TGameLocStrings mSlots;
};

struct TPlayerScope {
    explicit TPlayerScope(int timeLimited) {
        mPlayer.mTimeLimited = timeLimited;
        SetCurrentPlayer(&mPlayer);
    }
    ~TPlayerScope() { SetCurrentPlayer(nullptr); }
    TPlayer mPlayer;
};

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

TiXmlElement Level(const char* xml) {
    TiXmlDocument doc;
    xml::ParseString(doc, xml);
    return *doc.FirstChildElement();
}

void Count(void* counter, TTask&) {
    ++*static_cast<int*>(counter);
}

TEST(Task, LevelTimeoutOnlyInTheTimedMode) {
    TStringsScope strings;
    const TiXmlElement level = Level("<level game_type='by_name'><options level_timeout='90'/></level>");
    {
        TPlayerScope timed(1);
        TProbeTask task(level);
        ASSERT_TRUE(task.mClock);
        EXPECT_FLOAT_EQ(task.mClock->Remaining(), 90.0f);
    }
    {
        TPlayerScope relaxed(0);
        EXPECT_FALSE(TProbeTask(level).mClock);
    }
    TPlayerScope timed(1);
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
    for (const auto& c : timeouts)
        EXPECT_EQ(ErrorOf([&] { TProbeTask t(Level(c.xml)); }), c.error) << c.xml;
    EXPECT_EQ(ErrorOf([] { TProbeTask t(Level("<level><options/><options/></level>")); }),
              "duplicate of 'options' xml element found");
}

TEST(Task, UpdateCallsFailedOnTimeoutOnlyWhenNotFinishingAndFinishedOnce) {
    TStringsScope strings;
    TPlayerScope timed(1);
    TProbeTask task(Level("<level><options level_timeout='1'/></level>"));
    int failed = 0, finished = 0;
    task.mFailed = TTaskCallback{&failed, Count};
    task.mFinished = TTaskCallback{&finished, Count};
    TFrameInput frame{};
    frame.mDt = 0.6f;
    EXPECT_TRUE(task.Update(frame));
    task.mFinishing = true; // the last item is still flying when the clock runs out
    EXPECT_TRUE(task.Update(frame));
    EXPECT_EQ(failed, 0);
    task.mFinishing = false;
    EXPECT_TRUE(task.Update(frame));
    EXPECT_EQ(failed, 1);
    task.mStopRequest = 1;
    EXPECT_FALSE(task.Update(frame));
    EXPECT_FALSE(task.Update(frame));
    EXPECT_EQ(finished, 1);
}

TEST(Task, UnknownGameTypes) {
    TPlayerScope timed(1);
    EXPECT_EQ(ErrorOf([] {
                  CreateTaskByGameType(Level("<level game_type='Minigame_cards'><options/></level>"), "x");
              }),
              "unknown game type 'Minigame_cards'");
    EXPECT_EQ(ErrorOf([] { CreateTaskByGameType(Level("<level><options/></level>"), "x"); }),
              "can't find attribute 'game_type' in element 'level' at line 1 col 1");
}

TEST(LevelClock, ShowsWholeSecondsAndRunsPenaltiesDown) {
    TStringsScope strings;
    EXPECT_EQ(FormatClock(75), L"01:15");
    TLevelClock clock(75.9f);
    EXPECT_EQ(clock.DisplayedSeconds(), 75);
    TLevelClock c(100.0f);
    c.Update(40.0f); // 60 s left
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
    low.Update(6.0f);
    EXPECT_TRUE(low.TimedOut());

    strings.mPenalty.mText = L"%d%d";
    EXPECT_EQ(ErrorOf([] { TLevelClock bad(5.0f); }), "illformed format format string 'game_clicks_penalty'");
}

TEST(ScreenFade, StatesAndOpacity) {
    TScreenFade fade;
    EXPECT_EQ(fade.State(), TScreenFade::FS_CLEAR);
    fade.FadeToBlack();
    EXPECT_EQ(fade.State(), TScreenFade::FS_RISING);
    EXPECT_TRUE(fade.IsRunning());
    fade.Advance(0.25f);
    EXPECT_FLOAT_EQ(fade.Opacity(), 0.5f);
    fade.Advance(0.5f);
    EXPECT_EQ(fade.State(), TScreenFade::FS_BLACK);
    EXPECT_FALSE(fade.IsRunning());
    fade.FadeToClear();
    EXPECT_EQ(fade.State(), TScreenFade::FS_FALLING);
    fade.Advance(1.0f);
    EXPECT_EQ(fade.State(), TScreenFade::FS_CLEAR);
    fade.SetBlack();
    EXPECT_FLOAT_EQ(fade.Opacity(), 1.0f);
}

} // namespace
