#pragma once
// The small device interface the renderer draws through. The platform layer implements it over
// OpenGL; tests implement it with fakes. Numbers of the pixel formats are the classic format codes,
// because the log lines print them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessel {
namespace d3d {

enum TFormat {
    FMT_UNKNOWN = 0,
    FMT_R8G8B8 = 20,
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_R5G6B5 = 23,
    FMT_X1R5G5B5 = 24,
    FMT_A1R5G5B5 = 25,
};

enum TUsage { USAGE_NONE = 0, USAGE_RENDER_TARGET = 1 };

// Answer of TestCooperativeLevel and Present.
enum TDeviceStatus {
    DST_OK = 0,
    DST_LOST = 1,      // lost and cannot be reset yet
    DST_NOT_RESET = 2, // lost, but a reset (a new mode set) may succeed now
    DST_FAILED = 3,    // a present failed for another reason; treated as loss
};

struct TDisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    TFormat format = FMT_UNKNOWN;
};

struct TPresentParams {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    TFormat backBufferFormat = FMT_UNKNOWN;
    bool windowed = true;
    int refreshRate = 0; // full screen only
};

// A presented frame read back for screenshots: rows top to bottom, bytes red, green, blue, alpha.
struct TRgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// A device texture: one level, 32-bit or 16-bit, optionally a render target.
class IDeviceTexture {
public:
    virtual ~IDeviceTexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual TFormat Format() const = 0;
    virtual bool IsRenderTarget() const = 0;
    // Replaces the pixels, rows top-down. 32-bit formats take 4 bytes a pixel in memory order blue, green,
    // red, alpha; 16-bit formats take the packed 16-bit values (R5G6B5, A1R5G5B5 / X1R5G5B5). pitch = bytes a
    // row.
    virtual void Upload(const void* pixels, int pitch) = 0;
};

// The window as the device sees it: what a mode change does to it.
class IDeviceWindow {
public:
    virtual ~IDeviceWindow() = default;
    // Windowed: a captioned, non-resizable window; full screen: the desktop-sized full-screen window.
    virtual void SetFullscreenStyle(bool fullscreen) = 0;
    // Makes the client area exactly width x height and centres the window on the screen.
    virtual bool AdjustWindowSize(int width, int height) = 0;
};

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // Adapter queries (valid without a device).
    virtual void GetScreenSize(int& width, int& height) = 0;
    virtual bool GetAdapterDisplayMode(TDisplayMode& mode) = 0;
    virtual std::string GetAdapterDescription() = 0;
    virtual bool CheckDeviceType(TFormat format, bool windowed) = 0;
    virtual bool CheckDeviceFormat(TFormat adapterFormat, TUsage usage, TFormat textureFormat) = 0;
    // Total video memory in megabytes; throws TError when it cannot be asked.
    virtual int GetVideoMemoryMegabytes() = 0;
    // The largest texture side the device accepts; 0 while it cannot tell (no device yet).
    virtual int GetMaxTextureSize() const { return 0; }

    // The device.
    virtual bool HasDevice() const = 0;
    virtual bool CreateDevice(IDeviceWindow& window, const TPresentParams& params,
                              bool hardwareVertexProcessing) = 0;
    virtual bool Reset(const TPresentParams& params) = 0;
    virtual void ReleaseDevice() = 0;
    virtual TDeviceStatus TestCooperativeLevel() = 0;
    virtual TDeviceStatus Present() = 0;
    // A code describing why the last CreateDevice or Reset failed, for the log.
    virtual unsigned GetLastErrorCode() const = 0;

    // Drawing the frame.
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Clear(uint32_t argb) = 0;
    virtual void SetWireframe(bool on) = 0;
    // null = the back buffer. A new target is drawn whole (viewport = its size).
    virtual void SetRenderTarget(IDeviceTexture* target) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual std::unique_ptr<IDeviceTexture> CreateTexture(int width, int height, TFormat format,
                                                          TUsage usage) = 0;
    // The back buffer of the frame just drawn (call before Present).
    virtual void ReadBackBuffer(TRgbaImage& image) = 0;

    // Geometry buffers, the fixed-function state block and indexed draws join this interface together
    // with the sprite batcher that needs them.

    // Makes the device behave as lost from now on, as a driver does when the screen is taken away.
    virtual void SimulateDeviceLoss() = 0;
};

} // namespace d3d
} // namespace tessel
