#include <gtest/gtest.h>

#include "game/core/journal_keeper.h"
#include "game/core/player.h"
#include "game/core/stage_list.h"
#include "game/packages/regions/map_windows.h"
#include "game/story/map_screen.h"
#include "tessel/main_loop/key_codes.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/story/story_fakes.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using namespace story_test;

namespace {

constexpr int kSpace = 57;

// A game folder with a stage list of 'count' stages (s1, s2 ... ; s2 brings mail) and the map's two
// scripts, one narration line each; the player has the first 'open' stages open.
struct TMapFolder {
    TMapFolder(int count, int open) {
        std::string list = "<stages>";
        for (int i = 1; i <= count; ++i)
            list += "<stage file='s" + std::to_string(i) + "'>" + (i == 2 ? "<mail_message name='m'/>" : "") +
                    "</stage>";
        mRoots.Dir().Write("game/levels/stages/game_stages_list.xml", list + "</stages>");
        mRoots.Dir().Write("game/levels/stages/map_office_tutor.dia", Utf16String(L"h=Look at the mailbox"));
        mRoots.Dir().Write("game/levels/stages/flames_to_richard.dia", Utf16String(L"h=All lit"));
        mList = std::make_unique<TStageList>();
        mPlayer.mOpenedStages.clear();
        for (int i = 1; i <= open; ++i)
            mPlayer.mOpenedStages.push_back("s" + std::to_string(i));
        mPlayer.mOpened = 0;
        mPlayer.mOfficeButtonWasShow = 1;
        SetCurrentPlayer(&mPlayer);
    }
    ~TMapFolder() { SetCurrentPlayer(nullptr); }
    // One frame of dt with the pointer at (x, y); 'build' adds the frame's events.
    TFrameInput& Frame(float dt, int x = 1, int y = 1) {
        mFrames.Next().Dt(dt);
        TFrameInput& input = mFrames.Input();
        input.mCursorX = x;
        input.mCursorY = y;
        return input;
    }
    void Run(TMapScreen& map, float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            map.Update(Frame(0.05f));
    }
    // A click at (x, y) in a frame of its own.
    void Click(TMapScreen& map, int x, int y) {
        mFrames.Next().Dt(0.05f).Click(x, y);
        TFrameInput& input = mFrames.Input();
        input.mCursorX = x;
        input.mCursorY = y;
        map.Update(input);
    }
    testing_support::TTestRoots mRoots;
    testing_support::TFakeUiResources mUi;
    testing_support::TFrameBuilder mFrames;
    std::unique_ptr<TStageList> mList;
    TPlayer mPlayer;
};

TEST(MapScreen, OneOpenLocationStandsAloneSelected) {
    TMapFolder folder(4, 1);
    TMapScreen map(*folder.mList, false, true);
    folder.Run(map, 0.1f);
    EXPECT_EQ(map.OpenCount(), 1);
    EXPECT_EQ(map.SelectedStageName(), "s1");
    map.RightArrow();
    map.LeftArrow();
    folder.Run(map, 0.5f);
    EXPECT_EQ(map.SelectedIndex(), 0);
    EXPECT_EQ(map.FirstVisible(), 0);
    EXPECT_TRUE(map.Window(0).mVisible);
    EXPECT_FALSE(map.Window(1).mVisible);
    EXPECT_EQ(map.Window(0).mX, TLocationWindow::kActiveLeft);
}

TEST(MapScreen, ArrowsScrollTheBarOfFiveOpenLocations) {
    TMapFolder folder(6, 5);
    TMapScreen map(*folder.mList, false, true);
    folder.Run(map, 0.1f);
    // The last open location, at the right end of the bar.
    EXPECT_EQ(map.SelectedIndex(), 4);
    EXPECT_EQ(map.FirstVisible(), 2);
    for (int i = 0; i < 4; ++i) {
        map.LeftArrow();
        folder.Run(map, 0.5f);
    }
    ASSERT_EQ(map.SelectedIndex(), 0);
    ASSERT_EQ(map.FirstVisible(), 0);
    // Right: scrolls (0 + 3 < 5), scrolls again (1 + 3 < 5), then only moves the selection.
    const int expected[][2] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}};
    for (const auto& e : expected) {
        map.RightArrow();
        folder.Run(map, 0.5f);
        EXPECT_EQ(map.SelectedIndex(), e[0]);
        EXPECT_EQ(map.FirstVisible(), e[1]);
    }
    // Shown in the three central places: the first visible one and the two after it.
    for (int i = 2; i <= 4; ++i) {
        EXPECT_TRUE(map.Window(i).IsInActivePlace()) << i;
        EXPECT_EQ(map.Window(i).mX, TLocationWindow::kActiveLeft + (i - 2) * TMapScreen::kSlotWidth);
    }
    EXPECT_FALSE(map.Window(1).IsInActivePlace());
    EXPECT_FALSE(map.Window(5).mVisible);
}

