/*
 * Draws the batcher's geometry with OpenGL 3.3 core by turning each fixed-function render state
 * into a specialised shader program, which is built on first use and kept in a map by key.
 * TGlObjects owns the GL objects and remembers what this device last set on the shared context. It
 * is dropped when the device is lost and rebuilt on restore, and without a GL device every entry
 * point does nothing. Within a flush, BeginFlush forgets the remembered state, ApplyState chooses
 * program, blending, culling, textures and samplers, WriteVertices and WriteIndices fill the
 * streaming buffers, and DrawIndexed binds the layout of the recorded vertex format and draws.
 * Uniform values are remembered per program so unchanged ones are not sent again.
 */
#include "tessel/platform/gl_batch_device.h"

#include <cstring>
#include <map>
#include <string>

#include "tessel/common/error.h"
#include "tessel/common/log.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/d3d/res_manager.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/platform/gl_device.h"

namespace tessel {
namespace platform {

namespace {

// The shaders are specialised per state: the macros of the state's key turn the fixed-function
// choices into constants, so a software rasteriser runs only the operations a batch uses.
const char* const kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aTex0;
layout(location = 4) in vec2 aTex1;
uniform vec2 uViewportSize;
uniform mat4 uProjection;
uniform mat4 uTexMatrix[3];
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex[3];
vec2 StageCoordinates(int i, bool transformed) {
    vec2 uv = (i == 1 && TEX_SETS > 1) ? aTex1 : aTex0;
    if (TEX_SETS == 0)
        uv = vec2(0.0);
    if (transformed) {
        vec4 t = uTexMatrix[i] * vec4(uv, 0.0, 1.0);
        uv = t.w != 0.0 ? t.xy / t.w : t.xy;
    }
    return uv;
}
void main() {
#if PRETRANSFORMED
    gl_Position = vec4(aPosition.x / uViewportSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewportSize.y * 2.0,
                       aPosition.z, 1.0);
#else
    gl_Position = uProjection * vec4(aPosition.xyz, 1.0);
#endif
    // The device's pixel centres lie on whole coordinates (the batcher shifts every quad half a pixel
    // up and left for that); GL's lie half a pixel further on. Without this every texel would be
    // sampled on its edge: pictures blur and the edges of atlas regions pull in their neighbours.
    gl_Position.xy += vec2(1.0 / uViewportSize.x, -1.0 / uViewportSize.y) * gl_Position.w;
    // Framebuffers keep their rows top-down, like the pictures sampled from them.
    gl_Position.y = -gl_Position.y;
    // Colours arrive as the bytes of ARGB words: blue, green, red, alpha.
#if HAS_DIFFUSE
    vDiffuse = aDiffuse.bgra;
#else
    vDiffuse = vec4(1.0);
#endif
#if HAS_SPECULAR
    vSpecular = aSpecular.bgra;
#else
    vSpecular = vec4(0.0);
#endif
    vTex[0] = StageCoordinates(0, TEX_TRANSFORM0 != 0);
    vTex[1] = StageCoordinates(1, TEX_TRANSFORM1 != 0);
    vTex[2] = StageCoordinates(2, TEX_TRANSFORM2 != 0);
}
)";

// Runs up to three stages in a chain, starting from the diffuse colour; a stage whose colour
// operation is 1 ends the chain, and the later stages are compiled out. In Arg the low four bits
// choose the source, bit 16 complements it and bit 32 spreads its alpha. An alpha operation of 1
// keeps the current alpha, and unknown operations pass the current colour through. Passes rounds
// the alpha to 0..255 before comparing it with uAlphaRef.
const char* const kFragmentShader = R"(
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTex[3];
out vec4 fragColour;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform vec4 uFactor;
uniform float uAlphaRef;

vec4 Arg(int a, vec4 current, vec4 tex) {
    int source = a & 15;
    vec4 v = source == 0 ? vDiffuse : source == 1 ? current : source == 2 ? tex : source == 3 ? uFactor
           : source == 4 ? vSpecular : vec4(0.0);
    if ((a & 16) != 0)
        v = vec4(1.0) - v;
    if ((a & 32) != 0)
        v = vec4(v.a);
    return v;
}

vec4 Op(int op, vec4 a1, vec4 a2, vec4 current, vec4 tex) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return a1 * a2 * 2.0;
    if (op == 6) return a1 * a2 * 4.0;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - 0.5;
    if (op == 9) return (a1 + a2 - 0.5) * 2.0;
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    if (op == 12) return mix(a2, a1, vDiffuse.a);
    if (op == 13) return mix(a2, a1, tex.a);
    if (op == 14) return mix(a2, a1, uFactor.a);
    if (op == 15) return a1 + a2 * (1.0 - tex.a);
    return current;
}

vec4 Stage(int cop, int ca1, int ca2, int aop, int aa1, int aa2, vec4 current, vec4 tex) {
    vec3 rgb = Op(cop, Arg(ca1, current, tex), Arg(ca2, current, tex), current, tex).rgb;
    float a = aop == 1 ? current.a : Op(aop, Arg(aa1, current, tex), Arg(aa2, current, tex), current, tex).a;
    return clamp(vec4(rgb, a), 0.0, 1.0);
}

bool Passes(float a) {
    float v = floor(a * 255.0 + 0.5);
    int f = ALPHA_FUNC;
    if (f == 1) return false;
    if (f == 2) return v < uAlphaRef;
    if (f == 3) return v == uAlphaRef;
    if (f == 4) return v <= uAlphaRef;
    if (f == 5) return v > uAlphaRef;
    if (f == 6) return v != uAlphaRef;
    if (f == 7) return v >= uAlphaRef;
    return true;
}

void main() {
    vec4 current = vDiffuse;
#if COP0 != 1
    current = Stage(COP0, CA1_0, CA2_0, AOP0, AA1_0, AA2_0, current, HAS_TEX0 != 0 ? texture(uTexture0, vTex[0]) : vec4(1.0));
#if COP1 != 1
    current = Stage(COP1, CA1_1, CA2_1, AOP1, AA1_1, AA2_1, current, HAS_TEX1 != 0 ? texture(uTexture1, vTex[1]) : vec4(1.0));
#if COP2 != 1
    current = Stage(COP2, CA1_2, CA2_2, AOP2, AA1_2, AA2_2, current, HAS_TEX2 != 0 ? texture(uTexture2, vTex[2]) : vec4(1.0));
#endif
#endif
#endif
#if ALPHA_FUNC != 0
    if (!Passes(current.a))
        discard;
#endif
    fragColour = current;
}
)";

