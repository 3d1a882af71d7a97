/*
 * Gives the frame loop a render device and a window that need no display. Each fake keeps its data
 * in a TState the test owns and passes by reference, so the test sets answers before a run and
 * reads counters and call logs afterwards, even while the code under test owns the fake; the state
 * must outlive the fake. TFakeDevice answers format and mode queries from sets, refuses chosen
 * back-buffer sizes, and runs a lost and not-reset cycle driven by lost, lostPolls and
 * nextPresent. TFakeWindow hands queued closures to the event sink when pumped and records cursor,
 * title and style requests.
 */
#pragma once
// Stand-ins for the window and the render device, so the frame loop runs without a display.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tessel/common/error.h"
#include "tessel/d3d/render_device.h"
#include "tessel/main_loop/platform_window.h"

namespace frame_test {

using namespace tessel;

// Remembers size, format and whether it is a render target; uploaded data is dropped.
class TFakeTexture : public d3d::IDeviceTexture {
public:
    TFakeTexture(int w, int h, d3d::TFormat f, bool target) : mW(w), mH(h), mF(f), mTarget(target) {}
    int Width() const override { return mW; }
    int Height() const override { return mH; }
    d3d::TFormat Format() const override { return mF; }
    bool IsRenderTarget() const override { return mTarget; }
    void Upload(const void*, int) override {}

private:
    int mW, mH;
    d3d::TFormat mF;
    bool mTarget;
};

// A device whose answers the test sets: modes that fail, losses, presents.
class TFakeDevice : public d3d::IRenderDevice {
public:
    struct TState {
        int screenWidth = 1280;
        int screenHeight = 1024;
        // Back-buffer sizes (width, height, windowed) the device refuses to create or reset.
        std::set<std::tuple<int, int, bool>> refused;
        // True only after a successful CreateDevice and false again after ReleaseDevice.
        bool hasDevice = false;
        int lostPolls = 0; // TestCooperativeLevel answers DST_LOST this many times while lost
        // Set by SimulateDeviceLoss or a failing Present, and cleared only by a successful create
        // or reset.
        bool lost = false;
        // Returned by the next Present only, after which it is back to DST_OK.
        d3d::TDeviceStatus nextPresent = d3d::DST_OK;
        d3d::TFormat desktopFormat = d3d::FMT_X8R8G8B8;
        int videoMemoryMb = 128; // negative: the query fails
        std::set<d3d::TFormat> backBufferFormats = {d3d::FMT_X8R8G8B8, d3d::FMT_A8R8G8B8, d3d::FMT_R5G6B5,
                                                    d3d::FMT_X1R5G5B5};
        std::set<d3d::TFormat> textureFormats = {d3d::FMT_X8R8G8B8, d3d::FMT_A8R8G8B8, d3d::FMT_R5G6B5,
                                                 d3d::FMT_A1R5G5B5};
        // Counts every attempt, failed ones included.
        int creates = 0;
        int resets = 0;
        int presents = 0;
        int clears = 0;
        // The last accepted parameters; ReadBackBuffer takes its size from them.
        d3d::TPresentParams current;
        // Holds "begin", "end", "clear", "target" and "viewport x y w h" in call order, so a test
        // can check the order of drawing calls.
        std::vector<std::string> calls;
    };
    explicit TFakeDevice(TState& state) : s(state) {}

