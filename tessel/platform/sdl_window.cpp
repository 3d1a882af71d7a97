#include "tessel/platform/sdl_window.h"

#include <SDL2/SDL.h>
#include <algorithm>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/tixml.h"

namespace tessel {
namespace platform {

namespace {
// The event the watcher thread posts to bring the window to the front.
Uint32 ActivationEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
} // namespace

TFitRect FitInside(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    TFitRect r;
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return r;
    // Compare aspect ratios in integers so equal sizes map exactly.
    if (static_cast<long long>(targetWidth) * sourceHeight <=
        static_cast<long long>(targetHeight) * sourceWidth) {
        r.width = targetWidth;
        r.height = static_cast<int>(static_cast<long long>(sourceHeight) * targetWidth / sourceWidth);
    } else {
        r.height = targetHeight;
        r.width = static_cast<int>(static_cast<long long>(sourceWidth) * targetHeight / sourceHeight);
    }
    r.x = (targetWidth - r.width) / 2;
    r.y = (targetHeight - r.height) / 2;
    return r;
}

TSdlWindow::TSdlWindow(const std::wstring& title) {
    ActivationEventType();
    const std::string utf8 = WideToUtf8(title);
    mWindow = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 16, 16,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow)
        ThrowError("CreateWindow failed");
    mTranslator.SetCaptureCallback([](bool down) { SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE); });
    SDL_StartTextInput();
    LOG_INFO("Window created (style = %x)", static_cast<unsigned>(SDL_GetWindowFlags(mWindow)));
}

TSdlWindow::~TSdlWindow() {
    if (mOnDestroy)
        mOnDestroy();
    SDL_StopTextInput();
    if (mWindow)
        SDL_DestroyWindow(mWindow);
}

bool TSdlWindow::PumpMessages(IWindowEventSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == ActivationEventType()) {
            if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED)
                SDL_RestoreWindow(mWindow);
            SDL_RaiseWindow(mWindow);
            LOG_INFO("window brought to the front after activation from another process");
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdatePointMapping();
        mTranslator.Translate(event, sink);
    }
    return true;
}

void TSdlWindow::RequestActivation() {
    SDL_Event event{};
    event.type = ActivationEventType();
    SDL_PushEvent(&event);
}

void TSdlWindow::GetCursorPosition(int& x, int& y) {
    int wx = 0;
    int wy = 0;
    SDL_GetMouseState(&wx, &wy);
    mTranslator.MapPoint(wx, wy, x, y);
}

void TSdlWindow::ShowSystemCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void TSdlWindow::SetTitle(const std::wstring& title) {
    SDL_SetWindowTitle(mWindow, WideToUtf8(title).c_str());
}

int TSdlWindow::RefreshRate() {
    SDL_DisplayMode mode{};
    if (!mWindow || SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(mWindow), &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void TSdlWindow::SetFullscreenStyle(bool fullscreen) {
    if (fullscreen) {
        // Cover the desktop first: where no window manager acts on the full-screen request (a bare X
        // server) the window still fills the screen.
        SDL_DisplayMode desktop{};
        if ((SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) == 0 &&
            SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(mWindow), &desktop) == 0) {
            SDL_SetWindowPosition(mWindow, 0, 0);
            SDL_SetWindowSize(mWindow, desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowBordered(mWindow, SDL_TRUE);
        SDL_SetWindowResizable(mWindow, SDL_FALSE);
    }
    SDL_ShowWindow(mWindow);
    UpdatePointMapping();
}

bool TSdlWindow::AdjustWindowSize(int width, int height) {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    SDL_GetWindowSize(mWindow, &w, &h);
    LOG_DEBUG("WINDOWINFO: position = (%d, %d, %d, %d), dwStyle = %x, dwExStyle = %x, dwWindowStatus = %x", x,
              y, x + w, y + h, static_cast<unsigned>(SDL_GetWindowFlags(mWindow)), 0u, 0u);
    SDL_SetWindowSize(mWindow, width, height);
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(mWindow);
    SDL_RestoreWindow(mWindow);
    SDL_GetWindowSize(mWindow, &w, &h);
    LOG_DEBUG("adjusted rect = (%d, %d, %d, %d), wndstyle = %08x", 0, 0, w, h,
              static_cast<unsigned>(SDL_GetWindowFlags(mWindow)));
    UpdatePointMapping();
    return true;
}

void TSdlWindow::SetBackBufferSize(int width, int height) {
    mBackBufferWidth = width;
    mBackBufferHeight = height;
    UpdatePointMapping();
}

void TSdlWindow::UpdatePointMapping() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    const TFitRect fit = FitInside(mBackBufferWidth, mBackBufferHeight, w, h);
    if (fit.width <= 0 || fit.height <= 0) {
        mTranslator.SetPointMapping(1.0, 1.0, 0.0, 0.0);
        return;
    }
    mTranslator.SetPointMapping(static_cast<double>(mBackBufferWidth) / fit.width,
                                static_cast<double>(mBackBufferHeight) / fit.height, fit.x, fit.y);
}

} // namespace platform
} // namespace tessel
