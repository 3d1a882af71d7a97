#include "tessel/platform/gl_batch_device.h"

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

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aTex0;
layout(location = 4) in vec2 aTex1;
uniform bool uPretransformed;
uniform vec2 uViewportSize;
uniform mat4 uProjection;
uniform bool uHasDiffuse;
uniform bool uHasSpecular;
uniform int uTexSets;
uniform bool uTexTransform[3];
uniform mat4 uTexMatrix[3];
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex[3];
void main() {
    if (uPretransformed)
        gl_Position = vec4(aPosition.x / uViewportSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewportSize.y * 2.0,
                           aPosition.z, 1.0);
    else
        gl_Position = uProjection * vec4(aPosition.xyz, 1.0);
    // Framebuffers keep their rows top-down, like the pictures sampled from them.
    gl_Position.y = -gl_Position.y;
    // Colours arrive as the bytes of ARGB words: blue, green, red, alpha.
    vDiffuse = uHasDiffuse ? aDiffuse.bgra : vec4(1.0);
    vSpecular = uHasSpecular ? aSpecular.bgra : vec4(0.0);
    for (int i = 0; i < 3; ++i) {
        vec2 uv = (i == 1 && uTexSets > 1) ? aTex1 : aTex0;
        if (uTexSets == 0)
            uv = vec2(0.0);
        if (uTexTransform[i]) {
            vec4 t = uTexMatrix[i] * vec4(uv, 0.0, 1.0);
            uv = t.w != 0.0 ? t.xy / t.w : t.xy;
        }
        vTex[i] = uv;
    }
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTex[3];
out vec4 fragColour;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform bool uHasTexture[3];
uniform int uColourOp[3];
uniform int uColourArg1[3];
uniform int uColourArg2[3];
uniform int uAlphaOp[3];
uniform int uAlphaArg1[3];
uniform int uAlphaArg2[3];
uniform vec4 uFactor;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;

vec4 Sample(int i) {
    if (!uHasTexture[i])
        return vec4(1.0);
    if (i == 0)
        return texture(uTexture0, vTex[0]);
    if (i == 1)
        return texture(uTexture1, vTex[1]);
    return texture(uTexture2, vTex[2]);
}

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

bool Passes(float a) {
    float v = floor(a * 255.0 + 0.5);
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return v < uAlphaRef;
    if (uAlphaFunc == 3) return v == uAlphaRef;
    if (uAlphaFunc == 4) return v <= uAlphaRef;
    if (uAlphaFunc == 5) return v > uAlphaRef;
    if (uAlphaFunc == 6) return v != uAlphaRef;
    if (uAlphaFunc == 7) return v >= uAlphaRef;
    return true;
}

void main() {
    vec4 current = vDiffuse;
    for (int i = 0; i < 3; ++i) {
        if (uColourOp[i] == 1)
            break;
        vec4 tex = Sample(i);
        vec3 rgb = Op(uColourOp[i], Arg(uColourArg1[i], current, tex), Arg(uColourArg2[i], current, tex), current,
                      tex).rgb;
        float a = uAlphaOp[i] == 1 ? current.a
                                   : Op(uAlphaOp[i], Arg(uAlphaArg1[i], current, tex), Arg(uAlphaArg2[i], current, tex),
                                        current, tex).a;
        current = clamp(vec4(rgb, a), 0.0, 1.0);
    }
    if (uAlphaTest && !Passes(current.a))
        discard;
    fragColour = current;
}
)";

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

void ArgbToFloats(uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

} // namespace

struct TGlBatchDevice::TGlObjects {
    std::shared_ptr<TGlContextToken> mToken;
    GLuint mProgram = 0;
    GLuint mVao = 0;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
    GLuint mSamplers[3] = {0, 0, 0};
    struct {
        GLint pretransformed, viewportSize, projection, hasDiffuse, hasSpecular, texSets, texTransform[3],
            texMatrix[3], hasTexture[3], colourOp[3], colourArg1[3], colourArg2[3], alphaOp[3],
            alphaArg1[3], alphaArg2[3], factor, alphaTest, alphaFunc, alphaRef;
    } u{};