TEST(MapScreen, ArrivalShowsThePlayedLocationThenSlidesToTheNewOneAndBringsMail) {
    TMapFolder folder(4, 2);
    TMapScreen map(*folder.mList, true, true);
    EXPECT_EQ(folder.mPlayer.mOpened, 1) << "s2 brings mail";
    EXPECT_TRUE(map.OfficeButton().mActiveLook);
    folder.Run(map, 1.0f);
    EXPECT_EQ(map.SelectedStageName(), "s1");
    folder.Run(map, 1.2f);
    EXPECT_EQ(map.SelectedStageName(), "s2");
    // Starting it: the map is done and names the stage.
    map.Update(folder.Frame(0.05f));
    folder.mFrames.Next().Dt(0.05f).Key(kSpace);
    const TScreenResult result = map.Update(folder.mFrames.Input());
    EXPECT_TRUE(map.IsDone());
    EXPECT_EQ(map.Destination(), "s2");
    EXPECT_EQ(result.mNext, TScreenExit::Stage);
    EXPECT_EQ(result.mStage, "s2");
}

TEST(MapScreen, TutorialSpotlightsTheOfficeButtonAndItsClickCompletesIt) {
    TMapFolder folder(4, 2);
    folder.mPlayer.mOfficeButtonWasShow = 0;
    TMapScreen map(*folder.mList, false, true);
    folder.Run(map, 0.1f);
    ASSERT_TRUE(map.IsTutorialRunning());
    EXPECT_FALSE(map.OfficeButton().mDisabled);
    // Keys are held back: Space does not start the selected stage.
    folder.mFrames.Next().Dt(0.05f).Key(kSpace);
    map.Update(folder.mFrames.Input());
    EXPECT_FALSE(map.IsDone());
    // The narration goes by with a click; then only the spotlight's hole takes the mouse.
    folder.Run(map, 1.0f);
    folder.Click(map, 600, 300);
    folder.Run(map, 1.5f);
    folder.Click(map, TLocationWindow::kActiveLeft + 20, TMapScreen::kBarY + 20); // outside the hole
    EXPECT_EQ(map.SelectedStageName(), "s2");
    folder.Click(map, 40, 600); // the office button
    EXPECT_FALSE(map.IsDone()) << "the spotlight opens first";
    folder.Run(map, 1.2f);
    ASSERT_TRUE(map.IsDone());
    EXPECT_EQ(map.Destination(), TMapScreen::kOffice);
    EXPECT_EQ(map.Result().mNext, TScreenExit::Office);
    EXPECT_EQ(folder.mPlayer.mOfficeButtonWasShow, 1);

    // The next visit: no tutorial, the button leaves for the office at once.
    TMapScreen again(*folder.mList, false, true);
    folder.Run(again, 0.6f);
    EXPECT_FALSE(again.IsTutorialRunning());
    EXPECT_FALSE(again.OfficeButton().mDisabled);
    folder.Click(again, 40, 600);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Destination(), TMapScreen::kOffice);
}

