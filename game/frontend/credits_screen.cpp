/*
 * Plays the credits screen. It reads the credit blocks from the Global package's credits XML and
 * steps through them one block per fixed interval. Each block's text is rendered into an
 * off-screen target, and that target is drawn on a rippling grid mesh over a backdrop of sky and
 * town, a dark pool, drifting fog and cloud layers, and wandering silhouettes. Build sets up the
 * block timer, the grid and the layers once. Update runs the same steps every frame and then
 * handles leaving. Drawing needs a main loop in the input, but the timers advance without one.
 */
#include "credits_screen.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/audio/music_manager.h"
#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/target_drawing.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {

namespace global = regions::global;

// The Global package's extra file GEF_CREDITS, for its errors.
const char* const kCreditsPath = "data/localization/credits.xml";

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kGridColour = 0x7FAAAAFFu;
// The vertical distance in pixels between two credit lines inside the text target.
constexpr int kLineStep = 35;
// The backdrop: behind the layers (depths 980 to 1000) the sky and the town, in front of them the
// dark pool under the text.
constexpr int kSkyDepth = 1010;
constexpr int kTownDepth = 1005;
constexpr int kTownY = 308;
constexpr int kPoolDepth = 970;
constexpr uint32_t kPoolColour = 0xFF000000u;
// The middle of the text as it stands on the screen: the title's top at 178, the lines about 430.
constexpr float kPoolY = 315.0f;
constexpr float kPoolScaleX = 3.8f, kPoolScaleY = 5.0f;
// The sky is cut where it holds no moon and its two parts swapped, so the moon stands to the left of
// the text instead of just above the title; the sky's edges are plain night and meet without a seam.
constexpr int kSkyCut = 420;

// A fog band without its top and bottom pixel rows, which would show as lines when it is scaled.
d3d::TSprite Trimmed(const d3d::TSprite& band) {
    // Keeps the band's full width, starts at pixel row 1, and drops one row at the top and one at
    // the bottom.
    return band.SubRegionKeepTrims(0, 1, band.mWidth, band.mHeight - 2);
}

// Scales std::rand() by 32767 into a factor starting at 0. It is used for the silhouettes' start
// positions and heights.
float Random01() {
    return static_cast<float>(std::rand()) / 32767.0f;
}

// Only the constructor that loads from the package needs the global resources, and it fails at
// once without them. Update tolerates null resources.
TGlobalResources& Resources() {
    TGlobalResources* resources = GetResources();
    if (!resources)
        ThrowError("the credits need the global resources");
    return *resources;
}

} // namespace

std::vector<TCreditsBlock> ParseCredits(const char* text) {
    // Parsing runs inside xml::ReadingFile with kCreditsPath, so errors raised during parsing are
    // tied to that file. A root without cred_block children gives an empty list, and the screen
    // then draws no text.
    return xml::ReadingFile(kCreditsPath, [&] {
        TiXmlDocument doc;
        xml::ParseString(doc, text);
        const TiXmlElement* root = doc.RootElement();
        if (!root)
            ThrowError("can't find root in credits");
        std::vector<TCreditsBlock> blocks;
        for (const TiXmlElement* block = root->FirstChildElement("cred_block"); block;
             block = block->NextSiblingElement("cred_block")) {
            TCreditsBlock b;
            b.mTitle = Utf8ToWide(xml::RequireAttribute(block, "title"));
            for (const TiXmlElement* line = block->FirstChildElement("line"); line;
                 line = line->NextSiblingElement("line"))
                b.mLines.push_back(Utf8ToWide(xml::RequireAttribute(line, "text")));
            blocks.push_back(std::move(b));
        }
        return blocks;
    });
}

