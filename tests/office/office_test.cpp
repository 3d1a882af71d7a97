#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>

#include "game/core/player.h"
#include "game/packages/regions/room_office.h"
#include "game/story/after_game_message.h"
#include "game/story/dialog_script.h"
#include "game/story/letter_view.h"
#include "game/story/mailbox.h"
#include "game/story/notebook.h"
#include "game/story/office_task.h"
#include "game/story/package_box.h"
#include "tessel/main_loop/key_codes.h"
#include "tests/office/office_fixture.h"

using namespace zel;
using namespace office_test;
namespace room_office = regions::room_office;

namespace {

constexpr int kEscape = tessel::keys::kEscape;

std::unique_ptr<TTask> TaskModeOffice() {
    TiXmlDocument doc;
    xml::ParseString(doc, "<level game_type='minigame_office'><options/></level>");
    return CreateTaskByGameType(*doc.RootElement(), "office_view");
}

void OpenStages(TPlayer& player, int count) {
    player.mOpenedStages.clear();
    for (int i = 1; i <= count; ++i)
        player.mOpenedStages.push_back(Format("stage%02d", i));
}

// Frames of the office until the fade has cleared again.
void RunUntilFadeRests(TOfficeFixture& f, TOfficeTask& office) {
    for (int i = 0; i < 200 && (i < 2 || f.mResources->Fade().State() != TScreenFade::FS_CLEAR); ++i) {
        f.Next();
        ASSERT_TRUE(office.UpdateScreen(f.Frame()));
    }
}

} // namespace

TEST(OfficeRoom, HotSpotsAreTestedInOrderSoTheMailboxIsNotTheDoor) {
    TOfficeFixture f;
    auto office = CreateScreenOffice();
    const struct {
        float x, y;
        int kind; // -1: none
    } cases[] = {
        {868, 410, TOfficeHotSpot::HS_MAILBOX}, // inside the door's outline too
        {930, 300, TOfficeHotSpot::HS_DOOR},
        {740, 520, TOfficeHotSpot::HS_NOTEBOOK},
        {880, 578, TOfficeHotSpot::HS_LENS},
        {500, 300, -1},
        {100, 615, -1}, // the package box is not here yet
    };
    for (const auto& c : cases) {
        const int i = office->HotSpotAt(c.x, c.y);
        EXPECT_EQ(i < 0 ? -1 : static_cast<int>(office->HotSpots()[static_cast<size_t>(i)].mKind), c.kind)
            << c.x << ", " << c.y;
    }
    EXPECT_FALSE(office::PointInPolygon({{0, 0}}, 0, 0)); // fewer than two points hold nothing
}

TEST(OfficeRoom, AClickOpensItsScreenBehindTheFadeAndClicksDuringTheFadeAreIgnored) {
    TOfficeFixture f;
    auto office = CreateScreenOffice();
    RunUntilFadeRests(f, *office);
    f.Next().Dt(0.02f);
    f.Click(868, 410);
    ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    ASSERT_NE(office->ChosenHotSpot(), nullptr);
    EXPECT_EQ(office->ChosenHotSpot()->mKind, TOfficeHotSpot::HS_MAILBOX);
    // Still fading: a click on the notebook changes nothing.
    f.Next();
    f.Click(740, 520);
    ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    EXPECT_EQ(office->ChosenHotSpot()->mKind, TOfficeHotSpot::HS_MAILBOX);
    RunUntilFadeRests(f, *office);
    EXPECT_TRUE(office->IsSubScreenOpen());
    // Escape belongs to the open screen: the mailbox closes, the office stays.
    f.Next().Key(kEscape);
    ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    RunUntilFadeRests(f, *office);
    EXPECT_FALSE(office->IsSubScreenOpen());
    // In the room Escape leaves the office, as does the door.
    f.Next().Key(kEscape);
    EXPECT_FALSE(office->UpdateScreen(f.Frame()));
    f.Next();
    f.Click(930, 300);
    EXPECT_FALSE(office->UpdateScreen(f.Frame()));
}

