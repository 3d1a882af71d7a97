/*
 * Drives TMainLoop and TGameServiceProvider over a fake window and fake device, with a recording
 * game and factory. These note each frame's time step, inactivity and mouse events, and what the
 * first frame held. The tests cover time steps across inactivity and device loss, close requests
 * and the end of the loop, and title and cursor changes. They also cover video mode requests and
 * their fallbacks, scripted automation, loading frames while textures wait, and audio pausing. The
 * fixture writes a windowed game configuration and reloads it before building the provider and
 * binding the loop to its window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tessel/common/error.h"
#include "tessel/common/timer.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/main_loop/automation.h"
#include "tessel/main_loop/game_service_provider.h"
#include "tessel/main_loop/main_loop.h"
#include "tests/frame/fakes.h"
#include "tests/support/error_text.h"
#include "tests/support/temp_dir.h"

using namespace tessel;
using frame_test::TFakeDevice;
using frame_test::TFakeWindow;

namespace {

// What the test game saw, frame by frame.
struct TGameRecord {
    // One entry per game frame, loading frames included; its size is also the next frame's index.
    std::vector<float> dts;
    std::vector<bool> inactive;
    int created = 0;
    int destroyed = 0;
    // Stays -1 until CreateGame runs.
    int firstFrameKeys = -1;
    int firstFrameCursorX = -1;
    bool firstFrameHadLoop = false;
    std::vector<std::vector<TMouseEvent>> mouse;
    // Decides per frame (index) what the game does with the record and next.
    std::function<void(int, TFrameInput&, TGame*&)> behaviour;
};

class TRecordingGame : public TGame {
public:
    explicit TRecordingGame(TGameRecord& r) : mRecord(r) {}
    ~TRecordingGame() override { ++mRecord.destroyed; }
    void OnFrame(TFrameInput& input, TGame*& next) override {
        // The index counts frames already recorded, so the first OnFrame is frame 0.
        const int frame = static_cast<int>(mRecord.dts.size());
        mRecord.dts.push_back(input.mDt);
        mRecord.inactive.push_back(input.mInactive);
        // Copies the frame's mouse events, since the input's array is only read here.
        mRecord.mouse.emplace_back(input.mMouseEvents, input.mMouseEvents + input.mMouseEventCount);
        if (mRecord.behaviour)
            mRecord.behaviour(frame, input, next);
    }
    // Loading frames are recorded like normal ones, so indices and time steps count both.
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

private:
    TGameRecord& mRecord;
};

class TRecordingFactory : public TGameFactory {
public:
    explicit TRecordingFactory(TGameRecord& r) : mRecord(r) {}
    // Records what the first frame's input holds at the moment the game is created, before that
    // game exists.
    TGame* CreateGame(TFrameInput& first) override {
        ++mRecord.created;
        mRecord.firstFrameKeys = first.mKeyEventCount;
        mRecord.firstFrameCursorX = first.mCursorX;
        mRecord.firstFrameHadLoop = first.mMainLoop != nullptr;
        mGame = std::make_unique<TRecordingGame>(mRecord);
        return mGame.get();
    }
    // Resetting the pointer destroys the game and counts one destruction; a second call finds
    // nothing to destroy.
    void DestroyGame() override { mGame.reset(); }
    void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode&) override {
        wanted = {false, 1024, 768};
    }

private:
    TGameRecord& mRecord;
    std::unique_ptr<TRecordingGame> mGame;
};

class MainLoopTest : public ::testing::Test {
protected:
    // Members are built in declaration order. mDevice comes before mManager, which takes it, and
    // mManager before mLoop, which takes mManager. mRecord comes before mFactory, so reordering
    // the declarations would hand out references to unbuilt members.
    MainLoopTest() : mManager(std::make_unique<TFakeDevice>(mDevice)), mLoop(mManager), mFactory(mRecord) {
        mRoots.Dir().Write("game/userconfig.xml", "<config fullscreen=\"0\"/>");
        config::ResetDocuments();
        config::ReloadUserConfig();
        mProvider = std::make_unique<TGameServiceProvider>(std::make_unique<TFakeWindow>(mWindow), L"title",
                                                           d3d::TVideoMode{false, 1024, 768}, nullptr);
        mProvider->SetGameFactory(&mFactory);
        mLoop.Bind(mProvider->Window(), *mProvider);
    }
    ~MainLoopTest() override { config::ResetDocuments(); }
    void Queue(std::function<void(IWindowEventSink&)> message) {
        mWindow.pending.push_back(std::move(message));
    }
    // Runs iterations until the loop ends or the limit passes; returns the iterations run.
    int RunUpTo(int limit) {
        // Iterate returns false on the iteration that ends the loop, and that iteration is
        // counted.
        for (int i = 0; i < limit; ++i)
            if (!mLoop.Iterate())
                return i + 1;
        return limit;
    }

    testing_support::TTestRoots mRoots;
    TFakeDevice::TState mDevice;
    d3d::TD3DResourceManager mManager;
    TMainLoop mLoop;
    TFakeWindow::TState mWindow;
    TGameRecord mRecord;
    TRecordingFactory mFactory;
    std::unique_ptr<TGameServiceProvider> mProvider;
};

} // namespace

// Frame 0 has no previous time, so dt is 0; frame 1 gets 10.5 - 10.0 = 0.5. Both inactive frames
// get 0. The first frame after reactivation also gets 0 rather than 20.0 - 12.0 = 8, and the next
// gets 0.25.
TEST_F(MainLoopTest, FrameTimeIsZeroFirstWhileInactiveAndAfterReactivation) {
    const double times[] = {10.0, 10.5, 11.0, 12.0, 20.0, 20.25};
    mProvider->RunFrame(mLoop, times[0]);
    mProvider->RunFrame(mLoop, times[1]);
    mProvider->OnActivation(false);
    mProvider->RunFrame(mLoop, times[2]);
    mProvider->RunFrame(mLoop, times[3]);
    mProvider->OnActivation(true);
    mProvider->RunFrame(mLoop, times[4]);
    mProvider->RunFrame(mLoop, times[5]);
    EXPECT_EQ(mRecord.dts, (std::vector<float>{0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(mRecord.inactive, (std::vector<bool>{false, false, true, true, false, false}));
}

TEST_F(MainLoopTest, DeviceLossRestartsTheClockAndThePathRestoresTheDevice) {
    // The device iteration runs no game frame, so three more iterations give three recorded
    // frames.
    ASSERT_EQ(RunUpTo(1), 1); // the first iteration creates the device
    ASSERT_FALSE(mManager.IsLost());
    ASSERT_EQ(RunUpTo(3), 3);
    ASSERT_EQ(mRecord.dts.size(), 3u);
    // The next present reports loss, and the device stays lost for one more poll, so one iteration
    // below still finds it lost.
    mDevice.lostPolls = 1;
    mDevice.nextPresent = d3d::DST_LOST;
    RunUpTo(1); // the frame whose present fails
    EXPECT_TRUE(mManager.IsLost());
    EXPECT_TRUE(mProvider->IsDeviceLost());
    const size_t frames = mRecord.dts.size();
    RunUpTo(1); // still lost: the loop waits
    EXPECT_TRUE(mManager.IsLost());
    RunUpTo(1); // reset now works
    EXPECT_FALSE(mManager.IsLost());
    EXPECT_FALSE(mProvider->IsDeviceLost());
    // Frames are neither run nor recorded while the device is lost.
    EXPECT_EQ(mRecord.dts.size(), frames); // no game frame ran while lost
    RunUpTo(1);
    // The first frame after the restore gets dt 0, so the lost time is not handed to the game.
    EXPECT_EQ(mRecord.dts.back(), 0.0f);
}

TEST_F(MainLoopTest, RefusedCloseKeepsRunningAndNullNextEndsAfterOneDestroy) {
    // The game clears the close request on frame 1 and ends itself on frame 3 by setting next to
    // null.
    mRecord.behaviour = [](int frame, TFrameInput& input, TGame*& next) {
        if (frame == 1) {
            EXPECT_TRUE(input.mCloseRequested);
            input.mCloseRequested = false; // the game refuses
        }
        if (frame == 3)
            next = nullptr;
    };
    Queue([](IWindowEventSink&) {});
    RunUpTo(2);
    Queue([](IWindowEventSink& sink) { sink.OnCloseRequest(); });
    // Three iterations run frames 1, 2 and 3, and frame 3 returns false; with frame 0 that makes
    // four recorded frames.
    EXPECT_EQ(RunUpTo(10), 3); // frames 1, 2, then 3 ends the loop
    EXPECT_EQ(mRecord.dts.size(), 4u);
    EXPECT_EQ(mRecord.created, 1);
    // The game is destroyed once, by the provider's destruction, even though it ended the loop
    // itself.
    mProvider.reset();
    EXPECT_EQ(mRecord.destroyed, 1);
}

TEST_F(MainLoopTest, CloseLeftStandingEndsTheLoop) {
    RunUpTo(2);
    Queue([](IWindowEventSink& sink) { sink.OnCloseRequest(); });
    // A close the game leaves set ends the loop on the iteration that delivers it.
    EXPECT_EQ(RunUpTo(10), 1);
}

// The cursor position and queued events are set before the first frame, so CreateGame must see
// them in the same input the game's first frame gets.
TEST_F(MainLoopTest, CreateGameSeesTheCompleteFirstRecord) {
    mWindow.cursorX = 321;
    Queue([](IWindowEventSink& sink) {
        sink.OnKey(TKeyEvent{true, 57});
        sink.OnMouse(TMouseEvent::Move(321, 9));
        sink.OnRelativeMotion(4, 0);
    });
    RunUpTo(2); // device, then the first frame
    ASSERT_EQ(mRecord.created, 1);
    EXPECT_EQ(mRecord.firstFrameKeys, 1);
    EXPECT_EQ(mRecord.firstFrameCursorX, 321);
    EXPECT_TRUE(mRecord.firstFrameHadLoop);
    ASSERT_EQ(mRecord.mouse.size(), 1u);
    ASSERT_EQ(mRecord.mouse[0].size(), 2u); // the window's move, then the device's relative motion
    EXPECT_EQ(mRecord.mouse[0][0].mType, ME_MOVE);
    EXPECT_EQ(mRecord.mouse[0][1].mType, ME_RELATIVE);
    EXPECT_EQ(mRecord.mouse[0][1].mDelta, 4);
}

TEST_F(MainLoopTest, TitleAndCursorFollowTheRecord) {
    // The title is written through the input's pointers and the cursor hidden on frame 0 only.
    // Over three frames the window gets one title and one cursor change, so only changes reach the
    // window.
    mRecord.behaviour = [](int frame, TFrameInput& input, TGame*&) {
        if (frame == 0) {
            *input.mTitle = L"Other";
            *input.mTitleChanged = true;
            input.mSystemCursorVisible = false;
        }
    };
    RunUpTo(3);
    EXPECT_EQ(mWindow.titles, (std::vector<std::wstring>{L"Other"}));
    EXPECT_EQ(mWindow.cursorShown, (std::vector<bool>{false}));
}

// A successful request is applied on the next iteration. The request is then cleared, and the
// fullscreen value is saved to the user's userconfig.xml.
TEST_F(MainLoopTest, ModeRequestResults) {
    RunUpTo(2);
    // Success: the mode is used and kept in the user configuration.
    mLoop.PostVideoModeRequest(d3d::TVideoMode{true, 1024, 768});
    RunUpTo(1);
    EXPECT_FALSE(mLoop.HasVideoModeRequest());
    EXPECT_EQ(mManager.GetCurrentMode().Get(), (d3d::TVideoMode{true, 1024, 768}));
    EXPECT_EQ(config::GetInt("fullscreen"), 1);
    EXPECT_NE(mRoots.Dir().Read("user/userconfig.xml").find("fullscreen=\"1\""), std::string::npos);
    EXPECT_FALSE(mLoop.ModeChangeFailed());

    // Failure: the previous mode comes back and the game is told. Keys: width, height, windowed.
    mDevice.refused.insert(std::make_tuple(800, 600, true));
    mDevice.refused.insert(std::make_tuple(800, 600, false));
    mLoop.PostVideoModeRequest(d3d::TVideoMode{false, 800, 600});
    // With 800x600 refused both windowed and fullscreen, the loop restores the previous fullscreen
    // 1024x768 and flags the failure, leaving the configured fullscreen unchanged.
    RunUpTo(1);
    EXPECT_TRUE(mLoop.ModeChangeFailed());
    EXPECT_EQ(mManager.GetCurrentMode().Get(), (d3d::TVideoMode{true, 1024, 768}));
    EXPECT_EQ(config::GetInt("fullscreen"), 1);

    // Both fail: fatal.
    mDevice.refused.insert(std::make_tuple(1024, 768, false));
    mLoop.PostVideoModeRequest(d3d::TVideoMode{false, 800, 600});
    TExpectedErrorsScope quiet;
    EXPECT_EQ(testing_support::ErrorOf([&] { RunUpTo(1); }), "can't change or restore videmode");
}

TEST_F(MainLoopTest, UnwritableConfigurationDoesNotStopAModeSwitch) {
    RunUpTo(2);
    // A folder where the temporary settings file goes makes every save fail, for any user.
    std::filesystem::create_directories(mRoots.User() + "userconfig.xml.tmp/x");
    mLoop.PostVideoModeRequest(d3d::TVideoMode{true, 1024, 768});
    TExpectedErrorsScope quiet;
    // "(no error)" means nothing was thrown: the failed save does not stop the switch, and the
    // in-memory setting still changes.
    EXPECT_EQ(testing_support::ErrorOf([&] { RunUpTo(3); }), "(no error)");
    EXPECT_EQ(mManager.GetCurrentMode().Get(), (d3d::TVideoMode{true, 1024, 768}));
    EXPECT_EQ(config::GetInt("fullscreen"), 1);
}

TEST_F(MainLoopTest, LostDeviceFallsBackToTheOtherWindowingAndThenStops) {
    // Windowed 1024x768 is refused, so creating the device falls back to fullscreen.
    mDevice.refused.insert(std::make_tuple(1024, 768, true)); // no windowed 1024x768
    EXPECT_TRUE(mLoop.Iterate());
    EXPECT_EQ(mManager.GetCurrentMode().Get(), (d3d::TVideoMode{true, 1024, 768}));

    mDevice.refused.insert(std::make_tuple(1024, 768, false));
    mDevice.nextPresent = d3d::DST_LOST;
    EXPECT_TRUE(mLoop.Iterate()); // a frame whose present loses the device
    TExpectedErrorsScope quiet;
    // After the loss neither windowing of 1024x768 is accepted, and restoring the device fails.
    EXPECT_EQ(testing_support::ErrorOf([&] { mLoop.Iterate(); }), "Setting videomode failed");
}

TEST_F(MainLoopTest, ScriptedFramesReplaceLiveInputAndEndAtTheLimit) {
    TAutomation automation;
    automation.SetScript(ParseInputScript("0 button left down 10 20\n1 button left up 11 21\n2 focus lost\n"
                                          "3 focus gained\n",
                                          "test"));
    automation.SetFixedDt(0.02f);
    automation.SetMaxFrames(5);
    mProvider->SetAutomation(&automation);
    mLoop.SetAutomation(&automation);
    EXPECT_FALSE(mWindow.liveInput);
    EXPECT_EQ(RunUpTo(20), 6); // the device, then five frames
    EXPECT_EQ(mRecord.dts, (std::vector<float>{0.0f, 0.02f, 0.0f, 0.0f, 0.02f}));
    // The scripted button press is the second mouse event of frame 0.
    ASSERT_EQ(mRecord.mouse[0].size(), 2u);
    EXPECT_EQ(mRecord.mouse[0][1].mType, ME_BUTTON);
    EXPECT_TRUE(mRecord.mouse[0][1].mDown);
    EXPECT_EQ(mRecord.mouse[1][0].mX, 11);
}

namespace {

// A texture cache with a number of textures waiting, each taking a slice of its own.
class TSlowTextures : public ITextureLoading {
public:
    int waiting = 0;
    std::vector<std::string>& log;
    explicit TSlowTextures(std::vector<std::string>& l) : log(l) {}
    // Loads one waiting texture per call and returns whether more still wait; progress is 0.5
    // while some wait and 1 when none do.
    bool LoadPendingTexture(float& progress) override {
        if (waiting > 0) {
            --waiting;
            timer::SleepMs(60); // longer than a loading slice
        }
        progress = waiting == 0 ? 1.0f : 0.5f;
        return waiting > 0;
    }
    bool HasPendingTextures() const override { return waiting > 0; }
    void LoadUsedTextures() override { log.push_back("load used"); }
    void MarkDrawnTargets() override { log.push_back("mark targets"); }
    void DeleteUnreferenced() override { log.push_back("delete unreferenced"); }
};

class TRecordingBatcher : public IFrameBatcher {
public:
    std::vector<std::string>& log;
    explicit TRecordingBatcher(std::vector<std::string>& l) : log(l) {}
    void Flush() override { log.push_back("flush"); }
    void ResetFrame() override { log.push_back("reset"); }
};

class TRecordingAudio : public IFrameAudio {
public:
    std::vector<std::string>& log;
    explicit TRecordingAudio(std::vector<std::string>& l) : log(l) {}
    void PauseAll(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void Update() override { log.push_back("update"); }
};

} // namespace

TEST_F(MainLoopTest, WaitingTexturesGiveLoadingFramesUntilTheyAreIn) {
    std::vector<std::string> log;
    TSlowTextures textures(log);
    TRecordingBatcher batcher(log);
    mLoop.SetTextureLoading(&textures);
    mLoop.SetBatcher(&batcher);
    mRecord.behaviour = [&](int frame, const TFrameInput&, TGame*&) {
        log.push_back("frame " + std::to_string(frame));
    };
    // The sequence below yields four game frames and their calls, all checked at the end.
    RunUpTo(1); // the device
    textures.waiting = 2;
    // With two waiting, frame 0 becomes a loading frame. It logs "load used" before the flush,
    // reset and delete, which a normal frame does not.
    RunUpTo(1); // one texture loads, one still waits: a loading frame, with its pictures loaded at once
    RunUpTo(1); // the last one loads: a normal frame
    // A frame after which more textures wait is thrown away and replaced by a loading frame.
    textures.waiting = 0;
    mRecord.behaviour = [&](int frame, const TFrameInput&, TGame*&) {
        log.push_back("frame " + std::to_string(frame));
        if (frame == 2)
            textures.waiting = 2;
    };
    // Frame 2 leaves textures waiting, so it is thrown away after "mark targets" and "reset", with
    // no flush or delete. Loading frame 3 follows in the same iteration.
    RunUpTo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"frame 0", "load used", "flush", "reset", "delete unreferenced",
                                             "frame 1", "flush", "reset", "delete unreferenced", "frame 2",
                                             "mark targets", "reset", "frame 3", "load used", "flush",
                                             "reset", "delete unreferenced"}));
}

// The provider here gets a recording audio object and calls RunFrame with explicit times.
TEST_F(MainLoopTest, AudioPausesWhileInactiveAndUpdatesAtMostSixtyTimesASecond) {
    std::vector<std::string> log;
    auto provider = std::make_unique<TGameServiceProvider>(std::make_unique<TFakeWindow>(mWindow), L"title",
                                                           d3d::TVideoMode{false, 1024, 768},
                                                           std::make_unique<TRecordingAudio>(log));
    provider->SetGameFactory(&mFactory);
    provider->RunFrame(mLoop, 1.0);
    // 0.01 s after the last update is under a sixtieth of a second, so no update runs; at 1.02,
    // 0.02 s has passed and one does.
    provider->RunFrame(mLoop, 1.01); // too soon for another update
    provider->RunFrame(mLoop, 1.02);
    provider->OnActivation(false);
    provider->RunFrame(mLoop, 1.1);
    provider->OnActivation(true);
    provider->RunFrame(mLoop, 1.2);
    // Updates go on while paused: the inactive frame at 1.1 still updates after the pause, and
    // resume comes before the frame at 1.2.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "pause", "update", "resume", "update"}));
}