TCreditsScreen::TCreditsScreen(const TFrameInput& input) {
    const TByteVector& file = Resources().Global().ExtraFile(GEF_CREDITS);
    // The bytes are copied into a std::string so the parser gets a terminated C string.
    const std::string text(file.begin(), file.end());
    mBlocks = ParseCredits(text.c_str());
    Build();
    // The render target is created only when there is a main loop. Without it, mTarget stays empty
    // and Update skips the text and the grid.
    if (input.mMainLoop)
        mTarget = CreateRenderTarget(input, kTargetSize, kTargetSize);
}

// Takes blocks that were already parsed and creates no render target, so no text or grid is drawn.
TCreditsScreen::TCreditsScreen(std::vector<TCreditsBlock> blocks) : mBlocks(std::move(blocks)) {
    Build();
}

void TCreditsScreen::Build() {
    // The ramp's duration is the number of blocks, and its speed is 1/kSecondsPerBlock, so its
    // value counts blocks. For example, a value of 2.7 means the third block.
    mBlock = TTimeRamp(static_cast<float>(mBlocks.size()), 0.0f, 1.0f / kSecondsPerBlock);
    mVertices.resize(kGridVertices);
    for (int j = 0; j < kGridSide; ++j)
        for (int i = 0; i < kGridSide; ++i) {
            const int e = j * kGridSide + i;
            // The grid's rest positions run in x from -0.5 in steps of 0.05, and in y from 2/3
            // down in steps of 1/15. They are shifted by 1/kScreenWidth to the left and
            // 1/kScreenHeight up. Texture coordinates grow by 0.05 per column and per row.
            mRestX[e] =
                (0.1f * static_cast<float>(i) - 1.0f) * 0.5f - 1.0f / static_cast<float>(kScreenWidth);
            mRestY[e] = (1.0f - 0.1f * static_cast<float>(j)) * 2.0f / 3.0f +
                        1.0f / static_cast<float>(kScreenHeight);
            mVertices[static_cast<size_t>(e)] = d3d::TSpriteVertex{mRestX[e],
                                                                   mRestY[e],
                                                                   0.0f,
                                                                   kGridColour,
                                                                   0.05f * static_cast<float>(i),
                                                                   0.05f * static_cast<float>(j)};
        }
    // Each cell is split into two triangles: (e, e+1, e+S) and (e+1, e+S+1, e+S), where S is
    // kGridSide. The indices are 16-bit, so the grid has to stay under 65536 vertices.
    for (int j = 0; j + 1 < kGridSide; ++j)
        for (int i = 0; i + 1 < kGridSide; ++i) {
            const uint16_t e = static_cast<uint16_t>(kGridSide * j + i);
            for (int k : {0, 1, kGridSide, 1, kGridSide + 1, kGridSide})
                mIndices.push_back(static_cast<uint16_t>(e + k));
        }

    IUiResources& ui = Ui();
    const d3d::TSprite lower = Trimmed(ui.Region(global::kMenuFogLower));
    const d3d::TSprite upper = Trimmed(ui.Region(global::kMenuFogUpper));
    const d3d::TSprite& clouds = ui.Region(global::kMenuClouds);
    const float w = static_cast<float>(kScreenWidth);
    // Each fog and cloud layer has a ramp that spans one screen width, each at its own speed. The
    // fourth layer starts 800 into its ramp, so the two cloud layers stay out of step.
    mLayers[0] = TLayer{TTimeRamp(w, 0.0f, 30.0f),
                        1.0f,
                        1.0f,
                        2.0f,
                        -5.0f,
                        980,
                        kPi,
                        -static_cast<float>(lower.mWidth),
                        -static_cast<float>(lower.mHeight),
                        lower};
    mLayers[1] = TLayer{TTimeRamp(w, 0.0f, 35.0f),
                        1.0f,
                        1.0f,
                        2.0f,
                        773.0f - 2.0f * static_cast<float>(upper.mHeight),
                        980,
                        0.0f,
                        0.0f,
                        0.0f,
                        upper};
    mLayers[2] = TLayer{TTimeRamp(w, 0.0f, 2.0f), 1.0f, 5.0f, 1.0f, -2.0f, 1000, 0.0f, 0.0f, 0.0f, clouds};
    mLayers[3] = TLayer{TTimeRamp(w, 800.0f, 3.0f), 0.8f, 5.0f, 1.0f, -2.0f, 990, 0.0f, 0.0f, 0.0f, clouds};
    // Build sets only each silhouette's ramp, depth and picture. Its y and opacity are chosen in
    // UpdateSilhouette, whose ramp starts at 0 and so gets a random start on the first frame.
    const struct {
        int region;
        float width, speed;
        int depth;
    } silhouettes[3] = {{global::kSilhouette1, 2048.0f, -50.0f, 985},
                        {global::kSilhouette2, 3072.0f, 70.0f, 983},
                        {global::kSilhouette3, 2048.0f, -30.0f, 987}};
    for (int i = 0; i < 3; ++i) {
        TLayer& s = mSilhouettes[i];
        s.mRamp = TTimeRamp(silhouettes[i].width, 0.0f, silhouettes[i].speed);
        s.mDepth = silhouettes[i].depth;
        s.mPicture = ui.Region(silhouettes[i].region);
    }
}