TEST(OfficeRoom, SkipButtonLeavesLikeEscapeAndTheLampSwitchReverses) {
    TOfficeFixture f;
    auto office = CreateScreenOffice();
    RunUntilFadeRests(f, *office);
    EXPECT_LT(office->Lamp().mSpeed, 0.0f); // the lamp starts dark
    f.Next();
    f.Click(1000, 280);
    ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    EXPECT_GT(office->Lamp().mSpeed, 0.0f);
    f.Next();
    f.Click(1000, 280); // in the middle of its fade it turns back
    ASSERT_TRUE(office->UpdateScreen(f.Frame()));
    EXPECT_LT(office->Lamp().mSpeed, 0.0f);
    f.Next();
    f.Click(60, 15); // the visible corner of the skip button
    EXPECT_FALSE(office->UpdateScreen(f.Frame()));
}

TEST(OfficeRoom, ClickSequenceMustBeHitWithoutAMiss) {
    TClickSequence s;
    EXPECT_FALSE(s.Press(525, 265));
    EXPECT_FALSE(s.Press(533, 266));
    EXPECT_FALSE(s.Press(600, 300)); // a miss starts over
    EXPECT_EQ(s.Position(), 0);
    const float points[5][2] = {{525, 265}, {533, 266}, {539, 287}, {536, 307}, {545, 307}};
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(s.Press(points[i][0] + 5, points[i][1] - 5));
    EXPECT_TRUE(s.Press(545, 307));
    EXPECT_EQ(s.Position(), 0);
}

TEST(OfficeRoom, EyesFollowTheCursorByAtMostOneAndAHalfPixels) {
    const TOfficeTask::TEyeDraw still = TOfficeTask::EyeFor(0, 49, 342);
    EXPECT_FLOAT_EQ(still.mPupilX, 33.0f);
    EXPECT_FLOAT_EQ(still.mPupilY, 330.0f);
    const TOfficeTask::TEyeDraw far = TOfficeTask::EyeFor(1, 1075, 338);
    EXPECT_NEAR(far.mPupilX, 58.0f + 1.5f, 0.01f);
    EXPECT_NEAR(far.mGleamX, 58.0f + 0.7f, 0.01f);
    EXPECT_FLOAT_EQ(far.mPupilY, 327.0f);
}

TEST(OfficeRoom, TaskModeIsABackdropThatEndsAtOnce) {
    TOfficeFixture f;
    auto task = TaskModeOffice();
    auto* office = dynamic_cast<TOfficeTask*>(task.get());
    ASSERT_NE(office, nullptr);
    EXPECT_TRUE(office->IsTaskMode());
    EXPECT_EQ(office->Notebook(), nullptr);
    EXPECT_EQ(office->PackageBox(), nullptr);
    f.Next();
    office->Draw(f.Frame(), false);
    EXPECT_FALSE(task->Update(f.Frame()));
}

// Two offices alive at once share the room's package: it is loaded once and unloaded once, when the
// last of them goes, whichever goes first.
TEST(OfficeRoom, RoomPackageIsCountedAndUnloadedWithTheLastOffice) {
    TOfficeFixture f;
    for (bool screenFirst : {true, false}) {
        SCOPED_TRACE(screenFirst ? "screen office destroyed first" : "task office destroyed first");
        const int loads = f.CountInLog("package 'RoomOffice' loaded for its first user");
        const int unloads = f.CountInLog("package 'RoomOffice' unloaded with its last user");
        std::unique_ptr<TTask> screen = CreateScreenOffice();
        std::unique_ptr<TTask> task = TaskModeOffice();
        EXPECT_EQ(f.mResources->SharedPackageUsers(PKG_ROOM_OFFICE), 2);
        std::unique_ptr<TTask>& first = screenFirst ? screen : task;
        std::unique_ptr<TTask>& second = screenFirst ? task : screen;
        first.reset();
        EXPECT_EQ(f.mResources->SharedPackageUsers(PKG_ROOM_OFFICE), 1);
        // The frame ends: textures nothing holds are deleted. The survivor's pictures must still be there.
        f.mFrames.mRender.mCacher->DeleteUnreferenced();
        const auto& survivor = static_cast<TOfficeTask&>(*second);
        d3d::TTexture* room = survivor.Room().Region(room_office::kRoom).mTexture;
        ASSERT_NE(room, nullptr);
        EXPECT_GT(room->RefCount(), 0);
        int w = 0, h = 0, tw = 0, th = 0;
        room->GetSizes(w, h, tw, th);
        EXPECT_EQ(w, 1024);
        f.Next();
        second->Draw(f.Frame(), false);
        f.mFrames.mKeeper.Flush();
        second.reset();
        EXPECT_EQ(f.mResources->SharedPackageUsers(PKG_ROOM_OFFICE), 0);
        EXPECT_EQ(f.CountInLog("package 'RoomOffice' loaded for its first user"), loads + 1);
        EXPECT_EQ(f.CountInLog("package 'RoomOffice' unloaded with its last user"), unloads + 1);
    }
}

