#pragma once
// The render device over OpenGL (core profile through SDL). The back buffer is an offscreen
// framebuffer of the mode's size; presenting scales it to fit the window with black bars.
// Every framebuffer (back buffer, render-target texture) stores its rows top-down, like uploaded
// pictures: row 0 is the top, so texture coordinate v = 0 is the top of a picture and of a render target
// alike, and viewports need no flipping. Geometry drawn into them negates clip-space y.
#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>
#include <memory>

#include "tessel/d3d/render_device.h"

namespace tessel {
namespace platform {

class TSdlWindow;

// Shared by the device and its textures: textures made under a context that is gone delete nothing.
struct TGlContextToken {
    bool alive = true;
};

// The GL name of a texture this device made.
GLuint GlTextureName(const d3d::IDeviceTexture& texture);

class TGlDevice : public d3d::IRenderDevice {
public:
    TGlDevice();
    ~TGlDevice() override;

    void GetScreenSize(int& width, int& height) override;
    bool GetAdapterDisplayMode(d3d::TDisplayMode& mode) override;
    std::string GetAdapterDescription() override;
    bool CheckDeviceType(d3d::TFormat format, bool windowed) override;
    bool CheckDeviceFormat(d3d::TFormat adapterFormat, d3d::TUsage usage,
                           d3d::TFormat textureFormat) override;
    int GetVideoMemoryMegabytes() override;
    int GetMaxTextureSize() const override;

    bool HasDevice() const override { return mContext != nullptr; }
    bool CreateDevice(d3d::IDeviceWindow& window, const d3d::TPresentParams& params,
                      bool hardwareVertexProcessing) override;
    bool Reset(const d3d::TPresentParams& params) override;
    void ReleaseDevice() override;
    d3d::TDeviceStatus TestCooperativeLevel() override;
    d3d::TDeviceStatus Present() override;
    unsigned GetLastErrorCode() const override { return mLastError; }

    void BeginScene() override;
    void EndScene() override {}
    void Clear(uint32_t argb) override;
    void SetWireframe(bool on) override;
    void SetRenderTarget(d3d::IDeviceTexture* target) override;
    void SetViewport(int x, int y, int width, int height) override;
    std::unique_ptr<d3d::IDeviceTexture> CreateTexture(int width, int height, d3d::TFormat format,
                                                       d3d::TUsage usage) override;
    void ReadBackBuffer(d3d::TRgbaImage& image) override;
    void SimulateDeviceLoss() override;

    // Objects made under the current context check it before they delete anything.
    std::shared_ptr<TGlContextToken> ContextToken() const { return mToken; }

private:
    bool CreateBackBuffer(const d3d::TPresentParams& params);
    void ApplyViewport();
    void ReleaseBackBuffer();

    TSdlWindow* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    std::shared_ptr<TGlContextToken> mToken;
    GLuint mBackBufferFbo = 0;
    GLuint mBackBufferTexture = 0;
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;
    GLuint mTargetFbo = 0;
    // The drawing viewport and scissor of the current target: presenting uses the window's own, and the
    // next frame must draw with these again, not with the window's size.
    int mViewport[4] = {0, 0, 0, 0};
    bool mScissor = false;
    bool mLost = false;
    int mLostPollsLeft = 0;
    unsigned mLastError = 0;
    bool mVideoMemoryLogged = false;
    bool mSharpScaling = false;
};

} // namespace platform
} // namespace tessel
