/*
 * Implements the render device over an OpenGL 3.3 core context made through SDL, with textures, an
 * offscreen back buffer and presenting to the window. The constructor sets the context attributes,
 * and CreateDevice then makes the context, a vertex array and the back buffer framebuffer, which
 * becomes the first render target. SetRenderTarget and SetViewport keep mTargetFbo, mViewport and
 * mScissor, and Present restores them after it draws into the window. A TGlContextToken is shared
 * between the device and each texture it makes, so a texture destroyed after ReleaseDevice deletes
 * no GL names. Simulated loss runs through SimulateDeviceLoss, then TestCooperativeLevel counting
 * down, then Reset.
 */
#include "tessel/platform/gl_device.h"

#include <SDL2/SDL.h>
#include <cstring>
#ifdef VELTRANE_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>
#endif

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/common/xml_config.h"
#include "tessel/platform/sdl_window.h"

namespace tessel {
namespace platform {

namespace {

// Returned when there is no context or neither memory extension is present.
constexpr int kDefaultVideoMemoryMb = 256;
constexpr GLenum kGpuMemoryTotalNvx = 0x9048;    // kilobytes
constexpr GLenum kTextureFreeMemoryAti = 0x87FC; // kilobytes, first of four values

// The three values glTexImage2D takes for a format, plus whether sampling must force alpha to one.
struct TGlFormat {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    bool opaque; // alpha reads as one
};

// Handles five formats and returns false for any other, leaving gl untouched. The X formats are
// marked opaque so their unused bits never read as alpha. Both 1-5-5-5 formats use BGRA with the
// REV type, which places alpha in the top bit.
bool ToGlFormat(d3d::TFormat format, TGlFormat& gl) {
    switch (format) {
    case d3d::FMT_X8R8G8B8:
        gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, true};
        return true;
    case d3d::FMT_A8R8G8B8:
        gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false};
        return true;
    case d3d::FMT_R5G6B5:
        gl = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
        return true;
    case d3d::FMT_X1R5G5B5:
        gl = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
        return true;
    case d3d::FMT_A1R5G5B5:
        gl = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
        return true;
    default:
        return false;
    }
}

// Gives 4 for the two 32-bit formats and 2 for every other format, so it is correct only for the
// formats ToGlFormat accepts. For example, a pitch of 1280 bytes in A8R8G8B8 is a row length of
// 320 pixels.
int BytesPerPixel(d3d::TFormat format) {
    return format == d3d::FMT_X8R8G8B8 || format == d3d::FMT_A8R8G8B8 ? 4 : 2;
}

// Creates a one-level texture, and a framebuffer over it when wanted. Only a framebuffer's texture gets
// its storage here; a picture's gets it with its pixels on the first upload, since storage made empty
// is cleared by the driver (a pass over the memory on a software rasteriser) just to be overwritten.
bool MakeTexture(int width, int height, const TGlFormat& gl, bool withFramebuffer, GLuint& texture,
                 GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A single level with a maximum level of 0 and a non-mipmap minifying filter keeps the texture
    // complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Sampling then returns alpha 1 whatever the stored bits hold, such as the padding byte of
    // X8R8G8B8.
    if (gl.opaque)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    framebuffer = 0;
    // A picture texture stops here with no storage; glGetError picks up any failure of the
    // parameter calls.
    if (!withFramebuffer) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return glGetError() == GL_NO_ERROR;
    }
    // Null data only reserves the storage that the framebuffer will draw into.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internalFormat), width, height, 0, gl.format,
                 gl.type, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Completeness is checked while the framebuffer is bound, and framebuffer 0 is left bound
    // afterwards, so callers must rebind their own target.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete && glGetError() == GL_NO_ERROR;
}