int TCreditsScreen::BlockIndex() const {
    if (mBlocks.empty())
        return -1;
    // The whole number of block ramp values is clamped to the last block. For example, with 3
    // blocks, both 2.7 and 3.0 give index 2. With no blocks the result is -1.
    return std::min(static_cast<int>(mBlock.mValue), static_cast<int>(mBlocks.size()) - 1);
}

void TCreditsScreen::AdvanceText(float dt) {
    mBlock.Advance(dt);
    // The block timer wraps to the first block once it reaches the end.
    if (mBlock.IsAtEnd())
        mBlock.mValue = 0.0f;
    mFade.Advance(dt);
    // The fade bounces between its ends: its speed flips sign whenever it reaches either end.
    // Values above 1 keep the text fully opaque and leave the grid at rest.
    if (mFade.mReachedEnd || mFade.mReachedZero)
        mFade.mSpeed = -mFade.mSpeed;
}

void TCreditsScreen::RenderText(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    TTargetScope scope(keeper, mTarget.Get());
    // The target is cleared every frame, even when there is no block to draw.
    ClearTarget(keeper, kTargetSize, kTargetSize, 1);
    const int index = BlockIndex();
    if (index < 0)
        return;
    const TCreditsBlock& block = mBlocks[static_cast<size_t>(index)];
    const float v = mFade.mValue;
    // The fade sets the alpha byte over a fixed tint. For example, v=0.5 gives 127, so the colour
    // is 0x7FAAAAFF.
    const uint32_t colour =
        static_cast<uint32_t>(static_cast<int>(std::min(v, 1.0f) * 255.0f)) << 24 | 0xAAAAFFu;
    IUiResources& ui = Ui();
    if (const TFont* title = ui.Font(FONT_CANDRA_MAIN_MENU_3))
        DrawText(block.mTitle.c_str(), *title, keeper, TTextAlign{1, 0}, kTargetSize / 2, 50, kTextDepth,
                 colour, 1.0f, TSlant{});
    if (const TFont* font = ui.Font(FONT_BREEZE_DIALOG_2)) {
        const int n = static_cast<int>(block.mLines.size());
        // The lines are centred around y=301. For example, with 4 lines, y starts at
        // 301-(140+45)/2 = 209, and the lines fall at 209, 244, 279 and 314.
        int y = 301 - (kLineStep * n + 45) / 2;
        for (const std::wstring& line : block.mLines) {
            DrawText(line.c_str(), *font, keeper, TTextAlign{1, 0}, kTargetSize / 2, y, kTextDepth, colour,
                     1.0f, TSlant{});
            y += kLineStep;
        }
    }
}

