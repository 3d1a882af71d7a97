// The player choice and the name box over a real profile folder: scrolling, deleting, double clicks
// and the name rules.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/player_profiles.h"
#include "game/frontend/choose_player_dialog.h"
#include "game/frontend/name_entry_box.h"
#include "tessel/main_loop/key_codes.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/saveload/log_capture.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;
namespace keys = tessel::keys;

namespace {

// The dialog rests at (226, 110): its list starts at (356, 302), 300 wide, rows 33 high; the name box
// rests at (242, 202) with OK alone at (452, 470).
constexpr int kListX = 356;
constexpr int kListTop = 302;

TChoosePlayerArt FakeArt() {
    TChoosePlayerArt art;
    for (d3d::TSprite& s : art.mRegions) {
        s.mWidth = 30;
        s.mHeight = 30;
    }
    art.mRegions[regions::choose_player::kListBackground].mWidth = 300;
    art.mRegions[regions::choose_player::kListBackground].mHeight = 220;
    return art;
}

class PlayerDialogTest : public ::testing::Test {
protected:
    void AddPlayers(int count) {
        for (int i = 0; i < count; ++i)
            mProfiles->AddPlayer((L"P" + std::to_wstring(i)).c_str());
    }
    void Frame(float dt = 0.1f) { mDialog->Update(f.Next().Dt(dt).Input()); }
    void OpenAndSettle() {
        mDialog->Open();
        for (int i = 0; i < 4; ++i)
            Frame();
        ASSERT_EQ(mDialog->Y(), 110);
    }
    void PressKey(int code) {
        f.Next().Key(code);
        mDialog->Update(f.Dt(0.05f).Input());
    }
    std::wstring CurrentName() const {
        const wchar_t* name = mProfiles->GetCurrentName();
        return name ? name : L"";
    }

