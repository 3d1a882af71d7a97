/*
 * Tests the in-game menu and the scene button layouts. The menu is opened per mode, settled into
 * place with fixed frames, and driven by clicks at button centres and by Escape. The tests check
 * which buttons it has, the result it reports, that the result stays fixed while the menu slides
 * out, and that an open dialog or message box takes the input ahead of the buttons. Layout helpers
 * for the hidden-object and minigame scenes are checked against pixel positions worked out by
 * hand.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "game/core/task.h"
#include "game/scene/ingame_menu.h"
#include "game/scene/scene_buttons.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;

namespace {

std::vector<std::wstring> Captions(const TInGameMenu& menu) {
    std::vector<std::wstring> out;
    for (const auto& b : menu.Buttons())
        out.push_back(b->mText);
    return out;
}

// Frames of 0.25 s until the panel rests at (312, 234).
void Settle(TInGameMenu& menu, TFrameBuilder& f) {
    // Three frames of 0.25 s, 0.75 s in all.
    for (int i = 0; i < 3; ++i)
        menu.Update(f.Next().Dt(0.25f).Input());
}

// Frames until the menu has gone; false if it never did.
bool RunUntilClosed(TInGameMenu& menu, TFrameBuilder& f) {
    // At most 20 frames of 0.1 s, two seconds, before giving up.
    for (int i = 0; i < 20 && menu.IsVisible(); ++i)
        menu.Update(f.Next().Dt(0.1f).Input());
    return !menu.IsVisible();
}

// The centre of button i when the panel rests.
int ButtonY(int i) {
    // For example, button 3 is clicked at y = 394.
    return 234 + 50 * i + 10;
}

struct MenuFixture : ::testing::Test {
    // Built first, so files written by the options dialog go into the temporary roots.
    testing_support::TTestRoots roots; // the options dialog writes the configuration
    TFakeUiResources ui;
    TFrameBuilder f;
};

} // namespace

TEST_F(MenuFixture, ButtonsOfEachMode) {
    TInGameMenu menu;
    // A level in progress without a timeout: all five buttons, restart included.
    menu.Open(true, false);
    EXPECT_EQ(Captions(menu), (std::vector<std::wstring>{L"game_menu_continue", L"game_menu_restart_level",
                                                         L"game_menu_options", L"game_menu_exit_to_main_menu",
                                                         L"_journal_button"}));
    Settle(menu, f);
    EXPECT_EQ(menu.Position().mX, 312);
    EXPECT_EQ(menu.Position().mY, 234);
    for (size_t i = 0; i < menu.Buttons().size(); ++i) {
        // Every button sits at the panel's x + 15, with a width of 370, and the buttons are spaced
        // 50 apart.
        EXPECT_EQ(menu.Buttons()[i]->mX, 327);
        EXPECT_EQ(menu.Buttons()[i]->mY, 234 + 50 * static_cast<int>(i));
        EXPECT_EQ(menu.Buttons()[i]->mWidth, 370);
    }
    menu.Open(false, false);
    EXPECT_EQ(Captions(menu),
              (std::vector<std::wstring>{L"game_menu_continue", L"game_menu_options",
                                         L"game_menu_exit_to_main_menu", L"_journal_button"}));
    // After a timeout only restart and exit remain, under an open message box.
    menu.Open(true, true);
    EXPECT_EQ(Captions(menu),
              (std::vector<std::wstring>{L"game_menu_restart_level", L"game_menu_exit_to_main_menu"}));
    EXPECT_TRUE(menu.IsMessageOpen());
    EXPECT_EQ(menu.MessageText(), L"game_level_timeout");
}

TEST_F(MenuFixture, ResultsOfTheButtonsAndEscape) {
    struct TCase {
        const char* name;
        bool timeout;
        int button; // -1: Escape
        int result;
    };
    // Button indices follow each mode's list. In timeout mode restart is 0 and exit is 1, and
    // Escape still gives IGM_CONTINUE.
    const std::vector<TCase> cases = {
        {"continue", false, 0, IGM_CONTINUE},
        {"restart", false, 1, IGM_RESTART_LEVEL},
        {"exit", false, 3, IGM_EXIT_TO_MAIN_MENU},
        {"escape", false, -1, IGM_CONTINUE},
        {"timeout restart", true, 0, IGM_RESTART_LEVEL},
        {"timeout exit", true, 1, IGM_EXIT_TO_MAIN_MENU},
        {"timeout escape", true, -1, IGM_CONTINUE},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInGameMenu menu;
        menu.Open(true, c.timeout);
        if (c.timeout) {
            // Only the message box runs until it is answered: a click where a button will be does nothing.
            menu.Update(f.Next().Dt(0.5f).Input());
            menu.Update(f.Next().Click(400, ButtonY(0)).Input());
            EXPECT_FALSE(menu.Result().IsPresent());
            // Enter answers the message box. The frames after it let the box close before the
            // panel is settled.
            menu.Update(f.Next().Key(28).Input());
            for (int i = 0; i < 10 && menu.IsMessageOpen(); ++i)
                menu.Update(f.Next().Dt(0.1f).Input());
            EXPECT_FALSE(menu.IsMessageOpen());
        }
        Settle(menu, f);
        f.Next();
        if (c.button < 0)
            f.Key(1);
        else
            f.Click(400, ButtonY(c.button));
        menu.Update(f.Input());
        ASSERT_TRUE(menu.Result().IsPresent());
        EXPECT_EQ(menu.Result().Get(), c.result);
        EXPECT_TRUE(menu.IsVisible());                  // still sliding out
        menu.Update(f.Next().Dt(0.05f).Key(1).Input()); // a late Escape changes nothing
        EXPECT_EQ(menu.Result().Get(), c.result);
        EXPECT_TRUE(RunUntilClosed(menu, f));
        EXPECT_EQ(menu.Result().Get(), c.result);
    }
}

TEST_F(MenuFixture, OptionsAndJournalEntriesOpenTheirDialogWhichAloneTakesTheInput) {
    struct TCase {
        const char* name;
        int button;
        bool (*open)(const TInGameMenu&);
    };
    const TCase cases[] = {
        {"options", 2, [](const TInGameMenu& m) { return m.IsOptionsVisible(); }},
        {"journal", 4, [](const TInGameMenu& m) { return m.IsJournalVisible(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TInGameMenu menu;
        menu.Open(true, false);
        Settle(menu, f);
        // Options and journal are at indices 2 and 4. Opening either sets no result.
        menu.Update(f.Next().Click(400, ButtonY(c.button)).Input());
        EXPECT_FALSE(menu.Result().IsPresent());
        EXPECT_TRUE(c.open(menu));
        // Escape now closes the dialog, not the menu.
        menu.Update(f.Next().Dt(0.5f).Key(1).Input());
        EXPECT_FALSE(menu.Result().IsPresent());
        for (int i = 0; i < 10 && c.open(menu); ++i)
            menu.Update(f.Next().Dt(0.1f).Input());
        EXPECT_FALSE(c.open(menu));
        EXPECT_TRUE(menu.IsVisible());
        // With the dialog gone, the menu takes clicks again: index 3 is exit.
        menu.Update(f.Next().Click(400, ButtonY(3)).Input());
        ASSERT_TRUE(menu.Result().IsPresent());
        EXPECT_EQ(menu.Result().Get(), IGM_EXIT_TO_MAIN_MENU);
    }
}

namespace {
struct TTestTask : TTask {
    TTestTask() : TTask(Root(), "t") {}
    // The document is static and parsed only while it has no root, so the element reference given
    // to each task stays valid.
    static const TiXmlElement& Root() {
        static TiXmlDocument doc;
        if (!doc.RootElement())
            doc.Parse("<level><options/></level>");
        return *doc.RootElement();
    }
    void Draw(const TFrameInput&, bool) override {}
    void Restart() override {}
    bool UpdateOwn(TFrameInput&) override { return true; }
};
} // namespace

TEST_F(MenuFixture, SceneButtonLayouts) {
    TWidgetContainer c;
    TButtonImages images;
    for (auto& i : images.mImages)
        i.mWidth = 100, i.mHeight = 30;
    TButton menuButton(c, images), goal(c, images), skip(c, images);
    menuButton.mWidth = 46;
    // Reading from the layout below, goal's box is 40 by 26.
    TSceneButtons buttons{&menuButton, &goal, &skip, 40, 26};
    TTestTask task;
    task.mHudX = 20;
    task.mHudY = -310;
    LayoutHiddenObjectButtons(task, buttons);
    EXPECT_FALSE(skip.mVisible);
    // With the panel at x = 20, the goal's box ends at 20 + 1004 = 1024, so it starts at 984. That
    // is right of the menu button's end at 895 + 46 = 941.
    EXPECT_EQ(menuButton.mX, 895);
    EXPECT_EQ(menuButton.mY, 46);
    // The goal's caption beside the menu's, at the panel's inner right edge, not over the counter.
    EXPECT_EQ(goal.mX, 20 + 1004 - 40);
    EXPECT_EQ(goal.mY, 46);
    EXPECT_EQ(goal.mWidth, 40);
    EXPECT_EQ(goal.mHeight, 26);
    EXPECT_GE(goal.mX, menuButton.mX + menuButton.mWidth);

    // The panel slides in from the right; the goal's strip and the menu's caption stand on it, under
    // the clock's window, and come along.
    ui.SetRegionSize(72, 160, 128);
    TTimeRamp ramp(1.0f, 0.0f, 1.0f);
    const TUiContext context{f.mKeeper, 0.5f};
    LayoutMinigameButtons(buttons, ramp, context);
    EXPECT_TRUE(skip.mVisible);
    // 1024 - 160 * 0.75 = 904, and the goal is 12 to the right of that.
    const int halfwayLeft = static_cast<int>(1024.0f - 160.0f * 0.75f);
    EXPECT_EQ(goal.mX, halfwayLeft + 12);
    LayoutMinigameButtons(buttons, ramp, context);
    // The panel is 160 wide at the right screen edge. Both buttons must lie on it, be centred at
    // 864 + 80 = 944, and stand between y = 39 and 128.
    const int left = 1024 - 160;
    for (const TButton* b : {&goal, &menuButton}) {
        EXPECT_GE(b->mX, left);
        EXPECT_LE(b->mX + b->mWidth, 1024);
        EXPECT_GE(b->mY, 5 + 34) << "below the clock's window";
        EXPECT_LE(b->mY + b->mHeight, 128);
    }
    EXPECT_LE(goal.mY + goal.mHeight, menuButton.mY) << "goal above the menu, not overlapping";
    EXPECT_EQ(goal.mX + goal.mWidth / 2, left + 80);
    EXPECT_EQ(menuButton.mX + menuButton.mWidth / 2, left + 80);
}

TEST(SceneButtons, HangingCaptionsStandOnTheScreenInsideTheirBoxes) {
    TWidgetContainer c;
    TButtonImages images;
    for (auto& i : images.mImages)
        i.mWidth = 60, i.mHeight = 24;
    // Where the stage hangs its three buttons, each box then grown by 100 both ways.
    const int xs[] = {1008 - 60, -84, 512 - 30};
    for (const int x : xs) {
        TButton b(c, images);
        b.SetPosition(x, -100);
        b.mWidth += 100;
        b.mHeight += 100;
        HangCaption(b, 60, 24);
        // The caption is 60 by 24, centred at the box centre plus the text offset that HangCaption
        // sets.
        const int cx = b.mX + b.mWidth / 2 + b.mExtraTextOffsetX;
        const int cy = b.mY + b.mHeight / 2 + b.mExtraTextOffsetY;
        EXPECT_GE(cx - 30, 0) << x;
        EXPECT_LE(cx + 30, 1024) << x;
        EXPECT_GE(cy - 12, 0) << x;
        // HitTest takes coordinates relative to the button. The point tested is at screen y = 12,
        // the middle of an on-screen caption 24 high.
        EXPECT_TRUE(b.HitTest(cx - b.mX, 12 - b.mY)) << "the caption's upper half is clickable, x " << x;
    }
}
