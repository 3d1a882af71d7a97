// The front end's parts without game data: the splash list and its timing, the backdrop's light group,
// the play menu's layout and confirmation, and the credits' blocks and ending.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/frontend/credits_screen.h"
#include "game/frontend/menu_backdrop.h"
#include "game/frontend/play_menu.h"
#include "game/frontend/splash_system.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/saveload/log_capture.h"
#include "tests/support/error_text.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;

namespace {

// ---- splash list

class SplashTest : public ::testing::Test {
protected:
    // Files go under "game/" in the temporary roots, where the list's relative picture names are
    // looked up.
    void Write(const std::string& relative, const std::string& text) {
        mRoots.Dir().Write("game/" + relative, text);
    }
    // Returns the TError message of reading the given list, or "no error" if it reads.
    std::string ErrorOf(const std::string& xml) {
        Write("data/splash.xml", xml);
        try {
            ReadSplashList("data/splash.xml");
        } catch (const TError& e) {
            return e.what();
        }
        return "no error";
    }
    testing_support::TTestRoots mRoots;
    testing_support::TLogCapture mLog{mRoots};
};

TEST_F(SplashTest, BrokenListsEndWithTheirMessages) {
    Write("pic.png", "x");
    const std::string screen = "<screen file=\"pic\" dx=\"0\" dy=\"0\">";
    const struct {
        std::string xml;
        std::string message;
    } cases[] = {
        {"<splash fade_time=\"1\"", "TSplashSystem: can't parse 'data/splash.xml':\n"},
        {"<?xml version=\"1.0\" ?><!-- nothing -->", "can't find root in file 'data/splash.xml'"},
        {"<splash fade_time=\"1\" show_time=\"2\">" + screen + "</screen></splash>",
         "can't find 'color' xml element"},
        {"<splash fade_time=\"1\" show_time=\"2\">" + screen +
             "<color r=\"1\" g=\"2\" b=\"3\"/><color r=\"1\" g=\"2\" b=\"3\"/></screen></splash>",
         "duplicate of 'color' xml element found"},
        {"<splash fade_time=\"1\" show_time=\"2\"><screen file=\"missing\" dx=\"0\" dy=\"0\"><color r=\"1\" "
         "g=\"2\" "
         "b=\"3\"/></screen></splash>",
         "can't find texture file for 'missing'"},
        {"<splash show_time=\"2\"/>", "can't find attribute 'fade_time'"},
        {"<splash fade_time=\"x\" show_time=\"2\"/>",
         "error during parsing file 'data/splash.xml':\n'can't convert 'x' to float'"},
        {"<splash fade_time=\"abc\" show_time=\"2\"/>", "data/splash.xml"},
        {"<splash fade_time=\"-1\" show_time=\"2\"/>",
         "error during parsing file 'data/splash.xml':\n'a splash time of -1 s; times are 0 to 600 s'"},
        {"<splash fade_time=\"1\" show_time=\"nan\"/>", "data/splash.xml"},
        {"<splash fade_time=\"1\" show_time=\"2\"><screen file=\"pic\" dx=\"2147483647\" dy=\"0\"><color "
         "r=\"1\" "
         "g=\"2\" b=\"3\"/></screen></splash>",
         "error during parsing file 'data/splash.xml':\n'dx 2147483647 must be -10000 to 10000'"},
        {"<splash fade_time=\"1\" show_time=\"2\"><screen file=\"pic\" dx=\"0\" dy=\"-10001\"><color r=\"1\" "
         "g=\"2\" b=\"3\"/></screen></splash>",
         "error during parsing file 'data/splash.xml':\n'dy -10001 must be -10000 to 10000'"},
        // Cut inside the comment before the root.
        {"<?xml version=\"1.0\" ?>\n<!-- the splash scree", "TSplashSystem: can't parse 'data/splash.xml':\n"
                                                            "Error parsing Comment."},
    };
    // Messages are matched as substrings, so the cases that give only the file name accept any
    // message that names it. On a failure the actual message is printed by reading the list a
    // second time.
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf(c.xml).find(c.message), std::string::npos) << c.xml << "\n" << ErrorOf(c.xml);
}