void TCreditsScreen::MoveGrid() {
    const float v = mFade.mValue;
    for (int e = 0; e < kGridVertices; ++e) {
        const float x = mRestX[e], y = mRestY[e];
        d3d::TSpriteVertex& vertex = mVertices[static_cast<size_t>(e)];
        // The ripple's amplitude scales with (1-v), up to 0.075 in x and 0.1 in y, and its phase
        // shifts with v, so the grid settles as the fade reaches 1. Above 1, the vertices sit
        // exactly at rest.
        if (v <= 1.0f) {
            vertex.x =
                x + (1.0f - v) * 0.075f * std::sin(std::cos(y) * 18.0f + std::sin(x) * 20.0f + 24.0f * v);
            vertex.y =
                y + (1.0f - v) * 0.1f * std::cos(std::sin(y) * 22.0f + std::cos(x) * 16.0f + 22.0f * v);
        } else {
            vertex.x = x;
            vertex.y = y;
        }
    }
}

void TCreditsScreen::DrawGrid(d3d::TGeometryKeeper& keeper) {
    // The text square is stretched by the ripple: smooth sampling, and no wrapped texels at its edges.
    keeper.SetBatchState(d3d::TexturedMeshState(mTarget.Get()));
    keeper.AddGeometry(kGridTriangles, mIndices.data(), mVertices.data(), kGridVertices, 1);
}

// The half-transparent text reads only over a dark ground: the night sky (its moon moved aside) and the
// harbour town of the main menu lie behind the clouds, and a soft dark pool under the text square darkens the
// clouds drifting through it, in front of every layer and behind the text.
void TCreditsScreen::DrawBackdrop(d3d::TGeometryKeeper& keeper) const {
    IUiResources& ui = Ui();
    const d3d::TSprite& sky = ui.Region(global::kMenuSky);
    // The sky is drawn in two pieces: the part right of kSkyCut goes at x=0, and the left part is
    // placed after it, at x = width-kSkyCut.
    keeper.DrawSpriteSimple(
        0xFFFFFFFFu, sky.SubRegionKeepTrims(kSkyCut, 0, sky.mWidth - kSkyCut, sky.mHeight), 0, 0, kSkyDepth);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, sky.SubRegionKeepTrims(0, 0, kSkyCut, sky.mHeight),
                            sky.mWidth - kSkyCut, 0, kSkyDepth);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, ui.Region(global::kMenuBackdropLower), 0, kTownY, kTownDepth);
    // The glow picture fades out from its middle: layered at three sizes it gives a pool that is black
    // under the title and the lines and soft at its rim.
    for (const float scale : {1.0f, 1.0f, 0.75f, 0.6f}) {
        d3d::TDrawParams pool;
        pool.mColour = kPoolColour;
        pool.mHAlign = pool.mVAlign = 1;
        pool.mScaleX = kPoolScaleX * scale;
        pool.mScaleY = kPoolScaleY * scale;
        keeper.DrawSprite(ui.Region(global::kMenuMoonGlow), static_cast<float>(kScreenCenterX), kPoolY,
                          kPoolDepth, pool);
    }
}

void TCreditsScreen::UpdateLayer(const TFrameInput& input, TLayer& layer) {
    // The layer wraps before it advances, so the frame after the ramp ends starts again from 0.
    if (layer.mRamp.IsAtEnd())
        layer.mRamp.mValue = 0.0f;
    layer.mRamp.Advance(input.mDt);
    if (!input.mMainLoop)
        return;
    const float f = layer.mRamp.Fraction(), s = layer.mScale;
    const float w = static_cast<float>(kScreenWidth);
    d3d::TDrawParams params;
    params.mAngle = layer.mAngle;
    params.mOffsetX = layer.mOffsetX;
    params.mOffsetY = layer.mOffsetY;
    params.mScale = layer.mScale * layer.mFactor;
    params.SetAlpha(layer.mOpacity);
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    // The first copy ends at the ramp's position, and the second follows it. For example, with
    // scale 1 and f=0.25, the first copy starts at -0.75·kScreenWidth-1 and the second at
    // 0.25·kScreenWidth-1. The positions are truncated to whole pixels.
    const float first = static_cast<float>(static_cast<int>((f - 1.0f) * s * w - 1.0f));
    keeper.DrawSprite(layer.mPicture, first, layer.mY, layer.mDepth, params);
    // The second copy starts where the first ends, so no column of sky shows between them.
    if (f * s * w < w)
        keeper.DrawSprite(layer.mPicture, first + s * w, layer.mY, layer.mDepth, params);
}