// Owns one GL texture and, for a render target, its framebuffer; mHasStorage starts true only for
// targets, because only they got storage from MakeTexture.
class TGlTexture : public d3d::IDeviceTexture {
public:
    TGlTexture(std::shared_ptr<TGlContextToken> token, int width, int height, d3d::TFormat format,
               bool target)
        : mToken(std::move(token)), mWidth(width), mHeight(height), mFormat(format), mTarget(target),
          mHasStorage(target) {
        // The format is checked before any GL object exists, so an unsupported format throws
        // without creating names.
        if (!ToGlFormat(format, mGl))
            ThrowError("texture format %d is not supported", static_cast<int>(format));
        if (!MakeTexture(width, height, mGl, target, mTexture, mFramebuffer))
            ThrowError("DirectX error, %#x line %d, file - '%s'", glGetError(), __LINE__, __FILE__);
    }
    // Once the token is dead, the context that owned these names is deleted, and calling GL
    // without a current context must be avoided.
    ~TGlTexture() override {
        if (!mToken->alive)
            return;
        if (mFramebuffer)
            glDeleteFramebuffers(1, &mFramebuffer);
        glDeleteTextures(1, &mTexture);
    }
    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    d3d::TFormat Format() const override { return mFormat; }
    bool IsRenderTarget() const override { return mTarget; }
    // Replaces the whole image, mWidth by mHeight pixels. Setting the alignment to 1 and
    // converting the row length from the byte pitch lets padded rows be read correctly: a
    // 100-pixel-wide R5G6B5 picture with a pitch of 256 reads 128 pixels per row.
    void Upload(const void* pixels, int pitch) override {
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / BytesPerPixel(mFormat));
        GLenum error = GL_NO_ERROR;
        // Later uploads overwrite the existing storage in place; their errors are not read here.
        if (mHasStorage) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mWidth, mHeight, mGl.format, mGl.type, pixels);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(mGl.internalFormat), mWidth, mHeight, 0,
                         mGl.format, mGl.type, pixels);
            // While the first allocation fails, mHasStorage stays false, so the next upload tries
            // glTexImage2D again.
            error = glGetError();
            mHasStorage = error == GL_NO_ERROR;
        }
        // The row length goes back to its default so that unpacking elsewhere is not skewed by
        // this pitch.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (error != GL_NO_ERROR)
            ThrowError("DirectX error, %#x line %d, file - '%s'", error, __LINE__, __FILE__);
    }
    GLuint Framebuffer() const { return mFramebuffer; }
    GLuint Texture() const { return mTexture; }

private:
    std::shared_ptr<TGlContextToken> mToken;
    int mWidth;
    int mHeight;
    d3d::TFormat mFormat;
    bool mTarget;
    bool mHasStorage; // a picture's texture gets its storage with its first upload
    TGlFormat mGl{};
    GLuint mTexture = 0;
    GLuint mFramebuffer = 0;
};

#ifdef VELTRANE_LEAK_CHECK
// The GL driver is unloaded when the context goes, and what it still holds from its own globals then
// looks lost to the leak checker, whose report cannot even name the unloaded driver. Leak-checking
// builds keep every library loaded by now until the process ends, so their globals stay visible.
void KeepLoadedLibraries() {
    // Each loaded object is visited. RTLD_NOLOAD only adds a reference to an object already
    // loaded, and RTLD_NODELETE stops it from ever being unloaded. The entry with an empty name is
    // skipped.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

} // namespace

// The static_cast requires a texture made by TGlDevice::CreateTexture.
GLuint GlTextureName(const d3d::IDeviceTexture& texture) {
    return static_cast<const TGlTexture&>(texture).Texture();
}