TEST(MapScreen, OfficeButtonIgnoresClicksUntilTheTutorialHasRun) {
    TMapFolder folder(4, 1);
    folder.mPlayer.mOfficeButtonWasShow = 0;
    TMapScreen map(*folder.mList, false, true);
    folder.Run(map, 0.6f);
    EXPECT_TRUE(map.OfficeButton().mDisabled);
    folder.Click(map, 40, 600);
    EXPECT_FALSE(map.IsDone());
    // Three open and never shown: the tutorial cannot come any more, so the office is not shut for good.
    folder.mPlayer.mOpenedStages = {"s1", "s2", "s3"};
    folder.Run(map, 0.1f);
    EXPECT_FALSE(map.OfficeButton().mDisabled);
}

TEST(MapScreen, CityWindowsToggleAndAreSavedWhenTheMapIsLeft) {
    TMapFolder folder(2, 1);
    folder.mPlayer.mMapWindowsLight = {0, 185};
    TMapScreen map(*folder.mList, false, true);
    folder.Run(map, 0.1f);
    EXPECT_EQ(map.CityWindows().LitIndices(), (std::vector<int>{0, 185}));
    const auto& w7 = regions::map_windows::kPlaces[7];
    folder.Click(map, w7.mX + 1, w7.mY + 1);
    folder.Click(map, regions::map_windows::kPlaces[0].mX, regions::map_windows::kPlaces[0].mY);
    map.BackToMainMenu();
    EXPECT_TRUE(map.IsDone());
    EXPECT_EQ(map.Destination(), "");
    EXPECT_EQ(map.Result().mNext, TScreenExit::MainMenu);
    EXPECT_EQ(folder.mPlayer.mMapWindowsLight, (std::vector<int>{7, 185}));
}

TEST(CityWindows, LightingTheLastWindowPlaysTheScriptAndTheCityGoesDark) {
    // The last window lit by a click earns the city's trophy; lit by the developer key, it does not.
    for (const bool shortcut : {false, true}) {
        SCOPED_TRACE(shortcut ? "developer key" : "click");
        journal::Forget();
        TMapFolder folder(2, 1);
        TCityWindows windows;
        std::vector<int> all;
        for (int i = 0; i < TCityWindows::kCount - 1; ++i)
            all.push_back(i);
        windows.SetLit(all);
        windows.Update(folder.Frame(0.05f), false);
        EXPECT_FALSE(windows.IsAllLitRunning());
        const auto& last = regions::map_windows::kPlaces[TCityWindows::kCount - 1];
        if (shortcut) {
            windows.Update(folder.mFrames.Next().Dt(0.05f).Key(tessel::keys::kF10).Input(), true);
        } else {
            folder.mFrames.Next().Dt(0.05f).Click(last.mX + 2, last.mY + 2);
            TFrameInput& click = folder.mFrames.Input();
            click.mCursorX = last.mX + 2;
            click.mCursorY = last.mY + 2;
            windows.Update(click, false);
        }
        EXPECT_TRUE(windows.IsAllLitRunning());
        EXPECT_EQ(windows.LitCount(), TCityWindows::kCount);
        EXPECT_EQ(journal::Current().mTrophies[TROPHY_CITY_LIGHTS], !shortcut);
        // The picture rises for half a second, then the narration plays until a click ends it.
        for (int i = 0; i < 30; ++i)
            windows.Update(folder.Frame(0.05f), false);
        EXPECT_TRUE(windows.IsAllLitRunning());
        folder.mFrames.Next().Dt(0.05f).Click(10, 10);
        windows.Update(folder.mFrames.Input(), false);
        for (int i = 0; i < 20 && windows.IsAllLitRunning(); ++i)
            windows.Update(folder.Frame(0.05f), false);
        EXPECT_FALSE(windows.IsAllLitRunning());
        EXPECT_EQ(windows.LitCount(), 0);
    }
    journal::Forget();
}

} // namespace