TEST_F(SplashTest, ListReadsScreensInOrderAndFindsPicturesByBaseName) {
    Write("a.png", "x");
    Write("a.mjp", "x");
    Write("b.jpg", "x");
    Write("dir/c.mjp", "x");
    // The root element's name is "s" here, so the reader does not require a particular root name.
    Write("data/splash.xml",
          "<s fade_time=\"0.5\" show_time=\"2\">"
          "<screen file=\"a\" dx=\"3\" dy=\"-4\"><color r=\"1\" g=\"2\" b=\"3\"/></screen>"
          "<screen file=\"b\" dx=\"0\" dy=\"0\"><color r=\"0\" g=\"0\" b=\"255\"/></screen>"
          "<screen file=\"dir/c.jpg\" dx=\"0\" dy=\"0\"><color r=\"0\" g=\"0\" b=\"0\"/></screen>"
          "</s>");
    // Pictures are found by base name with the extension replaced. "a" finds a.mjp though a.png
    // also exists, "b" finds b.jpg, and "dir/c.jpg" finds dir/c.mjp.
    const TSplashList list = ReadSplashList("data/splash.xml");
    EXPECT_FLOAT_EQ(list.mFadeTime, 0.5f);
    EXPECT_FLOAT_EQ(list.mShowTime, 2.0f);
    ASSERT_EQ(list.mEntries.size(), 3u);
    EXPECT_EQ(list.mEntries[0].mPicturePath, "a.mjp");
    EXPECT_EQ(list.mEntries[0].mDx, 3);
    EXPECT_EQ(list.mEntries[0].mDy, -4);
    // Full alpha in the top byte, then the r, g and b values 1, 2 and 3.
    EXPECT_EQ(list.mEntries[0].mBackground, 0xFF010203u);
    EXPECT_EQ(list.mEntries[1].mPicturePath, "b.jpg");
    EXPECT_EQ(list.mEntries[2].mPicturePath, "dir/c.mjp");
}

TEST(SplashTiming, AKeyDuringTheFadeInLetsItFinishThenFadesOutAtOnce) {
    TSplashList list;
    list.mFadeTime = 1.0f;
    list.mShowTime = 2.0f;
    list.mEntries.resize(1);
    // A one-screen list with a 1 s fade and 2 s show time, stepped in quarter seconds.
    TSplashSystem splash(list, nullptr);
    TFrameBuilder f;
    const TSplashSystem::TScreen& s = splash.Screens()[0];
    EXPECT_TRUE(splash.Update(f.Next().Dt(0.25f).Input()));
    // The key comes when the fade-in is half done. It does not cut the fade-in short; it only
    // skips the show time that would follow.
    EXPECT_TRUE(splash.Update(f.Next().Key(57).Dt(0.25f).Input()));
    EXPECT_FLOAT_EQ(s.mFadeIn.mValue, 0.5f) << "the fade-in is not cut short";
    EXPECT_FLOAT_EQ(s.mFadeOut.mValue, 0.0f);
    EXPECT_TRUE(splash.Update(f.Next().Dt(0.25f).Input()));
    EXPECT_TRUE(splash.Update(f.Next().Dt(0.25f).Input()));
    EXPECT_FLOAT_EQ(s.mFadeOut.mValue, 0.25f) << "the fade-out starts as the fade-in ends";
    int frames = 0;
    // The loop counts the frames while the rest of the fade-out runs, until Update reports the
    // splash finished.
    while (splash.Update(f.Next().Dt(0.25f).Input()))
        ++frames;
    EXPECT_EQ(frames, 3);
}

// ---- backdrop

TEST(LightGroup, KeepsThreeOrFourLightsOnAndNeverPicksTheSameLightTwiceInARow) {
    TFakeUiResources ui;
    for (unsigned seed : {1u, 7u, 12345u}) {
        // Each seed gives a reproducible sequence of picks for the group.
        std::srand(seed);
        TLightGroup group;
        EXPECT_EQ(group.OnList().size(), 4u) << "four lights come on at once";
        int last = group.LastPicked();
        for (int event = 0; event < 300; ++event) {
            const size_t before = group.OnList().size();
            group.Toggle();
            const size_t after = group.OnList().size();
            EXPECT_TRUE(after == 3 || after == 4) << after;
            // Every toggle switches exactly one of the six lights, so the count alternates between
            // four and three.
            EXPECT_EQ(after, before == 4 ? 3u : 4u) << "one light changes at each event";
            EXPECT_NE(group.LastPicked(), last) << "seed " << seed << " event " << event;
            last = group.LastPicked();
            EXPECT_EQ(group.OnList().size() + group.OffList().size(), 6u);
        }
    }
}