// These attributes must be set before SDL_GL_CreateContext runs in CreateDevice. The window gets
// no depth or stencil because drawing goes into colour-only framebuffers.
TGlDevice::TGlDevice() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        ThrowError("SDL video initialisation failed: %s", SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// The context is deleted while SDL video is still up. The listener is cleared so that a window
// destroyed later does not call into this object.
TGlDevice::~TGlDevice() {
    ReleaseDevice();
    if (mWindow)
        mWindow->SetDestroyListener(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Reads display 0, and on failure reports zero by zero.
void TGlDevice::GetScreenSize(int& width, int& height) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        width = height = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
}

bool TGlDevice::GetAdapterDisplayMode(d3d::TDisplayMode& mode) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return false;
    mode.width = desktop.w;
    mode.height = desktop.h;
    mode.refreshRate = desktop.refresh_rate;
    // A desktop of 16 bits or fewer is reported as R5G6B5; a 24- or 32-bit desktop is reported as
    // X8R8G8B8.
    mode.format = SDL_BITSPERPIXEL(desktop.format) <= 16 ? d3d::FMT_R5G6B5 : d3d::FMT_X8R8G8B8;
    return true;
}

// Without a context, glGetString cannot be called, so only the SDL video driver name is available.
std::string TGlDevice::GetAdapterDescription() {
    if (!mContext)
        return std::string("OpenGL, video driver ") +
               (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

// A1R5G5B5 is refused as a back buffer format but still accepted for textures; the windowed flag
// is ignored.
bool TGlDevice::CheckDeviceType(d3d::TFormat format, bool) {
    TGlFormat gl{};
    return format != d3d::FMT_A1R5G5B5 && ToGlFormat(format, gl);
}

bool TGlDevice::CheckDeviceFormat(d3d::TFormat, d3d::TUsage, d3d::TFormat textureFormat) {
    TGlFormat gl{};
    return ToGlFormat(textureFormat, gl);
}

// Both extensions report kilobytes, so 2097152 KB becomes 2048 MB. NVX gives total memory while
// ATI gives free texture memory, which returns four values, hence the array of four.
int TGlDevice::GetVideoMemoryMegabytes() {
    int megabytes = kDefaultVideoMemoryMb;
    const char* source = "default";
    if (mContext) {
        GLint kb[4] = {0, 0, 0, 0};
        if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
            glGetIntegerv(kGpuMemoryTotalNvx, kb);
            megabytes = kb[0] / 1024;
            source = "GL_NVX_gpu_memory_info";
        } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
            glGetIntegerv(kTextureFreeMemoryAti, kb);
            megabytes = kb[0] / 1024;
            source = "GL_ATI_meminfo";
        }
    }
    // Without a context the default is logged only once; with a context, each call logs.
    if (!mVideoMemoryLogged || mContext) {
        LOG_INFO("video memory: %d MB (%s)", megabytes, source);
        mVideoMemoryLogged = true;
    }
    return megabytes;
}

// Reports 0 when there is no context to ask.
int TGlDevice::GetMaxTextureSize() const {
    if (!mContext)
        return 0;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side;
}

// On success the new back buffer becomes the current target through SetRenderTarget(nullptr),
// which also rebinds it after MakeTexture unbound it and resets the viewport to the full size.
bool TGlDevice::CreateBackBuffer(const d3d::TPresentParams& params) {
    TGlFormat gl{};
    if (!ToGlFormat(params.backBufferFormat, gl))
        return false;
    if (!MakeTexture(params.backBufferWidth, params.backBufferHeight, gl, true, mBackBufferTexture,
                     mBackBufferFbo))
        return false;
    mBackBufferWidth = params.backBufferWidth;
    mBackBufferHeight = params.backBufferHeight;
    mWindow->SetBackBufferSize(mBackBufferWidth, mBackBufferHeight);
    SetRenderTarget(nullptr);
    return true;
}

void TGlDevice::ReleaseBackBuffer() {
    if (mBackBufferFbo)
        glDeleteFramebuffers(1, &mBackBufferFbo);
    if (mBackBufferTexture)
        glDeleteTextures(1, &mBackBufferTexture);
    mBackBufferFbo = mBackBufferTexture = 0;
}

// A different previous window loses its listener, so destroying that window no longer releases
// this device. Only a TSdlWindow is accepted.
bool TGlDevice::CreateDevice(d3d::IDeviceWindow& window, const d3d::TPresentParams& params, bool) {
    if (mWindow && mWindow != &window)
        mWindow->SetDestroyListener(nullptr);
    mWindow = dynamic_cast<TSdlWindow*>(&window);
    if (!mWindow) {
        mLastError = 2;
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow->Handle());
    if (!mContext) {
        LOG_WARNING("SDL_GL_CreateContext failed: %s", SDL_GetError());
        mLastError = 3;
        return false;
    }
    // Each context gets a fresh token, while textures from an earlier context keep the old one,
    // which ReleaseDevice marked dead.
    mToken = std::make_shared<TGlContextToken>();
    // Destroying the window releases the context first, then clears mWindow so that later cleanup
    // does not touch the window.
    mWindow->SetDestroyListener([this]() {
        ReleaseDevice();
        mWindow = nullptr;
    });
    SDL_GL_MakeCurrent(mWindow->Handle(), mContext);
#ifdef VELTRANE_LEAK_CHECK
    KeepLoadedLibraries();
#endif
    // An interval of 1 makes each swap wait for the display's refresh.
    SDL_GL_SetSwapInterval(1);
    // "sharp" keeps the game's pixels square-edged when the picture is scaled; anything else smooths it.
    const char* scaling = config::HasKey("window_scaling");
    mSharpScaling = scaling && std::strcmp(scaling, "sharp") == 0;
    LOG_INFO("OpenGL context: %s", GetAdapterDescription().c_str());
    GLuint vao = 0; // a core profile draws only with a vertex array bound
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // On failure the context is released as well, so HasDevice reports false.
    if (!CreateBackBuffer(params)) {
        mLastError = 4;
        ReleaseDevice();
        return false;
    }
    mLost = false;
    return true;
}

// Keeps the context and its textures and recreates only the back buffer. After SimulateDeviceLoss
// sets one poll, the first TestCooperativeLevel returns DST_LOST and drops the count to 0; Reset
// is then allowed.
bool TGlDevice::Reset(const d3d::TPresentParams& params) {
    if (!mContext || (mLost && mLostPollsLeft > 0)) {
        mLastError = 5;
        return false;
    }
    SDL_GL_MakeCurrent(mWindow->Handle(), mContext);
    ReleaseBackBuffer();
    if (!CreateBackBuffer(params)) {
        mLastError = 4;
        return false;
    }
    mLost = false;
    return true;
}

// Order matters: the back buffer is deleted while its context is still current, and the token dies
// before the context, so textures destroyed later skip their GL calls.
void TGlDevice::ReleaseDevice() {
    if (!mContext)
        return;
    ReleaseBackBuffer();
    mToken->alive = false;
    if (mWindow)
        SDL_GL_MakeCurrent(mWindow->Handle(), nullptr);
    SDL_GL_DeleteContext(mContext);
    mContext = nullptr;
    mTargetFbo = 0;
}

// Reports DST_LOST while polls remain and DST_NOT_RESET after that, until Reset or CreateDevice
// clears mLost.
d3d::TDeviceStatus TGlDevice::TestCooperativeLevel() {
    if (!mLost)
        return d3d::DST_OK;
    if (mLostPollsLeft > 0) {
        --mLostPollsLeft;
        return d3d::DST_LOST;
    }
    return d3d::DST_NOT_RESET;
}

void TGlDevice::SimulateDeviceLoss() {
    mLost = true;
    mLostPollsLeft = 1; // one more look finds it lost; the next may reset it
}

d3d::TDeviceStatus TGlDevice::Present() {
    if (mLost || !mContext)
        return d3d::DST_LOST;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(mWindow->Handle(), &width, &height);
    const TFitRect fit = FitInside(mBackBufferWidth, mBackBufferHeight, width, height);
    // The whole window is cleared to black first, so whatever lies outside the fitted rectangle
    // shows as bars.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackBufferFbo);
    const bool sameSize = fit.width == mBackBufferWidth && fit.height == mBackBufferHeight;
    // The back buffer keeps its rows top-down, the window counts them bottom-up: the blit turns it over.
    glBlitFramebuffer(0, 0, mBackBufferWidth, mBackBufferHeight, fit.x, height - fit.y, fit.x + fit.width,
                      height - fit.y - fit.height, GL_COLOR_BUFFER_BIT,
                      sameSize || mSharpScaling ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(mWindow->Handle());
    // Drawing into the window changed the framebuffer binding, the viewport and the scissor, so
    // the current target and its rectangle are restored for the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, mTargetFbo);
    ApplyViewport();
    // glGetError returns any error recorded since the last check, not only those raised while
    // presenting.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        LOG_WARNING("OpenGL error %#x while presenting", error);
        return d3d::DST_FAILED;
    }
    return d3d::DST_OK;
}

void TGlDevice::BeginScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, mTargetFbo);
}

