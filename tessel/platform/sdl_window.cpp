/*
 * Runs the engine's window on an SDL window. The window is created hidden with the game's icon and
 * game-controller support. Its event pump handles activation requests, size changes and controller
 * hot-plugging, and hands every other event to the event translator. The back buffer is
 * letterboxed into the window by FitInside, and UpdatePointMapping turns that rectangle into the
 * translator's scale and offset after each size, mode or back-buffer change. The windowed size is
 * chosen once from the saved setting or the mode scaled to the desktop, follows the player's
 * resizes, and is written to the settings when the window is destroyed.
 */
#include "tessel/platform/sdl_window.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/os_fs.h"
#include "tessel/common/tixml.h"
#include "tessel/common/xml_config.h"
#include "tessel/image/image.h"

namespace tessel {
namespace platform {

namespace {
// The event the watcher thread posts to bring the window to the front.
Uint32 ActivationEventType() {
    // The static local registers one user event type on the first call; later calls return the
    // same id, so the pushing side and the pump compare against the same value.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
// The desktop shows the game's own icon for its window: "icon.png" of the game folder, when there.
void SetWindowIcon(SDL_Window* window) {
    if (!fs::FileExists(RD_GAME_ROOT, "icon.png"))
        return;
    try {
        std::vector<uint8_t> bytes;
        FILE* raw = fs::OpenFile("icon.png", RD_GAME_ROOT, OM_READ);
        TFileCloser file(raw);
        fs::ReadAll(raw, "icon.png", bytes);
        d3d::TImageRoundedToPow2 image;
        d3d::image::LoadPng(bytes.data(), bytes.size(), image);
        // The surface borrows the image's pixels. Rows are mWidth*4 bytes apart because the stored
        // image is rounded to a power of two, while the picture size is the visible part: a 48x48
        // icon in 64-pixel rows has a pitch of 256.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.mPixels.data(), image.mPictureWidth,
                                                                  image.mPictureHeight, 32, image.mWidth * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface)
            return;
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    } catch (const TError& e) {
        LOG_WARNING("the window icon can't be loaded: %s", e.what());
    }
}

} // namespace

// Scales the source to fill the target while keeping its shape, then centres it. Example: 640x480
// in 1920x1080 gives 1920*480 > 1080*640, so height 1080, width 640*1080/480 = 1440, x = 240, y =
// 0.
TFitRect FitInside(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    TFitRect r;
    // Any non-positive size returns r untouched, and UpdatePointMapping then falls back to the
    // identity mapping.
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

void FirstWindowSize(int modeWidth, int modeHeight, int usableWidth, int usableHeight, int& width,
                     int& height) {
    int factor = 1;
    if (modeWidth > 0 && modeHeight > 0)
        factor = std::max(1, std::min(usableWidth * 9 / 10 / modeWidth, usableHeight * 9 / 10 / modeHeight));
    width = modeWidth * factor;
    height = modeHeight * factor;
}

bool UsableSavedSize(int savedWidth, int savedHeight, int modeWidth, int modeHeight, int usableWidth,
                     int usableHeight) {
    // A saved size passes only if it is at least a quarter of the mode each way, the minimum that
    // AdjustWindowSize sets, and fits the usable area. A setting that is missing and read as 0
    // fails against any positive mode.
    return savedWidth * 4 >= modeWidth && savedHeight * 4 >= modeHeight && savedWidth <= usableWidth &&
           savedHeight <= usableHeight;
}

TSdlWindow::TSdlWindow(const std::wstring& title) {
    // Registers the activation event type at creation, so later calls only read the stored id.
    ActivationEventType();
    const std::string utf8 = WideToUtf8(title);
    // The 16x16 hidden window is a placeholder; AdjustWindowSize or SetFullscreenStyle give it its
    // size and show it.
    mWindow = SDL_CreateWindow(utf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 16, 16,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow)
        ThrowError("CreateWindow failed");
    SetWindowIcon(mWindow);
    // The flag records whether this window started the subsystem, so the destructor quits it only
    // in that case.
    mControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!mControllers)
        LOG_WARNING("game controllers are not available: %s", SDL_GetError());
    mTranslator.SetCaptureCallback([](bool down) { SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE); });
    // Text input must be on for SDL to send the text events that the translator turns into
    // characters.
    SDL_StartTextInput();
    LOG_INFO("Window created (style = %x)", static_cast<unsigned>(SDL_GetWindowFlags(mWindow)));
}

TSdlWindow::~TSdlWindow() {
    // Saves the windowed size on destruction, and only after the player changed it.
    SaveWindowSize();
    if (mOnDestroy)
        mOnDestroy();
    SDL_StopTextInput();
    for (const auto& [id, controller] : mOpenControllers)
        SDL_GameControllerClose(controller);
    mOpenControllers.clear();
    if (mControllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (mWindow)
        SDL_DestroyWindow(mWindow);
}

bool TSdlWindow::PumpMessages(IWindowEventSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // RequestActivation posts this event, and it is handled here instead of reaching the
        // translator. A minimised window is restored before it is raised.
        if (event.type == ActivationEventType()) {
            if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED)
                SDL_RestoreWindow(mWindow);
            SDL_RaiseWindow(mWindow);
            LOG_INFO("window brought to the front after activation from another process");
            continue;
        }
        // There is no continue here, so the size event still goes on to the translator.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            OnSizeChanged();
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            OnControllerAdded(event.cdevice.which);
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            OnControllerRemoved(event.cdevice.which, sink);
            continue;
        }
        mTranslator.Translate(event, sink);
    }
    return true;
}

