/*
 * Draws the main menu's layered background every frame and then runs its animated effects. The
 * constructor sets up three looping time ramps, for the lower fog, the upper fog and the clouds,
 * and builds the effect list in a fixed order. UpdateAndDraw advances the ramps on every call. It
 * draws the sky, the clouds, the two town halves and the two fog bands only when the frame has a
 * main loop, and then passes the input to each effect in list order. The sky and clouds get the
 * largest depth values, the town less, and the fog the least.
 */
#include "menu_backdrop.h"

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {

namespace global = regions::global;

// Larger depth values go further back, so the sky and clouds sit behind the town, and both fog
// bands sit in front of it.
constexpr int kSkyDepth = 1040;
constexpr int kCloudDepth = 1038;
constexpr int kTownDepth = 1000;
constexpr int kLowerFogDepth = 16;
constexpr int kUpperFogDepth = 18;
// The screen row where the lower town half starts; the upper half is drawn from the top-left
// corner.
constexpr int kLowerTownY = 308;
// The rows the two fog bands are drawn at. Both bands use twice scale, like the clouds.
constexpr float kLowerFogY = 516.0f;
constexpr float kUpperFogY = 596.0f;

// A fog band without its top and bottom pixel rows, which would show as lines when it is scaled.
d3d::TSprite Trimmed(const d3d::TSprite& band) {
    // Keeps rows 1 to height − 2, so a band 40 rows high becomes 38.
    return band.SubRegionKeepTrims(0, 1, band.mWidth, band.mHeight - 2);
}

} // namespace

TMenuBackdrop::TMenuBackdrop() {
    // The ramps drive the lower fog, the upper fog and the clouds, in that index order, and
    // UpdateAndDraw resets each to 0 when it reaches its end.
    mScroll[0] = TTimeRamp(50.0f, 0.0f, 1.0f);
    mScroll[1] = TTimeRamp(70.0f, 0.0f, 1.0f);
    mScroll[2] = TTimeRamp(300.0f, 0.0f, 1.0f);
    // Position, flicker, dim and depth for each light. Light i takes region kMenuFlickerLight0 +
    // i, so those regions must be consecutive.
    const struct {
        int x, y;
        float flicker, dim, depth;
    } flickers[global::kMenuFlickerLightCount] = {{372, 174, 1.0f, 1.0f, 0.5f},
                                                  {456, 202, 1.0f, 0.5f, 0.5f},
                                                  {286, 402, 0.6f, 0.2f, 0.3f},
                                                  {417, 369, 0.6f, 0.2f, 0.3f}};
    for (int i = 0; i < global::kMenuFlickerLightCount; ++i) {
        const auto& f = flickers[i];
        mEffects.push_back(std::make_unique<TFlickerLight>(f.x, f.y, global::kMenuFlickerLight0 + i,
                                                           f.flicker, f.dim, f.depth));
    }
    // Effects run in this order each frame, after the backdrop layers.
    mEffects.push_back(std::make_unique<TLightGroup>());
    mEffects.push_back(std::make_unique<TTwinkle>(0, 40, global::kMenuTwinkle));
    mEffects.push_back(std::make_unique<TCrossFadeAnimation>(350, 2, 1012, 0.15f, 2.0f));
    mEffects.push_back(std::make_unique<TCrossFadeAnimation>(318, -43, 1007, 0.135f, 2.4f));
    mEffects.push_back(std::make_unique<TCrossFadeAnimation>(250, -115, 1002, 0.12f, 3.0f));
    mEffects.push_back(std::make_unique<TFlyingSilhouette>(global::kSilhouette1));
    mEffects.push_back(std::make_unique<TPulseGlow>(481, -10, global::kMenuMoonGlow, 1036));
}

void TMenuBackdrop::UpdateAndDraw(const TFrameInput& input) {
    float f[3];
    for (int i = 0; i < 3; ++i) {
        mScroll[i].Advance(input.mDt);
        // Wrapping to zero makes the scroll loop. The fraction read next is then taken from the
        // reset ramp.
        if (mScroll[i].IsAtEnd())
            mScroll[i].mValue = 0.0f;
        // f[i] is used below as the share of a screen width w to shift a layer.
        f[i] = mScroll[i].Fraction();
    }
    // Only the layers depend on a main loop; the effects below still get the input without one.
    if (input.mMainLoop) {
        d3d::TGeometryKeeper& keeper = DrawContext(input);
        IUiResources& ui = Ui();
        const float w = static_cast<float>(kScreenWidth);
        keeper.DrawSpriteSimple(0xFFFFFFFFu, ui.Region(global::kMenuSky), 0, 0, kSkyDepth);
        d3d::TDrawParams clouds;
        clouds.mScale = 2.0f;
        // Two cloud copies, two screen widths apart, tile the scroll. At f = 0.25 they stand at
        // 0.5w and −1.5w, so one copy always covers the seam as f wraps.
        keeper.DrawSprite(ui.Region(global::kMenuClouds), f[2] * 2.0f * w, 0.0f, kCloudDepth, clouds);
        keeper.DrawSprite(ui.Region(global::kMenuClouds), (f[2] - 1.0f) * 2.0f * w, 0.0f, kCloudDepth,
                          clouds);
        keeper.DrawSpriteSimple(0xFFFFFFFFu, ui.Region(global::kMenuBackdropUpper), 0, 0, kTownDepth);
        keeper.DrawSpriteSimple(0xFFFFFFFFu, ui.Region(global::kMenuBackdropLower), 0, kLowerTownY,
                                kTownDepth);
        d3d::TDrawParams fog;
        fog.mScale = 2.0f;
        const d3d::TSprite lower = Trimmed(ui.Region(global::kMenuFogLower));
        // The lower fog moves right, with copies at f·w and (f − 1)·w, one screen width apart.
        keeper.DrawSprite(lower, f[0] * w, kLowerFogY, kLowerFogDepth, fog);
        keeper.DrawSprite(lower, (f[0] - 1.0f) * w, kLowerFogY, kLowerFogDepth, fog);
        const d3d::TSprite upper = Trimmed(ui.Region(global::kMenuFogUpper));
        // The upper fog mirrors the lower and moves left, with copies at −f·w and (1 − f)·w, so
        // the two bands drift opposite ways.
        keeper.DrawSprite(upper, -f[1] * w, kUpperFogY, kUpperFogDepth, fog);
        keeper.DrawSprite(upper, (1.0f - f[1]) * w, kUpperFogY, kUpperFogDepth, fog);
    }
    // Every effect runs each frame, even when no layer was drawn.
    for (const auto& effect : mEffects)
        effect->UpdateAndDraw(input);
}

} // namespace zel