// On failure the shader is deleted before the throw, and the log is read into a zeroed buffer one
// byte short so it stays terminated.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {0};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        glDeleteShader(shader);
        ThrowError("shader compilation failed: %s", info);
    }
    return shader;
}

// Factors not listed here, including unknown values, map to GL_ONE.
GLenum BlendFactor(int f) {
    switch (f) {
    case d3d::BLEND_ZERO:
        return GL_ZERO;
    case d3d::BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case d3d::BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case d3d::BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case d3d::BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

// Address modes not listed here wrap with GL_REPEAT.
GLint Address(int a) {
    switch (a) {
    case d3d::ADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case d3d::ADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case d3d::ADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Types not listed here draw as triangle lists.
GLenum Primitive(int type) {
    switch (type) {
    case d3d::PRIM_POINTLIST:
        return GL_POINTS;
    case d3d::PRIM_LINELIST:
        return GL_LINES;
    case d3d::PRIM_LINESTRIP:
        return GL_LINE_STRIP;
    case d3d::PRIM_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case d3d::PRIM_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Example: a strip of 2 triangles needs 4 indices, a line strip of 3 segments needs 4, and a list
// of 2 triangles needs 6.
int IndexCount(int type, int primitives) {
    switch (type) {
    case d3d::PRIM_POINTLIST:
        return primitives;
    case d3d::PRIM_LINELIST:
        return 2 * primitives;
    case d3d::PRIM_LINESTRIP:
        return primitives + 1;
    case d3d::PRIM_TRIANGLESTRIP:
    case d3d::PRIM_TRIANGLEFAN:
        return primitives + 2;
    default:
        return 3 * primitives;
    }
}

// Writes red, green, blue, alpha: 0x80FF0000 gives 1, 0, 0 and 128/255.
void ArgbToFloats(uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

} // namespace

// One specialised program and the places of its uniforms.
struct TGlProgram {
    GLuint mProgram = 0;
    // A location is -1 when the program has no such active uniform; GL ignores uniform calls at
    // -1.
    GLint mViewportSize = -1, mProjection = -1, mTexMatrix = -1, mFactor = -1, mAlphaRef = -1;
    // The uniform values the program holds (a program keeps them while it lives), so unchanged ones are
    // not sent again.
    bool mHasValues = false;
    float mViewport[2] = {0.0f, 0.0f};
    d3d::TMatrix4 mProjectionValue{};
    uint32_t mFactorValue = 0;
    int mAlphaRefValue = 0;
    d3d::TMatrix4 mTexMatrixValue[3]{};
    // Texture matrices are tracked apart from the other values, since they are only sent for
    // stages that have a transform.
    bool mHasTexMatrix[3] = {false, false, false};
};

namespace {

// The fixed-function choices a program is specialised for: vertex format flags, alpha function,
// per-stage transform and texture presence, and the stages' operation words as they are.
struct TProgramKey {
    // Word 0 holds the packed flags; words 1 to 3 hold the three stages' operation words.
    uint32_t mWords[4];
    // memcmp orders by bytes rather than by number, which still gives std::map the strict ordering
    // it needs.
    bool operator<(const TProgramKey& o) const { return std::memcmp(mWords, o.mWords, sizeof(mWords)) < 0; }
    bool operator==(const TProgramKey& o) const { return std::memcmp(mWords, o.mWords, sizeof(mWords)) == 0; }
    // Bit 0 is pretransformed, 1 diffuse, 2 specular, 3 to 6 the texture sets, 7 to 10 the alpha
    // function, 11 to 13 the per-stage transform and 14 to 16 the per-stage texture.
    bool Pretransformed() const { return mWords[0] & 1; }
    bool Diffuse() const { return (mWords[0] >> 1) & 1; }
    bool Specular() const { return (mWords[0] >> 2) & 1; }
    int TexSets() const { return static_cast<int>((mWords[0] >> 3) & 15); }
    int AlphaFunc() const { return static_cast<int>((mWords[0] >> 7) & 15); }
    bool Transformed(int stage) const { return (mWords[0] >> (11 + stage)) & 1; }
    bool Textured(int stage) const { return (mWords[0] >> (14 + stage)) & 1; }
};

// An alpha test that lets every fragment through costs a comparison and a discard per pixel on a
// software rasteriser; the program leaves it out (0) instead.
int EffectiveAlphaFunc(const d3d::TRenderState& state) {
    if (!state.AlphaTest())
        return 0;
    const int func = state.AlphaFunc();
    // GREATEREQUAL against 0 passes every fragment, since the rounded alpha the shader compares is
    // never below 0.
    if (func == d3d::CMP_ALWAYS || (func == d3d::CMP_GREATEREQUAL && state.AlphaRef() == 0))
        return 0;
    return func;
}

TProgramKey KeyOf(const d3d::TRenderState& state) {
    const uint32_t f = state.mVertexFormat;
    TProgramKey key{};
    uint32_t w = (f & d3d::FVF_XYZRHW) ? 1u : 0u;
    w |= (f & d3d::FVF_DIFFUSE) ? 2u : 0u;
    w |= (f & d3d::FVF_SPECULAR) ? 4u : 0u;
    // The texture-set count lands in bits 3 to 6.
    w |= ((f & d3d::FVF_TEXCOUNT_MASK) >> d3d::FVF_TEXCOUNT_SHIFT) << 3;
    w |= static_cast<uint32_t>(EffectiveAlphaFunc(state)) << 7;
    for (int i = 0; i < 3; ++i) {
        const d3d::TStageState& st = state.mStages[i];
        // Only whether a stage has a transform or a texture enters the key. The matrix goes to a
        // uniform and the texture to a unit, so changing either needs no new program.
        w |= (st.mTransform ? 1u : 0u) << (11 + i);
        w |= (st.mTexture ? 1u : 0u) << (14 + i);
        // The operation words go in whole, so any change in them selects a different program.
        key.mWords[1 + i] = st.mOps;
    }
    key.mWords[0] = w;
    return key;
}

// Comparing bits can call equal values different (0 and -0), which only costs a resend.
bool SameBits(const d3d::TMatrix4& a, const d3d::TMatrix4& b) {
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

// The macros that specialise the shaders for a key: its fixed-function choices as constants.
std::string ProgramDefines(const TProgramKey& key) {
    std::string text;
    // Each call appends one line such as "#define TEX_SETS 2".
    const auto define = [&text](const std::string& name, int value) {
        text += "#define " + name + ' ' + std::to_string(value) + '\n';
    };
    define("PRETRANSFORMED", key.Pretransformed() ? 1 : 0);
    define("HAS_DIFFUSE", key.Diffuse() ? 1 : 0);
    define("HAS_SPECULAR", key.Specular() ? 1 : 0);
    define("TEX_SETS", key.TexSets());
    define("ALPHA_FUNC", key.AlphaFunc());
    for (int i = 0; i < 3; ++i) {
        // The stage word is placed in a scratch stage state so that its own accessors split it
        // into operations and arguments.
        d3d::TStageState st{};
        st.mOps = key.mWords[1 + i];
        const std::string n = std::to_string(i);
        define("TEX_TRANSFORM" + n, key.Transformed(i) ? 1 : 0);
        define("HAS_TEX" + n, key.Textured(i) ? 1 : 0);
        define("COP" + n, st.ColourOp());
        define("CA1_" + n, st.ColourArg1());
        define("CA2_" + n, st.ColourArg2());
        define("AOP" + n, st.AlphaOp());
        define("AA1_" + n, st.AlphaArg1());
        define("AA2_" + n, st.AlphaArg2());
    }
    return text;
}

TGlProgram BuildProgram(const TProgramKey& key) {
    // The defines follow the #version line, which GLSL requires first, and come before both shader
    // bodies.
    const std::string header = "#version 330 core\n" + ProgramDefines(key);
    const std::string vsText = header + kVertexShader;
    const std::string fsText = header + kFragmentShader;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vsText.c_str());
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fsText.c_str());
    TGlProgram p;
    p.mProgram = glCreateProgram();
    glAttachShader(p.mProgram, vs);
    glAttachShader(p.mProgram, fs);
    glLinkProgram(p.mProgram);
    // Deleting the shaders after linking is allowed; they live on while attached to the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p.mProgram, GL_LINK_STATUS, &linked);
    if (!linked)
        ThrowError("shader link failed");
    // The locations are read once here and used whenever uniforms are set later.
    p.mViewportSize = glGetUniformLocation(p.mProgram, "uViewportSize");
    p.mProjection = glGetUniformLocation(p.mProgram, "uProjection");
    p.mTexMatrix = glGetUniformLocation(p.mProgram, "uTexMatrix");
    p.mFactor = glGetUniformLocation(p.mProgram, "uFactor");
    p.mAlphaRef = glGetUniformLocation(p.mProgram, "uAlphaRef");
    // Ties the three samplers to units 0 to 2 once, and the program keeps that. This binds the new
    // program without updating mCurrent; UseProgram then sees mCurrent differ and binds the
    // program again.
    glUseProgram(p.mProgram);
    glUniform1i(glGetUniformLocation(p.mProgram, "uTexture0"), 0);
    glUniform1i(glGetUniformLocation(p.mProgram, "uTexture1"), 1);
    glUniform1i(glGetUniformLocation(p.mProgram, "uTexture2"), 2);
    return p;
}

} // namespace

struct TGlBatchDevice::TGlObjects {
    // Tells the destructor whether the context these names belong to still exists.
    std::shared_ptr<TGlContextToken> mToken;
    // std::map keeps element addresses stable across inserts, so mCurrent stays valid as programs
    // are added.
    std::map<TProgramKey, TGlProgram> mPrograms;
    // Null means the bound program is unknown, which forces glUseProgram on the next selection.
    TGlProgram* mCurrent = nullptr;
    GLuint mVao = 0;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
    GLuint mSamplers[3] = {0, 0, 0};
    // Viewport width and height in pixels as read from GL_VIEWPORT; they start at 1 so the shader
    // never divides by zero before a viewport is set.
    float mViewportSize[2] = {1.0f, 1.0f};
    // The sampler objects are ours alone, so their parameters stay as last set (address bits, filters).
    uint32_t mSamplerBits[3] = {~0u, ~0u, ~0u};
    uint32_t mBorder[3] = {0, 0, 0};
    // mBorderSet makes the first use send the border colour whatever its value.
    bool mBorderSet[3] = {false, false, false};

    // What this device last set of the shared context during the current flush; reset when a flush
    // starts, since clears, uploads and target changes in between use the same context.
    bool mKnown = false;
    // Compared whole in ApplyState to skip a state that matches the last one.
    d3d::TRenderState mLastState;
    bool mBlend = false;
    GLenum mSrc = GL_ONE, mDest = GL_ZERO;
    int mCull = 0;
    GLuint mTextures[3] = {0, 0, 0};
    // BeginFlush resets these to 0, and DrawIndexed never binds a layout of size 0, so the first
    // draw after it always sets the attributes.
    uint32_t mLayoutFormat = 0;
    int mLayoutSize = 0;
    bool mViewportKnown = false;
    // The target that the remembered viewport size belongs to.
    const d3d::TTexture* mViewportTarget = nullptr;
    d3d::TViewportRect mViewportRect;

    ~TGlObjects() {
        if (!mToken || !mToken->alive)
            return; // the context that owned them is gone, and them with it
        // Deletes programs, vertex array, buffers and samplers; texture names are not created here
        // and are left alone.
        for (auto& p : mPrograms)
            glDeleteProgram(p.second.mProgram);
        glDeleteVertexArrays(1, &mVao);
        glDeleteBuffers(1, &mVertexBuffer);
        glDeleteBuffers(1, &mIndexBuffer);
        glDeleteSamplers(3, mSamplers);
    }
};

TGlBatchDevice::TGlBatchDevice(d3d::TD3DResourceManager& manager)
    : TDeviceResource(manager), mManager(manager) {
    // If the device is lost at construction, the objects are created later by OnDeviceRestore.
    if (!manager.IsLost())
        OnDeviceRestore();
}

TGlBatchDevice::~TGlBatchDevice() = default;

void TGlBatchDevice::OnDeviceLost() {
    // Resetting runs the TGlObjects destructor, which makes no GL calls if the context is already
    // gone.
    mGl.reset();
}

void TGlBatchDevice::OnDeviceRestore() {
    CreateObjects();
    mRecreated = true;
}

void TGlBatchDevice::CreateObjects() {
    // On another kind of device nothing is created; mGl stays null and every entry point returns
    // early.
    auto* device = dynamic_cast<TGlDevice*>(mManager.GetDevice());
    if (!device)
        return;
    auto gl = std::make_unique<TGlObjects>();
    gl->mToken = device->ContextToken();
    glGenVertexArrays(1, &gl->mVao);
    glBindVertexArray(gl->mVao);
    glGenBuffers(1, &gl->mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl->mVertexBuffer);
    // Storage is reserved at the keeper's full capacity with no data; the write calls fill parts
    // of it.
    glBufferData(GL_ARRAY_BUFFER, d3d::TGeometryKeeper::kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    glGenBuffers(1, &gl->mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, d3d::TGeometryKeeper::kIndexBufferBytes, nullptr, GL_STREAM_DRAW);
    glGenSamplers(3, gl->mSamplers);
    mGl = std::move(gl);
    // Clears the recorded format until ApplyState sets one.
    mVertexFormat = 0;
}

void TGlBatchDevice::BeginFlush() {
    if (!mGl)
        return;
    // Forgets what was remembered, since clears, uploads and target changes between flushes use
    // the same context, and then puts back this device's vertex array and buffers.
    mGl->mKnown = false;
    mGl->mViewportKnown = false;
    mGl->mCurrent = nullptr;
    mGl->mLayoutFormat = 0;
    mGl->mLayoutSize = 0;
    glBindVertexArray(mGl->mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mGl->mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGl->mIndexBuffer);
}

void TGlBatchDevice::SetRenderTarget(d3d::TTexture* target) {
    mManager.SetRenderTarget(target ? target->DeviceTexture() : nullptr);
    // A new target may have a different size, so the viewport must be read again.
    if (mGl && (!mGl->mViewportKnown || mGl->mViewportTarget != target)) {
        mGl->mViewportKnown = false;
        mGl->mViewportTarget = target;
    }
}

void TGlBatchDevice::SetViewport(const d3d::TViewportRect& rect) {
    mManager.SetViewport(rect);
    if (!mGl)
        return;
    const d3d::TViewportRect& last = mGl->mViewportRect;
    // Example: the same rect on the same target skips the query, and a whole-target rect matches
    // any earlier whole-target rect.
    const bool same = mGl->mViewportKnown && last.wholeTarget == rect.wholeTarget &&
                      (rect.wholeTarget || (last.x == rect.x && last.y == rect.y &&
                                            last.width == rect.width && last.height == rect.height));
    if (!same) {
        GLint vp[4] = {0, 0, 1, 1};
        // The size is read back from GL after the manager's call, not taken from the rect, which
        // may just say whole-target.
        glGetIntegerv(GL_VIEWPORT, vp);
        mGl->mViewportSize[0] = static_cast<float>(vp[2]);
        mGl->mViewportSize[1] = static_cast<float>(vp[3]);
        mGl->mViewportRect = rect;
        mGl->mViewportKnown = true;
    }
    // The bound program gets the new size now, because ApplyState returns early for an unchanged
    // state and would not reach UseProgram.
    TGlProgram* program = mGl->mCurrent;
    if (program &&
        (program->mViewport[0] != mGl->mViewportSize[0] || program->mViewport[1] != mGl->mViewportSize[1])) {
        glUniform2fv(program->mViewportSize, 1, mGl->mViewportSize);
        program->mViewport[0] = mGl->mViewportSize[0];
        program->mViewport[1] = mGl->mViewportSize[1];
    }
}

void TGlBatchDevice::BindVertexLayout(int vertexSize) {
    const uint32_t f = mVertexFormat;
    // Skipped when the format and size match what is already bound in this flush.
    if (mGl->mLayoutFormat == f && mGl->mLayoutSize == vertexSize)
        return;
    mGl->mLayoutFormat = f;
    mGl->mLayoutSize = vertexSize;
    // The attribute pointers are recorded into this vertex array while the vertex buffer is bound.
    glBindVertexArray(mGl->mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mGl->mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGl->mIndexBuffer);
    // Attributes start at the buffer's beginning; each draw names its first vertex.
    const auto stride = static_cast<GLsizei>(vertexSize);
    uintptr_t offset = 0;
    const auto ptr = [&offset]() { return reinterpret_cast<const void*>(offset); };
    // Layout order: position (3 floats, 4 when pretransformed), then diffuse and specular as 4
    // normalised bytes each, then up to two sets of 2 floats. Example: pretransformed with diffuse
    // and one set gives offsets 0, 16 and 20 in a 28-byte vertex.
    const int positionFloats = (f & d3d::FVF_XYZRHW) ? 4 : 3;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionFloats, GL_FLOAT, GL_FALSE, stride, ptr());
    offset += static_cast<uintptr_t>(positionFloats) * 4;
    for (GLuint attrib : {1u, 2u}) {
        const bool present = attrib == 1 ? (f & d3d::FVF_DIFFUSE) : (f & d3d::FVF_SPECULAR);
        if (present) {
            glEnableVertexAttribArray(attrib);
            glVertexAttribPointer(attrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, ptr());
            offset += 4;
        } else {
            glDisableVertexAttribArray(attrib);
        }
    }
    const int sets = static_cast<int>((f & d3d::FVF_TEXCOUNT_MASK) >> d3d::FVF_TEXCOUNT_SHIFT);
    // Only two coordinate sets are bound; in the shader, stage 2 reads the first set.
    for (GLuint i = 0; i < 2; ++i) {
        if (static_cast<int>(i) < sets) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 2, GL_FLOAT, GL_FALSE, stride, ptr());
            offset += 8;
        } else {
            glDisableVertexAttribArray(3 + i);
        }
    }
}

void TGlBatchDevice::UseProgram(const d3d::TRenderState& state) {
    // Builds and caches the program the first time a key appears; a compile or link failure throws
    // from here.
    const TProgramKey key = KeyOf(state);
    auto found = mGl->mPrograms.find(key);
    if (found == mGl->mPrograms.end())
        found = mGl->mPrograms.emplace(key, BuildProgram(key)).first;
    TGlProgram& program = found->second;
    // Skips glUseProgram when this program is already bound.
    if (mGl->mCurrent != &program) {
        glUseProgram(program.mProgram);
        mGl->mCurrent = &program;
    }
    // A program used for the first time gets every uniform sent once.
    const bool fresh = !program.mHasValues;
    program.mHasValues = true;
    if (fresh || program.mViewport[0] != mGl->mViewportSize[0] ||
        program.mViewport[1] != mGl->mViewportSize[1]) {
        glUniform2fv(program.mViewportSize, 1, mGl->mViewportSize);
        program.mViewport[0] = mGl->mViewportSize[0];
        program.mViewport[1] = mGl->mViewportSize[1];
    }
    // Matrices are compared bit for bit, as the batcher compares states.
    if (fresh || !SameBits(program.mProjectionValue, state.mProjection)) {
        glUniformMatrix4fv(program.mProjection, 1, GL_FALSE, state.mProjection.m);
        program.mProjectionValue = state.mProjection;
    }
    if (fresh || program.mFactorValue != state.mTextureFactor) {
        float factor[4];
        ArgbToFloats(state.mTextureFactor, factor);
        glUniform4fv(program.mFactor, 1, factor);
        program.mFactorValue = state.mTextureFactor;
    }
    if (fresh || program.mAlphaRefValue != state.AlphaRef()) {
        // Sent as a float so the shader can compare it with the alpha rounded to 0..255.
        glUniform1f(program.mAlphaRef, static_cast<float>(state.AlphaRef()));
        program.mAlphaRefValue = state.AlphaRef();
    }
    for (int i = 0; i < 3; ++i) {
        const d3d::TMatrix4* m = state.mStages[i].mTransform;
        // Stages without a transform leave the uniform as it was, since the shader reads it only
        // for transformed stages, and those have a different key.
        if (m && (!program.mHasTexMatrix[i] || !SameBits(program.mTexMatrixValue[i], *m))) {
            glUniformMatrix4fv(program.mTexMatrix + i, 1, GL_FALSE, m->m);
            program.mTexMatrixValue[i] = *m;
            program.mHasTexMatrix[i] = true;
        }
    }
}

void TGlBatchDevice::ApplyState(const d3d::TRenderState& state) {
    if (!mGl)
        return;
    TGlObjects& gl = *mGl;
    // Neighbouring groups often differ only in what is not state (a target, the group limit).
    if (gl.mKnown && gl.mLastState == state)
        return;
    // A texture loaded here binds itself on the active unit: what is known of the units goes.
    bool loaded = false;
    for (const d3d::TStageState& s : state.mStages)
        if (s.mTexture && !s.mTexture->IsLoaded()) {
            s.mTexture->Load();
            loaded = true;
        }
    // Unknown units are marked with ~0u, which matches no texture name, and the program is
    // forgotten so that UseProgram binds it again.
    if (loaded || !gl.mKnown) {
        for (GLuint& t : gl.mTextures)
            t = ~0u;
        gl.mCurrent = nullptr;
    }
    UseProgram(state);
    // Recorded for BindVertexLayout, which runs at draw time.
    mVertexFormat = state.mVertexFormat;
    const bool blend = state.AlphaBlend();
    const GLenum src = BlendFactor(state.SrcBlend()), dest = BlendFactor(state.DestBlend());
    if (!gl.mKnown || blend != gl.mBlend) {
        if (blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        gl.mBlend = blend;
    }
    // Factors are set only while blending is on; while it is off, the remembered ones stay and are
    // compared again when blending returns.
    if (blend && (!gl.mKnown || src != gl.mSrc || dest != gl.mDest)) {
        glBlendFunc(src, dest);
        gl.mSrc = src;
        gl.mDest = dest;
    }
    // With rows stored top-down the window winding is the screen's own.
    if (!gl.mKnown || state.Cull() != gl.mCull) {
        // CULL_CCW removes back faces with counter-clockwise fronts; any other culling mode
        // removes the front faces.
        if (state.Cull() == d3d::CULL_NONE) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(state.Cull() == d3d::CULL_CCW ? GL_BACK : GL_FRONT);
        }
        gl.mCull = state.Cull();
    }
    // Depth testing is turned off once per flush, and nothing here turns it on.
    if (!gl.mKnown)
        glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < 3; ++i) {
        const d3d::TStageState& s = state.mStages[i];
        const d3d::IDeviceTexture* dt = s.mTexture ? s.mTexture->DeviceTexture() : nullptr;
        // A stage without a texture or device texture binds 0, which clears the unit.
        const GLuint name = dt ? GlTextureName(*dt) : 0;
        if (gl.mTextures[i] != name) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            glBindTexture(GL_TEXTURE_2D, name);
            gl.mTextures[i] = name;
        }
        const GLuint sampler = gl.mSamplers[i];
        const uint32_t bits = s.mSampler & 0x3FF; // address u and v, mag and min filter
        // Only address and filter bits reach the sampler, so changes in the other bits of mSampler
        // do not reset it.
        if (gl.mSamplerBits[i] != bits) {
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(s.AddressU()));
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(s.AddressV()));
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                                s.MagFilter() == d3d::FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                                s.MinFilter() == d3d::FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
            gl.mSamplerBits[i] = bits;
        }
        // GL uses the border colour with GL_CLAMP_TO_BORDER; it is kept current whatever the
        // address mode.
        if (!gl.mBorderSet[i] || gl.mBorder[i] != s.mBorderColour) {
            float border[4];
            ArgbToFloats(s.mBorderColour, border);
            glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
            gl.mBorder[i] = s.mBorderColour;
            gl.mBorderSet[i] = true;
        }
        // Samplers are bound to their units once per flush; after that, their parameters change
        // without rebinding.
        if (!gl.mKnown)
            glBindSampler(static_cast<GLuint>(i), sampler);
    }
    // Leaves unit 0 active for whatever binds textures next.
    glActiveTexture(GL_TEXTURE0);
    // The state is remembered whole, so the next identical state returns at the top.
    gl.mLastState = state;
    gl.mKnown = true;
}