TEST(LightGroup, TimedEventsKeepTheLitLightsBetweenThreeAndFour) {
    TFakeUiResources ui;
    std::srand(99);
    TLightGroup group;
    TFrameBuilder f;
    // 3000 frames of 0.05 s cover 150 s of timed toggling.
    for (int frame = 0; frame < 3000; ++frame) {
        group.UpdateAndDraw(f.Next().Dt(0.05f).Input());
        const int lit = group.LitCount();
        EXPECT_TRUE(lit >= 3 && lit <= 4) << "frame " << frame << ": " << lit;
    }
}

TEST(MenuBackdrop, AFrameWithoutTimeMovesNothing) {
    TFakeUiResources ui;
    TMenuBackdrop backdrop;
    TFrameBuilder f;
    // One half-second frame moves layer 2 by 0.5. The twenty frames with no time after it must
    // leave every layer where it was.
    backdrop.UpdateAndDraw(f.Next().Dt(0.5f).Input());
    const float scrolled = backdrop.Scroll(0).mValue;
    for (int i = 0; i < 20; ++i)
        backdrop.UpdateAndDraw(f.Next().Dt(0.0f).Input());
    EXPECT_FLOAT_EQ(backdrop.Scroll(0).mValue, scrolled);
    EXPECT_FLOAT_EQ(backdrop.Scroll(2).mValue, 0.5f);
}

// ---- play menu

TEST(PlayMenu, ButtonsAreSpacedByAQuarterOrAFifthOfThePanel) {
    TFakeUiResources ui;
    TPlayMenu menu;
    const auto centres = [&menu] {
        std::vector<int> out;
        for (const TPlayMenu::TEntry& e : menu.Entries())
            out.push_back(e.mOffsetY + e.mButton->mHeight / 2);
        return out;
    };
    menu.Open(false, true);
    // The panel is 360 high. Three entries are centred at 360/4 = 90 apart, and four entries at
    // 360/5 = 72 apart.
    EXPECT_EQ(centres(), (std::vector<int>{90, 180, 270}));
    EXPECT_EQ(menu.Entries()[0].mButton->mText, L"play_menu_classic_mode");
    menu.Open(true, false);
    EXPECT_EQ(centres(), (std::vector<int>{72, 144, 216, 288}));
    EXPECT_EQ(menu.Entries()[0].mButton->mText, L"play_menu_continue_relax");
    EXPECT_EQ(menu.Entries()[3].mButton->mText, L"play_menu_cancel");
}

TEST(PlayMenu, ANewGameOverOneInProgressAsksAndCancelKeepsTheMenuOpen) {
    TFakeUiResources ui;
    TFrameBuilder f;
    TPlayMenu menu;
    // With a game in progress, a new classic game must first be confirmed.
    menu.Open(true, true);
    menu.NewClassic();
    EXPECT_EQ(menu.Update(f.Next().Dt(0.1f).Input()), PMR_CONFIRM_CLASSIC);
    EXPECT_TRUE(menu.IsConfirmOpen());
    // Escape answers the confirmation with no. The frames that follow let the box close while the
    // menu itself stays open.
    EXPECT_EQ(menu.Update(f.Next().Key(1).Dt(0.1f).Input()), PMR_NONE);
    for (int i = 0; i < 10; ++i)
        menu.Update(f.Next().Dt(0.1f).Input());
    EXPECT_FALSE(menu.IsConfirmOpen());
    EXPECT_TRUE(menu.IsOpen());
    menu.NewRelax();
    // Enter confirms the relax game. The choice is reported on that frame only, and the menu
    // starts closing.
    EXPECT_EQ(menu.Update(f.Next().Key(28).Dt(0.1f).Input()), PMR_NEW_RELAX);
    EXPECT_EQ(menu.Update(f.Next().Dt(0.1f).Input()), PMR_NONE) << "a choice is reported once";
    EXPECT_TRUE(menu.IsClosing());
}