void TCreditsScreen::UpdateSilhouette(const TFrameInput& input, TLayer& s) {
    const float W = s.mRamp.mDuration;
    const float screen = static_cast<float>(kScreenWidth);
    const float pictureWidth = static_cast<float>(s.mPicture.mWidth);
    // Each time the ramp reaches either end, the silhouette starts a new pass. Forward movers
    // start near the low end of their ramp, and backward movers start near W. The height is chosen
    // between 50 and 718, and the opacity starts at 0.6.
    if (s.mRamp.IsAtEnd() || s.mRamp.IsAtZero()) {
        if (s.mRamp.mSpeed > 0.0f)
            s.mRamp.mValue = Random01() * ((W - screen) / 2.0f - pictureWidth);
        else
            s.mRamp.mValue = W - static_cast<float>(std::rand()) * (W - screen) / 65534.0f;
        s.mY = 50.0f + Random01() * 668.0f;
        s.mOpacity = 0.6f + static_cast<float>(std::rand()) * 0.0000122074f;
    }
    s.mRamp.Advance(input.mDt);
    const float f = s.mRamp.Fraction();
    // The ramp's position is moved by half of (W - screen width), so only the middle of the ramp
    // crosses the screen. Passes that fall fully off screen are not drawn.
    const float x = static_cast<float>(static_cast<int>(f * W - (W - screen) / 2.0f));
    if (!input.mMainLoop || x <= -pictureWidth || x >= screen)
        return;
    d3d::TDrawParams params;
    params.SetAlpha(s.mOpacity);
    // Two sine terms make the silhouette bob around its chosen height as it crosses.
    const float y = s.mY + 20.0f * std::sin(f * s.mY * 0.049087387f) + 10.0f * std::sin(f * 78.53982f);
    DrawContext(input).DrawSprite(s.mPicture, x, y, s.mDepth, params);
}

bool TCreditsScreen::Update(const TFrameInput& input) {
    TGlobalResources* resources = GetResources();
    // The credits music is requested every frame.
    if (resources)
        resources->Music().SetMusic(TMusicManager::CREDITS);
    mTime += input.mDt;
    const bool pressed = input.AnyPressed();

    AdvanceText(input.mDt);
    MoveGrid();
    if (input.mMainLoop && mTarget) {
        RenderText(input);
        DrawGrid(DrawContext(input));
    }
    if (input.mMainLoop)
        DrawBackdrop(DrawContext(input));
    for (TLayer& layer : mLayers)
        UpdateLayer(input, layer);
    for (TLayer& s : mSilhouettes)
        UpdateSilhouette(input, s);

    // Presses during the first second are ignored. After that, the first press starts a fade to
    // black, and it does so only once.
    if (mTime >= 1.0f && pressed && !mEnding) {
        mEnding = true;
        if (resources)
            resources->Fade().FadeToBlack();
        LOG_INFO("credits: leaving");
    }
    // Until the player leaves, the screen keeps fading in and reports that it is still running.
    if (!mEnding) {
        if (resources)
            resources->Fade().FadeToClear();
        return true;
    }
    // After leaving, the screen reports running until the fade to black ends. It stops at once
    // when there are no global resources.
    return resources && resources->Fade().IsRunning();
}

} // namespace zel