void TGlBatchDevice::WriteVertices(int offset, const void* data, int bytes, bool discard) {
    if (!mGl)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, mGl->mVertexBuffer);
    // Discarding replaces the storage with fresh storage of full capacity, so GL need not wait for
    // draws still reading the old contents.
    if (discard)
        glBufferData(GL_ARRAY_BUFFER, d3d::TGeometryKeeper::kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
}

void TGlBatchDevice::WriteIndices(int offset, const void* data, int bytes, bool discard) {
    if (!mGl)
        return;
    // The element buffer binding belongs to the vertex array, so that array is bound first.
    glBindVertexArray(mGl->mVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGl->mIndexBuffer);
    if (discard)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, d3d::TGeometryKeeper::kIndexBufferBytes, nullptr,
                     GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, offset, bytes, data);
}

void TGlBatchDevice::DrawIndexed(int primitiveType, int baseVertex, int vertexSize, int /*vertexCount*/,
                                 int startIndex, int primitiveCount) {
    // A vertex size of 0 or less draws nothing.
    if (!mGl || vertexSize <= 0)
        return;
    BindVertexLayout(vertexSize);
    // Indices are 16 bits wide, so each step of startIndex is 2 bytes, and baseVertex is added to
    // every index. Example: startIndex 6 with 2 triangles reads 6 indices starting at byte 12.
    glDrawElementsBaseVertex(
        Primitive(primitiveType), IndexCount(primitiveType, primitiveCount), GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2), baseVertex);
}

} // namespace platform
} // namespace tessel