TEST(OfficeStory, LettersAndArticlesComeFromTheStageList) {
    TOfficeFixture f;
    const TOfficeStory story(f.mResources->Stages());
    EXPECT_EQ(story.PackageBoxLetter().mName, "package_notice");
    // The parcel is found in stage 3, so it comes with the stage opened after it.
    EXPECT_EQ(story.Stages()[static_cast<size_t>(story.PackageBoxStage())].mName, "stage04");
    OpenStages(f.Player(), 3);
    EXPECT_FALSE(story.IsPackageBoxAvailable(f.Player()));
    OpenStages(f.Player(), 4);
    EXPECT_TRUE(story.IsPackageBoxAvailable(f.Player()));
    EXPECT_EQ(story.LastOpenedStageIndex(f.Player()), 3);
    f.Player().mOpenedStages.push_back("stage99");
    EXPECT_THROW(story.LastOpenedStageIndex(f.Player()), TError);
}

TEST(Mailbox, ListsTheLettersOfOpenedStagesWithoutTheParcelLetter) {
    TOfficeFixture f;
    OpenStages(f.Player(), 6);
    auto office = CreateScreenOffice();
    TMailBox& mail = office->MailBox();
    std::vector<std::string> names;
    for (const TMailMessage* m : mail.Letters())
        names.push_back(m->mName);
    EXPECT_EQ(names,
              (std::vector<std::string>{"fog_letter", "curator_note", "last_warning", "orsolya_cards"}));
    // Every stage's letter, still without the parcel's.
    const TOfficeStory story(f.mResources->Stages());
    size_t everyLetter = 0;
    for (const TStageStory& stage : story.Stages())
        for (const TMailMessage& letter : stage.mLetters)
            everyLetter += letter.mHasCode ? 0 : 1;
    mail.BuildLetterList(true);
    EXPECT_EQ(mail.Letters().size(), everyLetter);
    ASSERT_GE(everyLetter, 5u);
    // Letters 0 and 4 overlap at (450, 330): the top-most picture (the larger index) wins.
    EXPECT_EQ(mail.Letters()[static_cast<size_t>(mail.LetterAt(450, 330))]->mImageIndex, 4);
    EXPECT_EQ(mail.LetterAt(20, 20), -1);
}

TEST(Mailbox, OpeningTheMailboxReadsTheNewMail) {
    TOfficeFixture f;
    f.Player().mOpened = 1;
    auto office = CreateScreenOffice();
    EXPECT_TRUE(office::HasUnreadMail(f.Player()));
    f.Next();
    ASSERT_TRUE(office->MailBox().Update(f.Frame()));
    EXPECT_FALSE(office::HasUnreadMail(f.Player()));
    f.OpenProfiles();
    EXPECT_EQ(f.Player().mOpened, 0); // saved at once
}

