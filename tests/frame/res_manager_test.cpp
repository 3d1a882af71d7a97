/*
 * Tests for the Direct3D resource manager, run against a fake device and a fake window whose state
 * structs the tests read and change directly. Resources derived from TDeviceResource register with
 * the manager when built. The manager calls their lost and restore hooks as it switches video
 * modes, loses the device on a failed present or a cooperative-level check, and brings it back.
 * The tests also check the viewport and render-target calls it passes on, and the back-buffer and
 * texture formats it picks from what the fake device offers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tessel/d3d/res_manager.h"
#include "tests/frame/fakes.h"
#include "tests/support/error_text.h"

using namespace tessel;
using namespace tessel::d3d;
using frame_test::TFakeDevice;
using frame_test::TFakeWindow;

namespace {

// Records the order of loss and restore calls; may throw on restore.
class TRecordingResource : public TDeviceResource {
public:
    // The base constructor registers the resource with the manager. The log is held by reference,
    // so it must outlive the resource.
    TRecordingResource(TD3DResourceManager& m, std::string name, std::vector<std::string>& log)
        : TDeviceResource(m), mName(std::move(name)), mLog(log) {}
    // The entry is logged before the throw, so a failing restore still shows in the log.
    void OnDeviceRestore() override {
        mLog.push_back("restore " + mName);
        if (mThrow)
            throw std::runtime_error("restore failed");
    }
    void OnDeviceLost() override { mLog.push_back("lost " + mName); }
    bool mThrow = false;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class ResManagerTest : public ::testing::Test {
protected:
    // mDevice is declared before mManager and mWindowState before mWindow, so each state struct is
    // built before the fake that is handed a reference to it. Reordering the members would pass an
    // unbuilt struct.
    ResManagerTest() : mManager(std::make_unique<TFakeDevice>(mDevice)), mWindow(mWindowState) {}
    TFakeDevice::TState mDevice;
    TD3DResourceManager mManager;
    TFakeWindow::TState mWindowState;
    TFakeWindow mWindow;
};

} // namespace

// Until the first successful SwitchVideoMode the manager holds no device and no current mode, yet
// it already knows the fake device's desktop: full screen, 1280 by 1024.
TEST_F(ResManagerTest, StartsLostWithTheDesktopMode) {
    EXPECT_TRUE(mManager.IsLost());
    EXPECT_EQ(mManager.GetDevice(), nullptr);
    EXPECT_FALSE(mManager.GetCurrentMode().IsPresent());
    EXPECT_EQ(mManager.GetDesktopMode(), (TVideoMode{true, 1280, 1024}));
}

TEST_F(ResManagerTest, SwitchResults) {
    std::vector<std::string> log;
    TRecordingResource a(mManager, "a", log);
    TVideoMode windowed{false, 1024, 768};
    // The first switch creates the device and restores the one registered resource. That is the
    // only log entry, since nothing was lost yet.
    ASSERT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), windowed), SDR_OK);
    EXPECT_FALSE(mManager.IsLost());
    EXPECT_EQ(mManager.GetCurrentMode().Get(), windowed);
    EXPECT_EQ(mWindowState.clientWidth, 1024); // windowed: the client area is the mode's size
    EXPECT_EQ(log, (std::vector<std::string>{"restore a"}));

    // A refused full-screen mode: the previous mode is set again.
    mDevice.refused.insert(std::make_tuple(800, 600, false));
    // Both values of the tuple's flag are refused, so 800 by 600 fails whether it is asked for
    // windowed or full screen.
    mDevice.refused.insert(std::make_tuple(800, 600, true));
    TVideoMode bad{true, 800, 600};
    log.clear();
    // The resource is lost before the attempt and restored under the old 1024 by 768 mode, which
    // is what SDR_RESTORED_OLD reports.
    EXPECT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), bad), SDR_RESTORED_OLD);
    EXPECT_EQ(mManager.GetCurrentMode().Get(), windowed);
    EXPECT_EQ(log, (std::vector<std::string>{"lost a", "restore a"}));

    // Nothing can be set any more: both fail.
    mDevice.refused.insert(std::make_tuple(1024, 768, false));
    // With the old mode refused as well, the fallback also fails, so the result is SDR_FAILED and
    // the manager stays lost with no device.
    mDevice.refused.insert(std::make_tuple(1024, 768, true));
    EXPECT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), bad), SDR_FAILED);
    EXPECT_TRUE(mManager.IsLost());
}

// A 1024 by 768 window does not fit an 800 by 600 screen, so the manager sets full screen instead.
// The mode it reports, the window's style and the fake device's parameters must all agree on it.
TEST_F(ResManagerTest, WindowLargerThanTheScreenFallsBackToFullScreen) {
    mDevice.screenWidth = 800;
    mDevice.screenHeight = 600;
    TVideoMode mode{false, 1024, 768};
    ASSERT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_OK);
    EXPECT_TRUE(mManager.GetCurrentMode().Get().fullscreen);
    EXPECT_TRUE(mWindowState.fullscreenStyle);
    EXPECT_FALSE(mDevice.current.windowed);
}

TEST_F(ResManagerTest, PresentFailureLosesEveryResourceAndTheLoopRestoresThem) {
    std::vector<std::string> log;
    TRecordingResource a(mManager, "a", log);
    TRecordingResource b(mManager, "b", log);
    TVideoMode mode{false, 1024, 768};
    ASSERT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_OK);
    log.clear();

    mDevice.nextPresent = DST_FAILED; // not a plain loss: still treated as one
    // The failed present makes every registered resource lose its data, in registration order.
    EXPECT_EQ(mManager.TryPresent(), SDR_LOST);
    EXPECT_TRUE(mManager.IsLost());
    EXPECT_EQ(log, (std::vector<std::string>{"lost a", "lost b"}));

    // While the driver still reports loss nothing changes.
    mDevice.lostPolls = 1;
    // lostPolls = 1 makes the driver report loss once more. The first switch gives up with
    // SDR_LOST and leaves the resources alone. The second finds the device back and restores them
    // in registration order.
    log.clear();
    EXPECT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_LOST);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"restore a", "restore b"}));
    EXPECT_EQ(mManager.TryPresent(), SDR_OK);
}

TEST_F(ResManagerTest, ResourceThrowingOnRestoreGivesBackWhatWasRestored) {
    std::vector<std::string> log;
    TRecordingResource a(mManager, "a", log);
    TRecordingResource b(mManager, "b", log);
    TRecordingResource c(mManager, "c", log);
    b.mThrow = true;
    TVideoMode mode{false, 1024, 768};
    // a is restored, then b throws. The manager undoes the partial restore by losing a again: b
    // never finished restoring and c was never reached, so neither gets a loss call. The exception
    // then reaches the caller and the manager stays lost.
    EXPECT_THROW(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), std::runtime_error);
    EXPECT_TRUE(mManager.IsLost());
    EXPECT_EQ(log, (std::vector<std::string>{"restore a", "restore b", "lost a"}));

    b.mThrow = false;
    log.clear();
    // Once b stops throwing, a retry with the same mode restores all three in order.
    EXPECT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"restore a", "restore b", "restore c"}));
}

TEST_F(ResManagerTest, CooperativeLevelAndUnregistration) {
    std::vector<std::string> log;
    TVideoMode mode{false, 1024, 768};
    { TRecordingResource gone(mManager, "gone", log); }
    // The resource in the braces above registers and is destroyed at once, so it must unregister;
    // only "kept" may appear in the log.
    TRecordingResource kept(mManager, "kept", log);
    ASSERT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_OK);
    // A check while the device is fine changes nothing. After the simulated loss the check moves
    // the manager to lost and calls the resource's loss hook.
    mManager.CheckCooperativeLevel();
    EXPECT_FALSE(mManager.IsLost());
    mManager.RawDevice().SimulateDeviceLoss();
    mManager.CheckCooperativeLevel();
    EXPECT_TRUE(mManager.IsLost());
    EXPECT_EQ(log, (std::vector<std::string>{"restore kept", "lost kept"}));
}

TEST_F(ResManagerTest, ViewportsFollowTheRenderTarget) {
    TVideoMode mode{false, 1024, 768};
    ASSERT_EQ(mManager.SwitchVideoMode(mWindow.DeviceWindow(), mode), SDR_OK);
    // The calls made while switching modes are cleared, so only the viewport and target calls
    // below are compared.
    mDevice.calls.clear();
    TViewportRect whole;
    // The target is already covered by a whole viewport, so this call reaches the device as
    // nothing.
    mManager.SetViewport(whole); // already the whole target: nothing to do
    TViewportRect box;
    box.wholeTarget = false;
    box.x = 128;
    box.y = 16;
    box.width = 1024;
    box.height = 768;
    mManager.SetViewport(box);
    // The same box again is skipped.
    mManager.SetViewport(box);
    auto target = mManager.RawDevice().CreateTexture(256, 128, FMT_A8R8G8B8, USAGE_RENDER_TARGET);
    // Changing the render target counts as resetting the viewport to the whole target. So the box
    // is sent again, and the next whole request goes out as the 256 by 128 texture's size.
    mManager.SetRenderTarget(target.get());
    mManager.SetViewport(box);
    mManager.SetViewport(whole);
    // Going back to the back buffer resets the viewport to whole again, so the final whole request
    // sends nothing.
    mManager.SetRenderTarget(nullptr);
    mManager.SetViewport(whole);
    EXPECT_EQ(mDevice.calls,
              (std::vector<std::string>{"viewport 128 16 1024 768", "target", "viewport 128 16 1024 768",
                                        "viewport 0 0 256 128", "target"}));
}

TEST(ResManagerFormats, BackBufferAndTextureFormatChoice) {
    using F = std::set<TFormat>;
    // All four back-buffer formats the fake device can offer. Each case limits them to see which
    // one the manager falls back to.
    const F all = {FMT_X8R8G8B8, FMT_A8R8G8B8, FMT_R5G6B5, FMT_X1R5G5B5};
    struct Case {
        const char* name;
        TFormat desktop;
        int videoMemoryMb;
        F backBuffers;
        TFormat expected;
    };
    // 8 MB counts as little video memory and 64 MB as plenty. With little memory on a 32-bit
    // desktop the manager prefers R5G6B5, then X1R5G5B5. If the desktop format itself is not
    // offered it takes A8R8G8B8.
    const Case cases[] = {
        {"plenty of memory keeps the desktop format", FMT_X8R8G8B8, 64, all, FMT_X8R8G8B8},
        {"little memory on a 32-bit desktop takes 16 bits", FMT_X8R8G8B8, 8, all, FMT_R5G6B5},
        {"then X1R5G5B5", FMT_X8R8G8B8, 8, {FMT_X8R8G8B8, FMT_X1R5G5B5}, FMT_X1R5G5B5},
        {"without 16-bit formats the desktop format stays", FMT_X8R8G8B8, 8, {FMT_X8R8G8B8}, FMT_X8R8G8B8},
        {"a 24-bit desktop counts as X8R8G8B8", FMT_R8G8B8, 64, all, FMT_X8R8G8B8},
        {"a 16-bit desktop keeps 16 bits", FMT_R5G6B5, 8, all, FMT_R5G6B5},
        {"an unknown memory size counts as plenty", FMT_X8R8G8B8, -1, all, FMT_X8R8G8B8},
        {"desktop format refused: A8R8G8B8", FMT_X8R8G8B8, 64, {FMT_A8R8G8B8, FMT_R5G6B5}, FMT_A8R8G8B8},
    };
    TExpectedErrorsScope quiet;
    for (const Case& c : cases) {
        TFakeDevice::TState state;
        state.desktopFormat = c.desktop;
        state.videoMemoryMb = c.videoMemoryMb;
        state.backBufferFormats = c.backBuffers;
        // A fresh fake device and manager per case, so one case's chosen format cannot carry into
        // the next.
        TD3DResourceManager manager(std::make_unique<TFakeDevice>(state));
        TFakeWindow::TState windowState;
        TFakeWindow window(windowState);
        TVideoMode mode{false, 1024, 768};
        ASSERT_EQ(manager.SwitchVideoMode(window, mode), SDR_OK) << c.name;
        EXPECT_EQ(manager.GetBackBufferFormat(), c.expected) << c.name;
        // The fake device's parameters must carry the chosen format too, not only the manager's
        // report.
        EXPECT_EQ(state.current.backBufferFormat, c.expected) << c.name;
    }
}

TEST(ResManagerFormats, TexturesFallBackTo16BitAndOtherwiseStop) {
    TExpectedErrorsScope quiet;
    struct Case {
        std::set<TFormat> textures;
        bool has32;
        TFormat opaque, alpha;
    };
    // With both 32-bit texture formats the 32-bit pair is used. When A8R8G8B8 is missing, the
    // manager switches to the R5G6B5 and A1R5G5B5 pair as a whole, even though X8R8G8B8 is there.
    const Case cases[] = {
        {{FMT_X8R8G8B8, FMT_A8R8G8B8, FMT_R5G6B5, FMT_A1R5G5B5}, true, FMT_X8R8G8B8, FMT_A8R8G8B8},
        {{FMT_X8R8G8B8, FMT_R5G6B5, FMT_A1R5G5B5}, false, FMT_R5G6B5, FMT_A1R5G5B5},
    };
    for (const Case& c : cases) {
        TFakeDevice::TState state;
        state.textureFormats = c.textures;
        TD3DResourceManager manager(std::make_unique<TFakeDevice>(state));
        TFakeWindow::TState windowState;
        TFakeWindow window(windowState);
        TVideoMode mode{false, 1024, 768};
        ASSERT_EQ(manager.SwitchVideoMode(window, mode), SDR_OK);
        EXPECT_EQ(manager.Has32BitTextures(), c.has32);
        EXPECT_EQ(manager.OpaqueTextureFormat(), c.opaque);
        EXPECT_EQ(manager.AlphaTextureFormat(), c.alpha);
    }
    TFakeDevice::TState state;
    // Neither the 32-bit pair nor the 16-bit pair is complete, so the switch stops with an error,
    // whose text is compared word for word.
    state.textureFormats = {FMT_X8R8G8B8, FMT_R5G6B5};
    TD3DResourceManager manager(std::make_unique<TFakeDevice>(state));
    TFakeWindow::TState windowState;
    TFakeWindow window(windowState);
    TVideoMode mode{false, 1024, 768};
    EXPECT_EQ(testing_support::ErrorOf([&] { manager.SwitchVideoMode(window, mode); }),
              "D3DFMT_X8R8G8B8/D3DFMT_A8R8G8B8 and D3DFMT_R5G6B5/D3DFMT_A1R5G5B5 do not supported");
}
