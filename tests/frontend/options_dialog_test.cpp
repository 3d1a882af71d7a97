#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/audio/audio.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/frontend/options_dialog.h"
#include "tessel/main_loop/main_loop.h"
#include "tessel/platform/platform.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/temp_dir.h"

using namespace zel;
using testing_support::TFakeUiResources;
using testing_support::TFrameBuilder;

namespace {

// The dialog rests at (297, 104); with a 200-pixel track and 20-pixel knobs the sound knob runs from
// x 420 to 584 at y 245, OK sits at (337, 584) and Cancel at (567, 584).
class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELTRANE_AUDIO_OUTPUT", "manual", 1);
        config::ResetDocuments();
        mRoots.Dir().Write("game/userconfig.xml",
                           "<config music_volume=\"0.8\" ordinary_volume=\"0.6\" is_custom_cursor=\"1\"/>");
        config::ReloadUserConfig();
        log::Init(false, true);
        mAudio = std::make_unique<TAudio>(tessel::platform::CreateAudioOutput());
        ui.mAudio = mAudio.get();
        for (int r : {23, 24})
            ui.SetRegionSize(r, 200, 10);
        for (int r = 323; r <= 326; ++r)
            ui.SetRegionSize(r, 20, 20);
        mPlayer.mGameOptionSound = 0.6f;
        mPlayer.mGameOptionMusic = 0.8f;
        SetCurrentPlayer(&mPlayer);
        mDialog = std::make_unique<TOptionsDialog>();
    }
    void TearDown() override {
        mDialog.reset();
        SetCurrentPlayer(nullptr);
        mAudio.reset();
        log::Close();
        config::ResetDocuments();
        unsetenv("VELTRANE_AUDIO_OUTPUT");
    }
    void OpenAndSettle() {
        mDialog->Open(f.Next().Input());
        for (int i = 0; i < 3; ++i)
            mDialog->Update(f.Next().Dt(0.25f).Input());
        ASSERT_EQ(mDialog->Position().mY, 104);
    }
    bool RunUntilClosed() {
        for (int i = 0; i < 20 && mDialog->IsVisible(); ++i)
            mDialog->Update(f.Next().Dt(0.1f).Input());
        return !mDialog->IsVisible();
    }
    void DragSoundKnob(int toX) {
        const int x = mDialog->SoundKnob().mX + 5;
        mDialog->Update(f.Next().Press(x, 250).Move(toX, 250).Release(toX, 250).Input());
    }
    std::string LogText() { return mRoots.Dir().Read(std::string("user/") + log::CurrentFileName()); }

    testing_support::TTestRoots mRoots;
    TFakeUiResources ui;
    TFrameBuilder f;
    std::unique_ptr<TAudio> mAudio;
    TPlayer mPlayer;
    std::unique_ptr<TOptionsDialog> mDialog;
};

} // namespace

TEST_F(OptionsFixture, CancelRestoresMovedVolumesAndLeavesUntouchedOnesAlone) {
    OpenAndSettle();
    EXPECT_EQ(mDialog->SoundKnob().mX, 420 + static_cast<int>(0.6f * 164));
    DragSoundKnob(430);
    EXPECT_TRUE(mDialog->VolumesChanged());
    EXPECT_LT(mAudio->GetVolume(SC_ORDINARY), 0.2f);
    mDialog->Update(f.Next().Key(1).Input()); // Escape
    EXPECT_TRUE(RunUntilClosed());
    EXPECT_FLOAT_EQ(mAudio->GetVolume(SC_ORDINARY), 0.6f);
    EXPECT_FLOAT_EQ(mAudio->GetVolume(SC_MUSIC), 0.8f);
    EXPECT_FLOAT_EQ(mPlayer.mGameOptionSound, 0.6f);

    // Without moving: the audio keeps whatever it has, even when the player's record says otherwise.
    mAudio->SetVolume(SC_ORDINARY, 0.3f);
    OpenAndSettle();
    mDialog->Update(f.Next().Click(570, 590).Input()); // Cancel
    EXPECT_TRUE(RunUntilClosed());
    EXPECT_FLOAT_EQ(mAudio->GetVolume(SC_ORDINARY), 0.3f);
}