// The letter with the gift box: keys of the first second are not read; then the box gives five hints,
// up to the maximum, once per player.
TEST(LetterView, FiveHintGiftIsGivenOnceAndClampedAfterTheInputGuard) {
    TOfficeFixture f;
    OpenStages(f.Player(), 2);
    f.Player().mNumHints = 4;
    auto office = CreateScreenOffice();
    const TMailMessage* gift = office->MailBox().Letters()[1];
    ASSERT_EQ(gift->mName, "curator_note");
    TLetterView view(office->Room());
    view.SetUp(gift);
    for (int i = 0; i < 40; ++i) { // 0.8 s of clicks
        f.Next();
        f.Click(500, 400);
        ASSERT_TRUE(view.Update(f.Frame()));
    }
    EXPECT_FALSE(view.WasBoxShown());
    EXPECT_EQ(f.Player().mNumHints, 4);
    for (int i = 0; i < 11; ++i) {
        f.Next();
        ASSERT_TRUE(view.Update(f.Frame()));
    }
    f.Next();
    f.Click(500, 400);
    ASSERT_TRUE(view.Update(f.Frame()));
    EXPECT_TRUE(view.WasBoxShown());
    EXPECT_TRUE(view.Box().IsOpen());
    EXPECT_EQ(f.Player().mNumHints, TPlayer::kMaxHints); // 4 + 5 clamped to 6
    EXPECT_EQ(f.Player().mFiveHintsAdded, 1);
    // Enter closes the box, and with it the letter.
    bool open = true;
    for (int i = 0; i < 100 && open; ++i) {
        f.Next();
        if (i == 5)
            f.mFrames.Key(tessel::keys::kEnter);
        open = view.Update(f.Frame());
    }
    EXPECT_FALSE(open);

    f.OpenProfiles(); // the gift was saved with its flag
    EXPECT_EQ(f.Player().mFiveHintsAdded, 1);
    EXPECT_EQ(f.Player().mNumHints, TPlayer::kMaxHints);
    f.Player().mNumHints = 1;
    view.SetUp(gift);
    for (int i = 0; i < 60; ++i) {
        f.Next();
        ASSERT_TRUE(view.Update(f.Frame()));
    }
    f.Next();
    f.Click(500, 400);
    EXPECT_FALSE(view.Update(f.Frame())); // the second time the letter just closes
    EXPECT_FALSE(view.WasBoxShown());
    EXPECT_EQ(f.Player().mNumHints, 1);
}

TEST(LetterView, DialogLetterPlaysItsScriptAndEscapeEndsIt) {
    TOfficeFixture f;
    auto office = CreateScreenOffice();
    const TMailMessage* letter = office->MailBox().Letters()[0];
    ASSERT_EQ(letter->mDialogFile, "mail01.dia");
    TLetterView view(office->Room());
    view.SetUp(letter);
    for (int i = 0; i < 55; ++i) {
        f.Next();
        ASSERT_TRUE(view.Update(f.Frame()));
    }
    f.Next().Key(tessel::keys::kSpace);
    ASSERT_TRUE(view.Update(f.Frame()));
    EXPECT_TRUE(view.IsDialogPlaying());
    f.Next().Key(kEscape);
    // The dialog ends; with nothing else in the letter, the letter closes.
    EXPECT_FALSE(view.Update(f.Frame()));
    EXPECT_TRUE(view.IsDialogDone());
}

TEST(LetterView, PuzzleLetterStartsItsPuzzleAtBlackAndEscapeClosesIt) {
    TOfficeFixture f;
    OpenStages(f.Player(), 6);
    auto office = CreateScreenOffice();
    const TMailMessage* letter = office->MailBox().Letters()[3];
    ASSERT_EQ(letter->mName, "orsolya_cards");
    TLetterView view(office->Room());
    view.SetUp(letter);
    for (int i = 0; i < 51; ++i) {
        f.Next();
        ASSERT_TRUE(view.Update(f.Frame()));
    }
    f.Next();
    f.Click(500, 400);
    ASSERT_TRUE(view.Update(f.Frame()));
    EXPECT_TRUE(view.IsPuzzleRequested());
    ASSERT_NE(view.Puzzle(), nullptr);
    EXPECT_EQ(view.Puzzle()->mName, "minigame_from_letter");
    for (int i = 0; i < 40 && !view.IsPuzzleRunning(); ++i) {
        f.Next();
        ASSERT_TRUE(view.Update(f.Frame()));
    }
    EXPECT_TRUE(view.IsPuzzleRunning());
    f.Next().Key(kEscape);
    EXPECT_FALSE(view.Update(f.Frame()));
}

// The sheet is sized to the story's letters: each one's text stands inside it with a margin of at least
// 50 pixels, centred when it is short, and the parcel's letter ends above its code card.
TEST(LetterView, EveryLetterFitsItsSheetCentredAndClearOfTheCodeCard) {
    TOfficeFixture f;
    auto office = CreateScreenOffice();
    const TOfficeStory story(f.mResources->Stages());
    TLetterView view(office->Room());
    int letters = 0;
    for (const TStageStory& stage : story.Stages())
        for (const TMailMessage& letter : stage.mLetters) {
            view.SetUp(&letter);
            ++letters;
            const int top = view.TextTop(), bottom = view.TextBottom();
            EXPECT_GE(top - TLetterView::kPaperTop, 50) << letter.mName;
            if (letter.mHasCode) {
                EXPECT_LE(bottom, TLetterView::kCodeTop - 20) << letter.mName;
                continue;
            }
            EXPECT_GE(TLetterView::kPaperBottom - bottom, 50) << letter.mName;
            EXPECT_LE(std::abs((top - TLetterView::kPaperTop) - (TLetterView::kPaperBottom - bottom)), 1)
                << letter.mName << " is not centred: " << top << " to " << bottom;
        }
    EXPECT_GE(letters, 6);
}