void TSdlWindow::OnControllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        LOG_WARNING("game controller %d can't be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Controllers are keyed by joystick instance id because removal events carry that id, while
    // added events carry a device index.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (mOpenControllers.count(id) != 0) {
        SDL_GameControllerClose(controller); // already open: SDL reports present devices once more
        return;
    }
    mOpenControllers[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    LOG_INFO("game controller connected: %s", name ? name : "(no name)");
}

void TSdlWindow::OnControllerRemoved(int instanceId, IWindowEventSink& sink) {
    const auto found = mOpenControllers.find(instanceId);
    if (found == mOpenControllers.end())
        return;
    SDL_GameControllerClose(found->second);
    mOpenControllers.erase(found);
    LOG_INFO("game controller disconnected");
    // The sink learns only that some controller went away, not which one.
    TPadEvent gone;
    gone.mKind = TPadEvent::DISCONNECTED;
    sink.OnPad(gone);
}

void TSdlWindow::WarpCursor(int x, int y) {
    int wx = 0;
    int wy = 0;
    // The cursor goes to the window pixel over the middle of the back-buffer pixel, so
    // GetCursorPosition reads the same x and y back.
    mTranslator.UnmapPoint(x, y, wx, wy);
    SDL_WarpMouseInWindow(mWindow, wx, wy);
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

// Returns 0 when there is no window or the query fails; SDL also reports 0 when the rate is
// unknown.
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
        // Resizing is skipped when the window is already full screen; the desktop size is taken
        // from the display that the window is on.
        if ((SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) == 0 &&
            SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(mWindow), &desktop) == 0) {
            SDL_SetWindowPosition(mWindow, 0, 0);
            SDL_SetWindowSize(mWindow, desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowBordered(mWindow, SDL_TRUE);
        // The picture scales to any window size, so the player may resize and maximise the window.
        SDL_SetWindowResizable(mWindow, SDL_TRUE);
    }
    mFullscreen = fullscreen;
    SDL_ShowWindow(mWindow);
    // Switching modes changes the drawable area, so the letterbox mapping is recomputed here as
    // well as on the later size event.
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
    // A size of 0 or less marks the first call. Later calls keep the current windowed size, so a
    // new mode does not undo the player's resizing.
    if (mWindowedWidth <= 0) {
        // The first windowed size: the player's last one, else the mode scaled for the desktop.
        SDL_Rect usable{0, 0, width, height};
        // SDL_GetWindowDisplayIndex is negative on error, and display 0 is used then.
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(mWindow)), &usable);
        const int sw = config::UserInt("window_width", 0);
        const int sh = config::UserInt("window_height", 0);
        if (UsableSavedSize(sw, sh, width, height, usable.w, usable.h)) {
            mWindowedWidth = sw;
            mWindowedHeight = sh;
        } else {
            FirstWindowSize(width, height, usable.w, usable.h, mWindowedWidth, mWindowedHeight);
        }
        LOG_INFO("window size %dx%d for a %dx%d picture (usable desktop %dx%d)", mWindowedWidth,
                 mWindowedHeight, width, height, usable.w, usable.h);
    }
    // The minimum is a quarter of the mode, so 640x480 allows 160x120.
    SDL_SetWindowMinimumSize(mWindow, std::max(1, width / 4), std::max(1, height / 4));
    SDL_SetWindowSize(mWindow, mWindowedWidth, mWindowedHeight);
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

void TSdlWindow::OnSizeChanged() {
    UpdatePointMapping();
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    // Only sizes the player makes in windowed mode are tracked; full-screen, maximised or
    // minimised sizes would otherwise replace the size saved for the next start.
    if (mFullscreen || (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    if (w == mWindowedWidth && h == mWindowedHeight)
        return;
    mWindowedWidth = w;
    mWindowedHeight = h;
    mSizeToSave = true;
    LOG_DEBUG("window resized to %dx%d", w, h);
}

void TSdlWindow::SaveWindowSize() {
    if (!mSizeToSave)
        return;
    // The flag is cleared first, so a second call saves nothing unless the size changes again.
    mSizeToSave = false;
    config::SetInt("window_width", mWindowedWidth);
    config::SetInt("window_height", mWindowedHeight);
    // A settings file that cannot be written only loses the size for the next start.
    try {
        config::SaveUserConfig();
    } catch (const TError& e) {
        LOG_WARNING("saving the window size failed: %s", e.what());
    }
}

void TSdlWindow::UpdatePointMapping() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    const TFitRect fit = FitInside(mBackBufferWidth, mBackBufferHeight, w, h);
    // An unset back buffer or a zero-sized window gives no fit, and points then pass through
    // unchanged.
    if (fit.width <= 0 || fit.height <= 0) {
        mTranslator.SetPointMapping(1.0, 1.0, 0.0, 0.0);
        return;
    }
    // The scale is back-buffer pixels per window pixel: 640x480 fitted as 1440x1080 at x 240 gives
    // 0.444, so window x 960 maps to (960-240)*0.444 = 320, the middle.
    mTranslator.SetPointMapping(static_cast<double>(mBackBufferWidth) / fit.width,
                                static_cast<double>(mBackBufferHeight) / fit.height, fit.x, fit.y);
}

} // namespace platform
} // namespace tessel