// 0x80FF0000 clears to red 1, green 0, blue 0 and alpha about 0.5. With the scissor on after
// SetViewport, only the viewport area is cleared.
void TGlDevice::Clear(uint32_t argb) {
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void TGlDevice::SetWireframe(bool on) {
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

// Null selects the back buffer; any other target must be a render-target texture made by this
// device.
void TGlDevice::SetRenderTarget(d3d::IDeviceTexture* target) {
    if (target) {
        auto* texture = static_cast<TGlTexture*>(target);
        mTargetFbo = texture->Framebuffer();
    } else {
        mTargetFbo = mBackBufferFbo;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mTargetFbo);
    // A new target is drawn whole, as a freshly set render target is.
    mViewport[0] = 0;
    mViewport[1] = 0;
    mViewport[2] = target ? target->Width() : mBackBufferWidth;
    mViewport[3] = target ? target->Height() : mBackBufferHeight;
    mScissor = false;
    ApplyViewport();
}

void TGlDevice::SetViewport(int x, int y, int width, int height) {
    // Framebuffers store rows top-down, so viewport rows are framebuffer rows. Clears keep inside it too.
    mViewport[0] = x;
    mViewport[1] = y;
    mViewport[2] = width;
    mViewport[3] = height;
    mScissor = true;
    ApplyViewport();
}

// The scissor reuses the viewport rectangle because glViewport does not limit glClear.
void TGlDevice::ApplyViewport() {
    glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
    if (mScissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Only USAGE_RENDER_TARGET gets storage and a framebuffer at creation; every other usage gets
// storage at its first upload.
std::unique_ptr<d3d::IDeviceTexture> TGlDevice::CreateTexture(int width, int height, d3d::TFormat format,
                                                              d3d::TUsage usage) {
    if (!mContext)
        ThrowError("can't create a texture without a device");
    return std::make_unique<TGlTexture>(mToken, width, height, format, usage == d3d::USAGE_RENDER_TARGET);
}

// Without a context or back buffer, returns a zero-filled image of the recorded size. Otherwise it
// reads RGBA bytes, rows in framebuffer order, and restores mTargetFbo as the read framebuffer.
void TGlDevice::ReadBackBuffer(d3d::TRgbaImage& image) {
    image.width = mBackBufferWidth;
    image.height = mBackBufferHeight;
    const size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
    if (!mContext || !mBackBufferFbo) {
        image.pixels.assign(bytes, 0);
        return;
    }
    image.pixels.resize(bytes); // every byte is read back: no clearing first
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackBufferFbo);
    // An alignment of 1 keeps rows packed at width times 4 bytes, matching the buffer's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mTargetFbo);
}

} // namespace platform
} // namespace tessel
