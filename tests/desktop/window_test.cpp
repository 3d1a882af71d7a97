// The game window on a real X display (the test runs under Xvfb): a resized window maps clicks to the
// game's pixels and keeps its size in the user configuration, and a controller plugged in while the
// window is open reports its stick and buttons.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <string>
#include <vector>

#include "tessel/common/os_fs.h"
#include "tessel/common/xml_config.h"
#include "tessel/platform/platform.h"
#include "tessel/platform/sdl_window.h"
#include "tests/support/temp_dir.h"

using namespace tessel;

namespace {

class TRecordingSink : public IWindowEventSink {
public:
    std::vector<std::string> lines;
    void OnKey(const TKeyEvent&) override {}
    void OnRelativeMotion(int, int) override {}
    void OnMouse(const TMouseEvent& e) override {
        if (e.mType == ME_BUTTON)
            lines.push_back("button " + std::to_string(e.mX) + " " + std::to_string(e.mY));
    }
    void OnChar(const TCharEvent&) override {}
    void OnCloseRequest() override {}
    void OnActivation(bool) override {}
    void OnPad(const TPadEvent& e) override {
        if (e.mKind == TPadEvent::AXIS)
            lines.push_back("pad axis " + std::to_string(e.mControl) + " " + std::to_string(e.mValue));
        else if (e.mKind == TPadEvent::BUTTON)
            lines.push_back("pad button " + std::to_string(e.mControl) + (e.mDown ? " down" : " up"));
        else
            lines.push_back("pad gone");
    }
};

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoots.Dir().Write("game/userconfig.xml", "<?xml version=\"1.0\" ?>\n<config fullscreen=\"0\" />\n");
        config::ResetDocuments();
        config::ReloadUserConfig();
        mDevice = platform::CreateRenderDevice();
        mWindow = platform::CreateGameWindow(L"window test", false);
        mSdl = static_cast<platform::TSdlWindow*>(mWindow.get());
        mSdl->SetBackBufferSize(1024, 768);
        mSdl->SetFullscreenStyle(false);
        ASSERT_TRUE(mSdl->AdjustWindowSize(1024, 768));
    }
    void TearDown() override {
        mWindow.reset();
        mDevice.reset();
        config::ResetDocuments();
    }
    // Pumps until the window reports the size (the X server answers a resize with an event).
    bool ResizeTo(int width, int height) {
        SDL_SetWindowSize(mSdl->Handle(), width, height);
        for (int i = 0; i < 200; ++i) {
            mWindow->PumpMessages(mSink);
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(mSdl->Handle(), &w, &h);
            if (w == width && h == height) {
                mWindow->PumpMessages(mSink);
                return true;
            }
            SDL_Delay(10);
        }
        return false;
    }
    void Click(int windowX, int windowY) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(mSdl->Handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = windowX;
        e.button.y = windowY;
        SDL_PushEvent(&e);
        mWindow->PumpMessages(mSink);
    }

    testing_support::TTestRoots mRoots;
    std::unique_ptr<d3d::IRenderDevice> mDevice;
    std::unique_ptr<IPlatformWindow> mWindow;
    platform::TSdlWindow* mSdl = nullptr;
    TRecordingSink mSink;
};

TEST_F(DesktopWindowTest, ResizedWindowMapsClicksToTheGamePixelUnderThem) {
    struct TCase {
        int width, height;  // the window
        int wx, wy;         // a click in it
        const char* button; // where the game sees it
    };
    const TCase cases[] = {
        {1600, 900, 800, 450, "button 512 384"}, // bars left and right: the picture is 1200 x 900 at x 200
        {1600, 900, 200, 0, "button 0 0"},         {1600, 900, 1399, 899, "button 1023 767"},
        {800, 900, 400, 150, "button 512 0"},      // bars above and below: 800 x 600 at y 150
        {2048, 1536, 1025, 769, "button 512 384"}, // twice the size, no bars
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(ResizeTo(c.width, c.height)) << c.width << "x" << c.height;
        mSink.lines.clear();
        Click(c.wx, c.wy);
        EXPECT_EQ(mSink.lines, std::vector<std::string>{c.button}) << c.width << "x" << c.height;
    }
}

TEST_F(DesktopWindowTest, TheLastWindowSizeIsKeptForTheNextStart) {
    ASSERT_TRUE(ResizeTo(1280, 800));
    mWindow.reset();
    const std::string saved = mRoots.Dir().Read("user/userconfig.xml");
    EXPECT_NE(saved.find("window_width=\"1280\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("window_height=\"800\""), std::string::npos) << saved;
    // The next window opens at that size.
    config::ResetDocuments();
    config::ReloadUserConfig();
    mWindow = platform::CreateGameWindow(L"window test", false);
    mSdl = static_cast<platform::TSdlWindow*>(mWindow.get());
    mSdl->SetFullscreenStyle(false);
    ASSERT_TRUE(mSdl->AdjustWindowSize(1024, 768));
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mSdl->Handle(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
}

TEST_F(DesktopWindowTest, ControllerPluggedInWhileRunningReportsStickAndButtons) {
    // A virtual controller is a real device to SDL: plugging it in is a hot-plug like any other.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    mWindow->PumpMessages(mSink); // the window opens the new controller
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    mSink.lines.clear();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickUpdate();
    mWindow->PumpMessages(mSink);
    EXPECT_EQ(mSink.lines, (std::vector<std::string>{"pad axis " + std::to_string(PAD_LEFT_X) + " 30000",
                                                     "pad button " + std::to_string(PAD_A) + " down",
                                                     "pad button " + std::to_string(PAD_START) + " down"}));
    mSink.lines.clear();
    SDL_JoystickDetachVirtual(index);
    mWindow->PumpMessages(mSink);
    ASSERT_FALSE(mSink.lines.empty());
    EXPECT_EQ(mSink.lines.back(), "pad gone");
}

} // namespace