    testing_support::TTestRoots mRoots;
    testing_support::TLogCapture mLog{mRoots};
    TFakeUiResources ui;
    TFrameBuilder f;
    const TChoosePlayerArt mArt = FakeArt();
    std::unique_ptr<TGameProfiles> mProfiles = std::make_unique<TGameProfiles>();
    std::unique_ptr<TChoosePlayerDialog> mDialog = std::make_unique<TChoosePlayerDialog>(*mProfiles, mArt);
};

TEST_F(PlayerDialogTest, SevenPlayersWithTheLastSelectedShowRowsOneToSixAndUpSixTimesScrollsToTheTop) {
    AddPlayers(7);
    ASSERT_EQ(mProfiles->GetCurrentIndex(), 6);
    OpenAndSettle();
    EXPECT_EQ(mDialog->Selected(), 6);
    EXPECT_EQ(mDialog->FirstVisibleRow(), 1);
    EXPECT_TRUE(mDialog->IsScrolling());
    for (int i = 0; i < 6; ++i)
        PressKey(keys::kUp);
    EXPECT_EQ(mDialog->Selected(), 0);
    EXPECT_EQ(mDialog->FirstVisibleRow(), 0);
    EXPECT_TRUE(mDialog->UpDisabled());
    PressKey(keys::kUp); // nothing above the first row
    EXPECT_EQ(mDialog->Selected(), 0);
}

TEST_F(PlayerDialogTest, DeletingTheLastRowMovesTheSelectionAndNeverSavesItsProgressUnderAnotherName) {
    AddPlayers(7);
    // The player in row 5 has progress of its own on disk; the deleted player has other progress.
    mProfiles->SelectExistingPlayer(L"P5");
    mProfiles->GetCurrentPlayer().mNumHints = 1;
    mProfiles->Save();
    mProfiles->SelectExistingPlayer(L"P6");
    mProfiles->GetCurrentPlayer().mNumHints = 6;
    mProfiles->Save();

    OpenAndSettle();
    ASSERT_EQ(mDialog->Selected(), 6);
    PressKey(keys::kDelete);
    ASSERT_TRUE(mDialog->IsDeleteQuestionOpen());
    PressKey(keys::kEnter);
    EXPECT_EQ(mDialog->Selected(), 5);
    EXPECT_EQ(mProfiles->GetEntries().size(), 6u);
    // The deleted player was current: the new current one is row 5, with its own progress.
    EXPECT_EQ(CurrentName(), L"P5");
    EXPECT_EQ(mProfiles->GetCurrentPlayer().mNumHints, 1);
    mProfiles->Save();
    TGameProfiles reloaded;
    EXPECT_EQ(reloaded.GetCurrentPlayer().mNumHints, 1);
}

TEST_F(PlayerDialogTest, DeletingTheOnlyPlayerOpensTheNameBoxWithoutCancel) {
    AddPlayers(1);
    OpenAndSettle();
    PressKey(keys::kDelete);
    PressKey(keys::kEnter);
    EXPECT_EQ(mDialog->Selected(), -1);
    EXPECT_EQ(mProfiles->GetCurrentIndex(), -1);
    for (int i = 0; i < 10 && mDialog->IsDeleteQuestionOpen(); ++i)
        Frame();
    Frame();
    ASSERT_TRUE(mDialog->NameBox().IsOpen());
    EXPECT_FALSE(mDialog->NameBox().HasCancel());
    // Escape cannot leave it: a name is needed.
    PressKey(keys::kEscape);
    EXPECT_TRUE(mDialog->NameBox().IsOpen());
    EXPECT_FALSE(mDialog->NameBox().IsClosing());
}

TEST_F(PlayerDialogTest, DoubleClickOnARowSelectsThatPlayerAndCloses) {
    AddPlayers(3);
    OpenAndSettle();
    const int y = kListTop + 33 * 1 + 10;
    f.Next().Move(kListX + 50, y);
    f.mMouse.push_back(TMouseEvent::Button(BTN_LEFT, true, true, kListX + 50, y));
    const int result = mDialog->Update(f.Dt(0.05f).Input());
    EXPECT_EQ(result, CPR_SELECTED);
    EXPECT_EQ(CurrentName(), L"P1");
    for (int i = 0; i < 10 && mDialog->IsOpen(); ++i)
        Frame();
    EXPECT_FALSE(mDialog->IsOpen());
}

TEST_F(PlayerDialogTest, ASingleClickOnlyMovesTheSelection) {
    AddPlayers(3);
    OpenAndSettle();
    ASSERT_EQ(CurrentName(), L"P2");
    f.Next().Press(kListX + 50, kListTop + 5);
    EXPECT_EQ(mDialog->Update(f.Dt(0.05f).Input()), CPR_NONE);
    EXPECT_EQ(mDialog->Selected(), 0);
    PressKey(keys::kDown);
    EXPECT_EQ(mDialog->Selected(), 1);
    EXPECT_EQ(CurrentName(), L"P2");
    EXPECT_TRUE(mDialog->IsOpen());
}

class NameBoxTest : public PlayerDialogTest {
protected:
    void Type(const std::wstring& text) {
        f.Next();
        for (wchar_t c : text)
            f.Char(static_cast<uint16_t>(c));
        mBox.Update(f.Dt(0.05f).Input());
    }
    int Enter() {
        f.Next().Key(keys::kEnter);
        return mBox.Update(f.Dt(0.05f).Input());
    }
    TNameEntryBox mBox{*mProfiles, mArt};
};

TEST_F(NameBoxTest, ANameOfSpacesOnlyIsRefusedAndLeadingSpacesStay) {
    mBox.Open(false);
    Type(L"   ");
    EXPECT_EQ(Enter(), MBR_NONE);
    EXPECT_FALSE(mBox.IsClosing());
    Type(L"Ann");
    EXPECT_EQ(mBox.Text(), L"   Ann");
    EXPECT_EQ(Enter(), MBR_OK);
}

TEST_F(NameBoxTest, TheFiftiethCharacterAndABackslashAreRefused) {
    // The fake font is 10 pixels a character, so the width rule would stop at 23; make it narrow.
    ui.mFont.mGlyphs[0].mB = 1.0f;
    mBox.Open(true);
    Type(std::wstring(60, L'x') + L"\\");
    EXPECT_EQ(mBox.Text().size(), static_cast<size_t>(TNameEntryBox::kMaxLength));
    EXPECT_EQ(mBox.Text().find(L'\\'), std::wstring::npos);
}

// A character the name fonts lack would be shown as a stand-in: it is not taken.
TEST_F(NameBoxTest, OnlyCharactersTheFontHasAreTaken) {
    mBox.Open(false);
    // The emoji comes as the window delivers it, a surrogate pair.
    Type(L"Zo\u00eb \u65e5\u672c \u0416 " + std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)});
    EXPECT_EQ(mBox.Text(), L"Zo\u00eb   ");
}

// Taking another player's name would silently switch to that player: OK is refused and says why
// until the name changes.
TEST_F(NameBoxTest, TheNameOfAnotherPlayerIsRefused) {
    AddPlayers(1);
    mBox.Open(true);
    Type(L"P0");
    EXPECT_EQ(Enter(), MBR_NONE);
    EXPECT_TRUE(mBox.IsNameTaken());
    EXPECT_FALSE(mBox.IsClosing());
    Type(L"1");
    EXPECT_FALSE(mBox.IsNameTaken());
    EXPECT_EQ(Enter(), MBR_OK);
}

TEST_F(NameBoxTest, CancelIsIgnoredWhileNoPlayerIsCurrent) {
    mBox.Open(true);
    f.Next().Key(keys::kEscape);
    EXPECT_EQ(mBox.Update(f.Dt(0.05f).Input()), MBR_NONE);
    AddPlayers(1);
    f.Next().Key(keys::kEscape);
    EXPECT_EQ(mBox.Update(f.Dt(0.05f).Input()), MBR_CANCEL);
}

} // namespace
