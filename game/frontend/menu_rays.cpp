/*
 * Draws the main menu's turning light rays, the faded strips cut from the town art, two glows and
 * the swaying title. TMenuRays owns a TMenuLogo and calls it last in each UpdateAndDraw, so the
 * title goes after the rays. Without a main loop, only the rays' angle and the logo's clock
 * advance. TMenuLogo renders its text into an off-screen texture that it creates on first use and
 * redraws whenever the texture is flagged. It then draws that texture each frame, shifted and
 * tilted by sines of its own clock.
 */
#include "menu_rays.h"

#include <cmath>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/target_drawing.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {

namespace global = regions::global;

constexpr float kPi = 3.14159265358979f;
constexpr int kGlowDepth = 14;
constexpr int kStripDepth = 17;

const loc::TLocString& LogoText() {
    return UiText(&loc::TGameLocStrings::main_menu_logo_text, "main_menu_logo_text");
}

} // namespace

// ---- title

TMenuLogo::TMenuLogo() {
    // Each backslash in the logo text is a line break. The title is raised one full line height
    // per break, so with two breaks and a 40-pixel line its base is 200 − 80 = 120.
    int breaks = 0;
    for (wchar_t c : LogoText().mText)
        breaks += c == L'\\';
    const TFont* title = Ui().Font(FONT_TITLE);
    // Without the title font, the title gets no shift.
    mBaseY = static_cast<float>(kBaseY - breaks * (title ? title->mLineHeight : 0));
}

void TMenuLogo::Render(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    // The scope aims the drawing below at the logo's texture, which is cleared first.
    TTargetScope scope(keeper, mTarget.Get());
    ClearTarget(keeper, kWidth, kHeight, 1);
    const wchar_t* text = LogoText().mText.c_str();
    const struct {
        int font, depth;
    } layers[] = {{FONT_TITLE_B2, -200}, {FONT_TITLE_B1, -201}, {FONT_TITLE, -202}};
    for (const auto& layer : layers)
        if (const TFont* font = Ui().Font(layer.font))
            DrawText(text, *font, keeper, TTextAlign{1, 1}, kWidth / 2, 32, layer.depth, 0xFFFFFFFFu, 1.0f,
                     TSlant{});
    // Cleared so later frames reuse the texture until it is flagged again.
    mTarget->AsRenderTarget()->mNeedsRedraw = false;
}

void TMenuLogo::UpdateAndDraw(const TFrameInput& input, float dt) {
    // The clock runs even without a main loop, so the sway keeps its phase.
    mTime += dt;
    if (!input.mMainLoop)
        return;
    if (!mTarget)
        mTarget = CreateRenderTarget(input, kWidth, kHeight);
    if (mTarget->AsRenderTarget()->mNeedsRedraw)
        Render(input);
    d3d::TDrawParams params;
    params.mHAlign = params.mVAlign = 1;
    // The sway tilts by up to ±0.025 and moves x by ±4 and y by ±6 pixels about the base. Each
    // uses a different rate, so the three movements drift in and out of step.
    params.mAngle = 0.025f * std::sin(1.2f * mTime);
    const float x = 4.0f * std::cos(0.4f * mTime) + static_cast<float>(kBaseX);
    const float y = 6.0f * std::sin(0.6f * mTime) + mBaseY;
    DrawContext(input).DrawSprite(d3d::TSprite(mTarget.Get()), x, y, kDepth, params);
}

// ---- rays

TMenuRays::TMenuRays() {
    // Cuts five one-row strips from each town half. The lower strips are rows 298 to 302 from x
    // 524, 500 wide. The upper strips are rows 220 down to 216 from x 800, 224 wide.
    const d3d::TSprite& lower = Ui().Region(global::kMenuBackdropLower);
    const d3d::TSprite& upper = Ui().Region(global::kMenuBackdropUpper);
    for (int i = 0; i < kStripCount; ++i) {
        mLowerStrips[i] = lower.SubRegion(524, 298 + i, 500, 1);
        mUpperStrips[i] = upper.SubRegion(800, 220 - i, 224, 1);
    }
}