    void GetScreenSize(int& w, int& h) override {
        w = s.screenWidth;
        h = s.screenHeight;
    }
    bool GetAdapterDisplayMode(d3d::TDisplayMode& m) override {
        m.width = s.screenWidth;
        m.height = s.screenHeight;
        m.refreshRate = 60;
        m.format = s.desktopFormat;
        return true;
    }
    std::string GetAdapterDescription() override { return "fake"; }
    // Only the format is looked up; the windowed flag is ignored.
    bool CheckDeviceType(d3d::TFormat f, bool) override { return s.backBufferFormats.count(f) != 0; }
    // Only the third argument, the texture format, is looked up.
    bool CheckDeviceFormat(d3d::TFormat, d3d::TUsage, d3d::TFormat f) override {
        return s.textureFormats.count(f) != 0;
    }
    int GetVideoMemoryMegabytes() override {
        // A negative value makes the query throw, for tests of a failing memory query.
        if (s.videoMemoryMb < 0)
            ThrowError("no video memory information");
        return s.videoMemoryMb;
    }
    bool HasDevice() const override { return s.hasDevice; }
    // A size is refused only when width, height and windowed flag all match an entry in refused.
    bool Accepts(const d3d::TPresentParams& p) const {
        return s.refused.count(std::make_tuple(p.backBufferWidth, p.backBufferHeight, p.windowed)) == 0;
    }
    bool CreateDevice(d3d::IDeviceWindow&, const d3d::TPresentParams& p, bool) override {
        ++s.creates;
        if (!Accepts(p))
            return false;
        s.hasDevice = true;
        s.lost = false;
        s.current = p;
        return true;
    }
    // Also fails while lostPolls > 0, so a reset works only once TestCooperativeLevel has used up
    // the lost polls; success clears lost but leaves hasDevice as it is.
    bool Reset(const d3d::TPresentParams& p) override {
        ++s.resets;
        if (!Accepts(p) || s.lostPolls > 0)
            return false;
        s.lost = false;
        s.current = p;
        return true;
    }
    void ReleaseDevice() override { s.hasDevice = false; }
    // After a loss this answers DST_LOST once per remaining poll, counting down, then
    // DST_NOT_RESET until a successful Reset or CreateDevice clears lost.
    d3d::TDeviceStatus TestCooperativeLevel() override {
        if (!s.lost)
            return d3d::DST_OK;
        if (s.lostPolls > 0) {
            --s.lostPolls;
            return d3d::DST_LOST;
        }
        return d3d::DST_NOT_RESET;
    }
    // A lost device keeps failing; otherwise nextPresent is returned once and reset, and a failure
    // in it marks the device lost. Presents are counted either way.
    d3d::TDeviceStatus Present() override {
        ++s.presents;
        if (s.lost)
            return d3d::DST_LOST;
        const d3d::TDeviceStatus r = s.nextPresent;
        s.nextPresent = d3d::DST_OK;
        if (r != d3d::DST_OK)
            s.lost = true;
        return r;
    }
    unsigned GetLastErrorCode() const override { return 7; }
    void BeginScene() override { s.calls.push_back("begin"); }
    void EndScene() override { s.calls.push_back("end"); }
    void Clear(uint32_t) override {
        ++s.clears;
        s.calls.push_back("clear");
    }
    void SetWireframe(bool) override {}
    void SetRenderTarget(d3d::IDeviceTexture*) override { s.calls.push_back("target"); }
    void SetViewport(int x, int y, int w, int h) override {
        s.calls.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                          std::to_string(w) + " " + std::to_string(h));
    }
    std::unique_ptr<d3d::IDeviceTexture> CreateTexture(int w, int h, d3d::TFormat f, d3d::TUsage u) override {
        return std::make_unique<TFakeTexture>(w, h, f, u == d3d::USAGE_RENDER_TARGET);
    }
    // A zeroed buffer of 4 bytes per pixel; the size_t cast widens the product before the
    // multiplications.
    void ReadBackBuffer(d3d::TRgbaImage& image) override {
        image.width = s.current.backBufferWidth;
        image.height = s.current.backBufferHeight;
        image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    }
    // With one lost poll the device answers DST_LOST once, then DST_NOT_RESET, and then accepts a
    // Reset.
    void SimulateDeviceLoss() override {
        s.lost = true;
        s.lostPolls = 1;
    }

private:
    TState& s;
};

// A window whose messages the test queues; each pump delivers what was queued.
class TFakeWindow : public IPlatformWindow, public d3d::IDeviceWindow {
public:
    struct TState {
        // Each entry is called with the sink on the next pump, in queue order.
        std::deque<std::function<void(IWindowEventSink&)>> pending;
        int cursorX = 0;
        int cursorY = 0;
        // One entry per ShowSystemCursor call, and likewise one per SetTitle call in titles, so a
        // test sees the whole history, not only the last value.
        std::vector<bool> cursorShown;
        std::vector<std::wstring> titles;
        bool liveInput = true;
        int activations = 0;
        bool fullscreenStyle = false;
        int clientWidth = 0;
        int clientHeight = 0;
    };
    explicit TFakeWindow(TState& state) : s(state) {}
    // The message is copied out before pop_front destroys the queued one; the loop checks the
    // queue again each time, so messages queued by a message are delivered in the same pump.
    // Always returns true.
    bool PumpMessages(IWindowEventSink& sink) override {
        while (!s.pending.empty()) {
            auto message = s.pending.front();
            s.pending.pop_front();
            message(sink);
        }
        return true;
    }
    void GetCursorPosition(int& x, int& y) override {
        x = s.cursorX;
        y = s.cursorY;
    }
    void ShowSystemCursor(bool visible) override { s.cursorShown.push_back(visible); }
    void SetTitle(const std::wstring& title) override { s.titles.push_back(title); }
    void SetLiveInputEnabled(bool enabled) override { s.liveInput = enabled; }
    // The window serves as its own device window.
    d3d::IDeviceWindow& DeviceWindow() override { return *this; }
    void RequestActivation() override { ++s.activations; }
    void SetFullscreenStyle(bool fullscreen) override { s.fullscreenStyle = fullscreen; }
    // Records the requested client size and always succeeds.
    bool AdjustWindowSize(int w, int h) override {
        s.clientWidth = w;
        s.clientHeight = h;
        return true;
    }

private:
    TState& s;
};

} // namespace frame_test
