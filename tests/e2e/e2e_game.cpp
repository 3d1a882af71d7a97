// A small game for the end-to-end tests: it fills its screen with a colour picked by the last key
// (R, G, B), echoes every event it receives to the log, switches between window and full screen on F,
// keeps the colour to the top-left quarter on V,
// refuses the first close request and ends on Escape or the second close.
#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"
#include "tessel/d3d/letterbox.h"
#include "tessel/main_loop/frame_services.h"
#include "tessel/main_loop/game_interface.h"
#include "tessel/main_loop/main_loop.h"

namespace {

using namespace tessel;

constexpr int kEscape = 1;
constexpr int kR = 19;
constexpr int kF = 33;
constexpr int kG = 34;
constexpr int kB = 48;
constexpr int kV = 47;

class TColourGame : public TGame, public IFrameBatcher {
public:
    explicit TColourGame(const TFrameInput& first) : mLoop(*first.mMainLoop) {
        mLoop.SetBatcher(this);
        LOG_INFO("e2e game created: keys %d, cursor %d %d", first.mKeyEventCount, first.mCursorX,
                 first.mCursorY);
    }
    ~TColourGame() override {
        mLoop.SetBatcher(nullptr);
        LOG_INFO("e2e game destroyed");
    }

    void OnFrame(TFrameInput& input, TGame*& next) override {
        const d3d::TVideoMode& mode = mLoop.GetCurrentMode();
        LOG_INFO("e2e frame %d dt=%.3f inactive=%d mode=%dx%d fullscreen=%d", mFrame, input.mDt,
                 input.mInactive ? 1 : 0, mode.width, mode.height, mode.fullscreen ? 1 : 0);
        if (mLoop.ModeChangeFailed()) {
            LOG_INFO("e2e mode change failed");
            mLoop.ClearModeChangeFailed();
        }
        for (int i = 0; i < input.mKeyEventCount; ++i) {
            const TKeyEvent& k = input.mKeyEvents[i];
            LOG_INFO("e2e key %d %s", k.mCode, k.mPressed ? "down" : "up");
            if (!k.mPressed)
                continue;
            if (k.mCode == kR)
                mColour = 0xFFFF0000u;
            else if (k.mCode == kG)
                mColour = 0xFF00FF00u;
            else if (k.mCode == kB)
                mColour = 0xFF0000FFu;
            else if (k.mCode == kEscape)
                next = nullptr;
            else if (k.mCode == kF)
                RequestMode(!mode.fullscreen);
            else if (k.mCode == kV)
                UseTopLeftQuarter(mode);
        }
        for (int i = 0; i < input.mMouseEventCount; ++i) {
            const TMouseEvent& m = input.mMouseEvents[i];
            switch (m.mType) {
            case ME_MOVE:
                LOG_INFO("e2e mouse move %d %d", m.mX, m.mY);
                break;
            case ME_BUTTON:
                LOG_INFO("e2e mouse button %d %s%s %d %d", m.mButton, m.mDown ? "down" : "up",
                         m.mDoubleClick ? " double" : "", m.mX, m.mY);
                break;
            case ME_WHEEL:
                LOG_INFO("e2e mouse wheel %d %d %d", m.mNotches, m.mX, m.mY);
                break;
            default:
                break; // relative motion depends on the pointer's history
            }
        }
        for (int i = 0; i < input.mCharEventCount; ++i) {
            const TCharEvent& c = input.mCharEvents[i];
            LOG_INFO("e2e %s %d%s", c.mIsCharacter ? "char" : "edit", c.mCode, c.mControlHeld ? " ctrl" : "");
        }
        if (input.mCloseRequested) {
            if (mClosesRefused == 0) {
                input.mCloseRequested = false;
                LOG_INFO("e2e close refused");
            } else {
                LOG_INFO("e2e close accepted");
            }
            ++mClosesRefused;
        }
        ++mFrame;
    }
    void OnLoadingFrame(TFrameInput& input, TGame*& next, float) override { OnFrame(input, next); }

    // The screen is one colour, cleared inside the game's viewport (the letterbox one in full screen).
    void Flush() override {
        mLoop.Device().SetViewport(mViewport);
        mLoop.Device().Clear(mColour);
    }

private:
    void RequestMode(bool fullscreen) {
        const d3d::TLetterboxResult r =
            d3d::ApplyLetterbox(d3d::TVideoMode{fullscreen, 1024, 768}, mLoop.GetDesktopMode());
        mViewport = r.applies ? r.viewport : d3d::TViewportRect();
        LOG_INFO("e2e requesting mode %dx%d fullscreen=%d", r.mode.width, r.mode.height,
                 r.mode.fullscreen ? 1 : 0);
        mLoop.PostVideoModeRequest(r.mode);
    }

    // Only the top-left quarter of the screen gets the colour; the rest stays black.
    void UseTopLeftQuarter(const d3d::TVideoMode& mode) {
        mViewport.wholeTarget = false;
        mViewport.x = 0;
        mViewport.y = 0;
        mViewport.width = static_cast<int16_t>(mode.width / 2);
        mViewport.height = static_cast<int16_t>(mode.height / 2);
    }

    TMainLoop& mLoop;
    uint32_t mColour = 0xFF202020u;
    d3d::TViewportRect mViewport;
    int mFrame = 0;
    int mClosesRefused = 0;
};

class TColourGameFactory : public TEmbeddedGameFactory<TColourGame> {
public:
    void GetVideoMode(d3d::TVideoMode& wanted, const d3d::TVideoMode& desktop) override {
        wanted =
            d3d::ApplyLetterbox(d3d::TVideoMode{config::GetInt("fullscreen") != 0, 1024, 768}, desktop).mode;
    }
};

} // namespace

int main(int argc, char** argv) {
    TColourGameFactory factory;
    TStartParams params;
    params.argc = argc;
    params.argv = argv;
    params.applicationName = "Veltrane_e2e";
    params.windowTitle = L"Veltrane end-to-end";
    params.gameFactory = &factory;
    return StartMainLoop(params);
}