TEST_F(OptionsFixture, OkPostsAModeRequestOnlyForAChangedBoxAndStoresTheChoices) {
    // A new player's record says full screen while the loop runs windowed: the box shows the window.
    mPlayer.mGameOptionIsFullScreen = 1;
    OpenAndSettle();
    EXPECT_FALSE(mDialog->FullScreenChecked());
    DragSoundKnob(900);                                 // past the end: the knob stops at full volume
    mDialog->Update(f.Next().Click(350, 600).Input());  // OK
    mDialog->Update(f.Next().Dt(0.05f).Key(1).Input()); // an Escape while it slides out undoes nothing
    EXPECT_FALSE(f.mLoop.HasVideoModeRequest());
    EXPECT_EQ(mPlayer.mGameOptionIsFullScreen, 0);
    EXPECT_FLOAT_EQ(mPlayer.mGameOptionSound, 1.0f);
    EXPECT_FLOAT_EQ(mAudio->GetVolume(SC_ORDINARY), 1.0f);
    EXPECT_EQ(mPlayer.mGameOptionIsGameCursor, 1);
    EXPECT_TRUE(RunUntilClosed());

    // Ticking the box is a change: OK asks for full screen.
    OpenAndSettle();
    mDialog->Update(
        f.Next().Click(mDialog->FullScreenBox().mX + 30, mDialog->FullScreenBox().mY + 20).Input());
    ASSERT_TRUE(mDialog->FullScreenChecked());
    mDialog->Update(f.Next().Click(350, 600).Input());
    ASSERT_TRUE(f.mLoop.HasVideoModeRequest());
    EXPECT_TRUE(f.mLoop.GetVideoModeRequest().fullscreen);
    EXPECT_EQ(mPlayer.mGameOptionIsFullScreen, 1);
    EXPECT_TRUE(RunUntilClosed());
    f.mLoop.DropVideoModeRequest();

    // A request pending while the dialog is open (Alt+Enter) moves the box along; OK leaves it as it is.
    OpenAndSettle();
    f.mLoop.PostVideoModeRequest(d3d::TVideoMode{true, 1024, 768});
    mDialog->Update(f.Next().Input());
    EXPECT_TRUE(mDialog->FullScreenChecked());
    EXPECT_EQ(mPlayer.mGameOptionIsFullScreen, 1);
    mDialog->Update(f.Next().Click(350, 600).Input());
    ASSERT_TRUE(f.mLoop.HasVideoModeRequest());
    EXPECT_TRUE(f.mLoop.GetVideoModeRequest().fullscreen);
}

TEST_F(OptionsFixture, SlidersShowTheVolumesThatPlayNotTheRecord) {
    mPlayer.mGameOptionSound = 0.2f; // the configuration started the mixer at 0.6 and 0.8
    mPlayer.mGameOptionMusic = 0.1f;
    OpenAndSettle();
    EXPECT_EQ(mDialog->SoundKnob().mX, 420 + static_cast<int>(0.6f * 164));
    mDialog->Update(f.Next().Click(570, 590).Input()); // Cancel
    EXPECT_TRUE(RunUntilClosed());
    EXPECT_FLOAT_EQ(mAudio->GetVolume(SC_ORDINARY), 0.6f);
    EXPECT_FLOAT_EQ(mAudio->GetVolume(SC_MUSIC), 0.8f);
}

TEST_F(OptionsFixture, CustomCursorBoxActsAtOnceAndCancelPutsItBack) {
    OpenAndSettle();
    EXPECT_TRUE(mDialog->CustomCursorChecked()); // the frame showed no system cursor
    const int boxX = mDialog->CustomCursorBox().mX + 30, boxY = mDialog->CustomCursorBox().mY + 20;
    TFrameInput& in = f.Next().Click(boxX, boxY).Input();
    mDialog->Update(in);
    EXPECT_FALSE(mDialog->CustomCursorChecked());
    EXPECT_TRUE(in.mSystemCursorVisible);
    EXPECT_EQ(mPlayer.mGameOptionIsGameCursor, 0);
    TFrameInput& esc = f.Next().Key(1).Input();
    mDialog->Update(esc);
    EXPECT_TRUE(mDialog->CustomCursorChecked());
    EXPECT_FALSE(esc.mSystemCursorVisible);
    EXPECT_EQ(mPlayer.mGameOptionIsGameCursor, 1);
    EXPECT_EQ(config::GetInt("is_custom_cursor"), 1); // nothing written
}

TEST_F(OptionsFixture, AFailingConfigurationSaveIsLoggedAndProfilesAreStillSaved) {
    TGameProfiles profiles(mPlayer);
    SetGameProfiles(&profiles);
    profiles.AddPlayer(L"Ann");
    const std::string list = mRoots.User() + "profiles/player_list.xml";
    ASSERT_TRUE(std::filesystem::remove(list));
    // A folder where the configuration file belongs: the save cannot replace it.
    std::filesystem::remove(mRoots.User() + "userconfig.xml");
    std::filesystem::create_directories(mRoots.User() + "userconfig.xml/blocked");

    OpenAndSettle();
    const int boxX = mDialog->CustomCursorBox().mX + 30, boxY = mDialog->CustomCursorBox().mY + 20;
    mDialog->Update(f.Next().Click(boxX, boxY).Input()); // custom cursor off
    EXPECT_NO_THROW(mDialog->Update(f.Next().Click(350, 600).Input()));
    EXPECT_TRUE(std::filesystem::exists(list));
    EXPECT_EQ(config::GetInt("is_custom_cursor"), 0); // kept in memory
    EXPECT_NE(LogText().find("user configuration not saved"), std::string::npos);
    EXPECT_TRUE(RunUntilClosed());
    SetGameProfiles(nullptr);
}