void TMenuRays::DrawPair(const TFrameInput& input, float x, float y, float scale, int depth) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    d3d::TDrawParams params;
    params.mHAlign = params.mVAlign = 1;
    params.mScale = scale;
    // The two ray sprites, kMenuRay0 and the region after it, turn opposite ways at the same rate;
    // the second is drawn two depth units further back.
    params.mAngle = -mAngle;
    keeper.DrawSprite(Ui().Region(global::kMenuRay0), x, y, depth, params);
    params.mAngle = mAngle;
    keeper.DrawSprite(Ui().Region(global::kMenuRay0 + 1), x, y, depth + 2, params);
}

void TMenuRays::UpdateAndDraw(const TFrameInput& input, float dt) {
    // The angle grows by 0.1 per unit of dt, so a zero dt stops the rays.
    mAngle += dt * 0.1f;
    if (!input.mMainLoop) {
        mLogo.UpdateAndDraw(input, dt);
        return;
    }
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    // Each band draws one ray pair clipped to a rectangle: above row 220, from row 606 down, and
    // left of x 635 between rows 220 and 320. The pair's centre may lie outside its clip.
    const struct {
        d3d::TViewportRect clip;
        float x, y, scale;
        int depth;
    } bands[] = {
        {d3d::TViewportRect{0, 0, kScreenWidth, 220, false}, kCentreX, 196.0f, 3.2f, 18},
        {d3d::TViewportRect{0, 606, kScreenWidth, kScreenHeight - 606, false}, kCentreX, -56.0f, 3.6f, 22},
        {d3d::TViewportRect{0, 220, 635, 100, false}, kCentreX, -24.0f, 3.2f, 18},
    };
    for (const auto& band : bands) {
        // The current viewport is only returned by SetDrawViewport, so an empty one is set and the
        // old one put straight back.
        const d3d::TViewportRect old = keeper.SetDrawViewport(d3d::TViewportRect());
        keeper.SetDrawViewport(old);
        // The band is given on the logical screen; a letterboxed screen starts at its viewport's corner.
        d3d::TViewportRect clip = band.clip;
        if (!old.wholeTarget) {
            clip.x = static_cast<int16_t>(clip.x + old.x);
            clip.y = static_cast<int16_t>(clip.y + old.y);
        }
        keeper.ClipDrawViewport(clip);
        DrawPair(input, band.x, band.y, band.scale, band.depth);
        // Restored after each band, so the next clip starts from the screen's viewport and not
        // from the narrowed one.
        keeper.SetDrawViewport(old);
    }
    for (int i = 0; i < kStripCount; ++i) {
        d3d::TDrawParams params;
        // Alpha falls 0.9, 0.75, 0.6, 0.45 and 0.3 across the five strips.
        params.SetAlpha(0.9f - 0.15f * static_cast<float>(i));
        // The lower strips go at rows 606 to 610. The upper strips go back at the rows they were
        // cut from.
        keeper.DrawSprite(mLowerStrips[i], 524.0f, static_cast<float>(606 + i), kStripDepth, params);
        keeper.DrawSprite(mUpperStrips[i], 800.0f, static_cast<float>(220 - i), kStripDepth, params);
    }
    d3d::TDrawParams glow;
    glow.mHAlign = glow.mVAlign = 1;
    keeper.DrawSprite(Ui().Region(global::kMenuRaysGlow), kCentreX, 166.0f, kGlowDepth, glow);
    // The second glow is turned by pi and drawn at half alpha lower down, at row 660.
    glow.mAngle = kPi;
    glow.SetAlpha(0.5f);
    keeper.DrawSprite(Ui().Region(global::kMenuRaysGlow), kCentreX, 660.0f, kGlowDepth, glow);
    mLogo.UpdateAndDraw(input, dt);
}

} // namespace zel