TEST(Notebook, ListsReachedArticlesAndScrollsALongOne) {
    TOfficeFixture f;
    OpenStages(f.Player(), 3);
    auto office = CreateScreenOffice();
    TNotebook& notebook = *office->Notebook();
    ASSERT_EQ(notebook.Articles().size(), 3u);
    EXPECT_EQ(notebook.Articles()[2]->mName, "gallery");
    EXPECT_FALSE(notebook.IsRead(2));
    notebook.RequestView(2);
    for (int i = 0; i < 30 && notebook.IsFlashing(); ++i) {
        f.Next();
        ASSERT_TRUE(notebook.Update(f.Frame()));
    }
    EXPECT_EQ(notebook.OpenArticle(), 2);
    // The opened headline is shown as read from now on, also when the list is built again.
    EXPECT_TRUE(notebook.IsRead(2));
    EXPECT_FALSE(notebook.IsRead(0));
    notebook.ListArticles(false);
    EXPECT_TRUE(notebook.IsRead(2));
    EXPECT_FALSE(notebook.IsRead(1));
    ASSERT_TRUE(notebook.HasScrollBar())
        << notebook.LineCount() << " lines, " << notebook.VisibleLines() << " fit";
    const float step = notebook.ScrollStep();
    EXPECT_FLOAT_EQ(step, 1.0f / static_cast<float>(notebook.LineCount() - notebook.VisibleLines() + 1));
    f.Next();
    f.mFrames.mMouse.push_back(TMouseEvent::Wheel(-1, 600, 300)); // towards the player: down
    ASSERT_TRUE(notebook.Update(f.Frame()));
    EXPECT_FLOAT_EQ(notebook.ScrollPosition(), step);
    notebook.ScrollBy(-5);
    EXPECT_FLOAT_EQ(notebook.ScrollPosition(), 0.0f);
    notebook.ScrollBy(1000);
    EXPECT_FLOAT_EQ(notebook.ScrollPosition(), 1.0f);
    // Escape with an article open goes back to the list, not out of the notebook.
    f.Next().Key(kEscape);
    ASSERT_TRUE(notebook.Update(f.Frame()));
    for (int i = 0; i < 30 && notebook.IsFlashing(); ++i) {
        f.Next();
        ASSERT_TRUE(notebook.Update(f.Frame()));
    }
    EXPECT_EQ(notebook.OpenArticle(), -1);
    f.Next().Key(kEscape);
    EXPECT_FALSE(notebook.Update(f.Frame()));
}

TEST(AfterGameMessage, CentredAndDismissedByAnyKeyOnlyAfterTwoSeconds) {
    TOfficeFixture f;
    TAfterGameMessage message(L"one\\two\\three");
    TFont& font = f.mResources->Font(FONT_CANDRA_MAIN_MENU_2);
    const int step = static_cast<int>(font.mLineGap) + font.mLineHeight;
    EXPECT_EQ(message.LineCount(), 3);
    EXPECT_EQ(message.TextTop(), 384 - 3 * step / 2);
    // A key in the first two seconds does not dismiss it (Escape or a click would).
    for (int i = 0; i < 90; ++i) {
        f.Next();
        if (i == 0 || i == 60)
            f.mFrames.Key(tessel::keys::kSpace);
        message.Update(f.Frame());
    }
    EXPECT_FALSE(message.IsFinished());
    for (int i = 0; i < 20; ++i) {
        f.Next();
        message.Update(f.Frame());
    }
    f.Next().Key(tessel::keys::kSpace);
    message.Update(f.Frame());
    for (int i = 0; i < 60 && !message.IsFinished(); ++i) {
        f.Next();
        message.Update(f.Frame());
    }
    EXPECT_TRUE(message.IsFinished());
}