TEST(PlayMenu, WithoutAGameInProgressANewGameStartsAtOnceAndEscapeCancels) {
    TFakeUiResources ui;
    TFrameBuilder f;
    TPlayMenu menu;
    menu.Open(false, true);
    // No game in progress, so the new game starts without a confirmation box.
    menu.NewClassic();
    EXPECT_FALSE(menu.IsConfirmOpen());
    menu.Open(false, true);
    EXPECT_EQ(menu.Update(f.Next().Key(28).Dt(0.1f).Input()), PMR_NONE)
        << "Enter continues, and there is none";
    EXPECT_EQ(menu.Update(f.Next().Key(1).Dt(0.1f).Input()), PMR_CANCEL);
}

// ---- credits

TEST(Credits, BlocksAreReadInOrderAndAMissingTitleIsAnError) {
    // The second block has no lines. Its non-ASCII title must come back as the wide string given.
    const std::vector<TCreditsBlock> blocks =
        ParseCredits("<credits><cred_block title=\"One\"><line text=\"a\"/><line text=\"b\"/></cred_block>"
                     "<cred_block title=\"Tw\xC3\xB6\"/></credits>");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].mTitle, L"One");
    EXPECT_EQ(blocks[0].mLines, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(blocks[1].mTitle, L"Tw\u00F6");
    EXPECT_TRUE(blocks[1].mLines.empty());
    // A block without a title and a line without text both throw.
    EXPECT_THROW(ParseCredits("<credits><cred_block><line text=\"a\"/></cred_block></credits>"), TError);
    EXPECT_THROW(ParseCredits("<credits><cred_block title=\"x\"><line/></cred_block></credits>"), TError);
    // A cut-off document gives a message that starts with the credits file's name and the XML
    // parse error, checked as a prefix by rfind at position 0.
    EXPECT_EQ(testing_support::ErrorOf([] {
                  ParseCredits("<credits><cred_block title=\"x\"><line text=\"a\"/></cred_bl");
              }).rfind("error during parsing file 'data/localization/credits.xml':\n'can't parse xml: ", 0),
              0u);
}

TEST(Credits, BlocksRippleInStandAndComeAroundAgain) {
    TFakeUiResources ui;
    TFrameBuilder f;
    TCreditsScreen credits({{L"A", {}}, {L"B", {}}, {L"C", {}}});
    // Steps in frames of 0.5 s until the given time has passed. The 0.001 margin keeps float sums
    // from adding a frame: at(1.0f) runs exactly two frames.
    const auto at = [&](float seconds) {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.5f)
            ASSERT_TRUE(credits.Update(f.Next().Dt(0.5f).Input()));
    };
    at(1.0f);
    EXPECT_EQ(credits.BlockIndex(), 0);
    const d3d::TSpriteVertex rippling = credits.Grid()[0];
    at(4.0f); // 5 s: the block stands still
    EXPECT_EQ(credits.BlockIndex(), 0);
    EXPECT_GT(credits.FadeValue(), 1.0f);
    EXPECT_NE(credits.Grid()[0].x, rippling.x);
    // Column 0 of the grid at rest: (0 - 1) * 0.5 - 1/1024, about -0.50098, including the
    // half-pixel shift.
    const float restX = (0.0f - 1.0f) * 0.5f - 1.0f / 1024.0f;
    EXPECT_FLOAT_EQ(credits.Grid()[0].x, restX);
    at(8.0f); // 13 s
    EXPECT_EQ(credits.BlockIndex(), 1);
    at(24.0f); // 37 s: the fourth period shows the first block again
    EXPECT_EQ(credits.BlockIndex(), 0);
}

TEST(Credits, AKeyInTheFirstSecondIsIgnoredALaterOneEndsTheScreen) {
    TFakeUiResources ui;
    TFrameBuilder f;
    // With no blocks there is no text to show, and no fade to wait for when ending.
    TCreditsScreen credits(std::vector<TCreditsBlock>{});
    EXPECT_EQ(credits.BlockIndex(), -1) << "no blocks, no text";
    // A key at 0.5 s falls inside the first second and is ignored.
    EXPECT_TRUE(credits.Update(f.Next().Key(57).Dt(0.5f).Input()));
    EXPECT_FALSE(credits.IsEnding());
    EXPECT_TRUE(credits.Update(f.Next().Dt(0.5f).Input()));
    // At 1.5 s a key ends the screen, and Update returns false on that same frame.
    EXPECT_FALSE(credits.Update(f.Next().Key(57).Dt(0.5f).Input()))
        << "without a fade to wait for it ends at once";
    EXPECT_TRUE(credits.IsEnding());
}

} // namespace