    ~TGlObjects() {
        if (!mToken || !mToken->alive)
            return; // the context that owned them is gone, and them with it
        glDeleteProgram(mProgram);
        glDeleteVertexArrays(1, &mVao);
        glDeleteBuffers(1, &mVertexBuffer);
        glDeleteBuffers(1, &mIndexBuffer);
        glDeleteSamplers(3, mSamplers);
    }
};

TGlBatchDevice::TGlBatchDevice(d3d::TD3DResourceManager& manager) : TDeviceResource(manager), mManager(manager) {
    if (!manager.IsLost())
        OnDeviceRestore();
}

TGlBatchDevice::~TGlBatchDevice() = default;

void TGlBatchDevice::OnDeviceLost() { mGl.reset(); }

void TGlBatchDevice::OnDeviceRestore() {
    CreateObjects();
    mRecreated = true;
}

void TGlBatchDevice::CreateObjects() {
    auto* device = dynamic_cast<TGlDevice*>(mManager.GetDevice());
    if (!device)
        return;
    auto gl = std::make_unique<TGlObjects>();
    gl->mToken = device->ContextToken();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    gl->mProgram = glCreateProgram();
    glAttachShader(gl->mProgram, vs);
    glAttachShader(gl->mProgram, fs);
    glLinkProgram(gl->mProgram);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(gl->mProgram, GL_LINK_STATUS, &linked);
    if (!linked)
        ThrowError("shader link failed");
    const GLuint p = gl->mProgram;
    auto& u = gl->u;
    const auto at = [p](const std::string& name) { return glGetUniformLocation(p, name.c_str()); };
    u.pretransformed = at("uPretransformed");
    u.viewportSize = at("uViewportSize");
    u.projection = at("uProjection");
    u.hasDiffuse = at("uHasDiffuse");
    u.hasSpecular = at("uHasSpecular");
    u.texSets = at("uTexSets");
    u.factor = at("uFactor");
    u.alphaTest = at("uAlphaTest");
    u.alphaFunc = at("uAlphaFunc");
    u.alphaRef = at("uAlphaRef");
    for (int i = 0; i < 3; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        u.texTransform[i] = at("uTexTransform" + n);
        u.texMatrix[i] = at("uTexMatrix" + n);
        u.hasTexture[i] = at("uHasTexture" + n);
        u.colourOp[i] = at("uColourOp" + n);
        u.colourArg1[i] = at("uColourArg1" + n);
        u.colourArg2[i] = at("uColourArg2" + n);
        u.alphaOp[i] = at("uAlphaOp" + n);
        u.alphaArg1[i] = at("uAlphaArg1" + n);
        u.alphaArg2[i] = at("uAlphaArg2" + n);
    }
    glUseProgram(p);
    glUniform1i(at("uTexture0"), 0);
    glUniform1i(at("uTexture1"), 1);
    glUniform1i(at("uTexture2"), 2);
    glGenVertexArrays(1, &gl->mVao);
    glBindVertexArray(gl->mVao);
    glGenBuffers(1, &gl->mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl->mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, d3d::TGeometryKeeper::kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    glGenBuffers(1, &gl->mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, d3d::TGeometryKeeper::kIndexBufferBytes, nullptr, GL_STREAM_DRAW);
    glGenSamplers(3, gl->mSamplers);
    mGl = std::move(gl);
    mVertexFormat = 0;
}

void TGlBatchDevice::SetRenderTarget(d3d::TTexture* target) {
    mManager.SetRenderTarget(target ? target->DeviceTexture() : nullptr);
}

void TGlBatchDevice::SetViewport(const d3d::TViewportRect& rect) {
    mManager.SetViewport(rect);
    if (!mGl)
        return;
    GLint vp[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, vp);
    glUseProgram(mGl->mProgram);
    glUniform2f(mGl->u.viewportSize, static_cast<float>(vp[2]), static_cast<float>(vp[3]));
}

void TGlBatchDevice::BindVertexLayout(int vertexSize, int baseVertex) {
    const uint32_t f = mVertexFormat;
    glBindVertexArray(mGl->mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mGl->mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGl->mIndexBuffer);
    const auto stride = static_cast<GLsizei>(vertexSize);
    uintptr_t offset = static_cast<uintptr_t>(baseVertex) * static_cast<uintptr_t>(vertexSize);
    const auto ptr = [&offset]() { return reinterpret_cast<const void*>(offset); };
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

void TGlBatchDevice::ApplyState(const d3d::TRenderState& state) {
    if (!mGl)
        return;
    auto& u = mGl->u;
    glUseProgram(mGl->mProgram);
    mVertexFormat = state.mVertexFormat;
    glUniform1i(u.pretransformed, (state.mVertexFormat & d3d::FVF_XYZRHW) ? 1 : 0);
    glUniform1i(u.hasDiffuse, (state.mVertexFormat & d3d::FVF_DIFFUSE) ? 1 : 0);
    glUniform1i(u.hasSpecular, (state.mVertexFormat & d3d::FVF_SPECULAR) ? 1 : 0);
    glUniform1i(u.texSets, static_cast<int>((state.mVertexFormat & d3d::FVF_TEXCOUNT_MASK) >> d3d::FVF_TEXCOUNT_SHIFT));
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, state.mProjection.m);
    float factor[4];
    ArgbToFloats(state.mTextureFactor, factor);
    glUniform4fv(u.factor, 1, factor);
    glUniform1i(u.alphaTest, state.AlphaTest() ? 1 : 0);
    glUniform1i(u.alphaFunc, state.AlphaFunc());
    glUniform1f(u.alphaRef, static_cast<float>(state.AlphaRef()));
    if (state.AlphaBlend()) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(state.SrcBlend()), BlendFactor(state.DestBlend()));
    } else {
        glDisable(GL_BLEND);
    }
    // With rows stored top-down the window winding is the screen's own.
    if (state.Cull() == d3d::CULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glCullFace(state.Cull() == d3d::CULL_CCW ? GL_BACK : GL_FRONT);
    }
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < 3; ++i) {
        const d3d::TStageState& s = state.mStages[i];
        glUniform1i(u.colourOp[i], s.ColourOp());
        glUniform1i(u.colourArg1[i], s.ColourArg1());
        glUniform1i(u.colourArg2[i], s.ColourArg2());
        glUniform1i(u.alphaOp[i], s.AlphaOp());
        glUniform1i(u.alphaArg1[i], s.AlphaArg1());
        glUniform1i(u.alphaArg2[i], s.AlphaArg2());
        glUniform1i(u.texTransform[i], s.mTransform ? 1 : 0);
        if (s.mTransform)
            glUniformMatrix4fv(u.texMatrix[i], 1, GL_FALSE, s.mTransform->m);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        d3d::TTexture* texture = s.mTexture;
        if (texture && !texture->IsLoaded())
            texture->Load();
        const d3d::IDeviceTexture* dt = texture ? texture->DeviceTexture() : nullptr;
        glBindTexture(GL_TEXTURE_2D, dt ? GlTextureName(*dt) : 0);
        glUniform1i(u.hasTexture[i], dt ? 1 : 0);
        const GLuint sampler = mGl->mSamplers[i];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(s.AddressU()));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(s.AddressV()));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, s.MagFilter() == d3d::FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, s.MinFilter() == d3d::FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
        float border[4];
        ArgbToFloats(s.mBorderColour, border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        glBindSampler(static_cast<GLuint>(i), sampler);
    }
    glActiveTexture(GL_TEXTURE0);
}

void TGlBatchDevice::WriteVertices(int offset, const void* data, int bytes, bool discard) {
    if (!mGl)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, mGl->mVertexBuffer);
    if (discard)
        glBufferData(GL_ARRAY_BUFFER, d3d::TGeometryKeeper::kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
}

void TGlBatchDevice::WriteIndices(int offset, const void* data, int bytes, bool discard) {
    if (!mGl)
        return;
    glBindVertexArray(mGl->mVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGl->mIndexBuffer);
    if (discard)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, d3d::TGeometryKeeper::kIndexBufferBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, offset, bytes, data);
}

void TGlBatchDevice::DrawIndexed(int primitiveType, int baseVertex, int vertexSize, int vertexCount, int startIndex,
                                 int primitiveCount) {
    if (!mGl || vertexSize <= 0)
        return;
    BindVertexLayout(vertexSize, baseVertex);
    glDrawElements(Primitive(primitiveType), IndexCount(primitiveType, primitiveCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2));
}

} // namespace platform
} // namespace tessel
