/*
 * Shows the closing picture with the congratulation text over it until a key or button press
 * starts the fade to black. Once the fade has stopped, the screen reports that it is done and goes
 * to the map. Two looping ramps move the picture's top-left and bottom-right corners around small
 * circles, so the picture drifts and stretches slightly.
 */
#include "final_screen.h"

#include <cmath>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/small_packages.h"

namespace zel {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr int kPictureDepth = -1000;
// The text in front, then its outline and shadow layers behind it.
constexpr int kTextDepths[4] = {-1050, -1049, -1048, -1047};
// Each font pairs with the depth of the same layer in kTextDepths; the last two layers share one
// font.
constexpr int kTextFonts[4] = {FONT_TITLE, FONT_TITLE_B1, FONT_TITLE_B2, FONT_TITLE_B2};

// Both construction and every frame need the resources; without them the screen fails at once.
TGlobalResources& Resources() {
    TGlobalResources* resources = GetResources();
    if (!resources)
        ThrowError("the final screen needs the global resources");
    return *resources;
}

} // namespace

TFinalScreen::TFinalScreen() {
    TGlobalResources& resources = Resources();
    mPackage = std::make_unique<TResourcePackage>(PKG_THE_END, resources.Textures());
    // Starts the fade towards clear so that the picture comes into view.
    resources.Fade().FadeToClear();
    mText = UiText(&loc::TGameLocStrings::win_congratulation, "win_congratulation").mText;
    // The length is counted in wide characters of the localized text.
    if (mText.size() > static_cast<size_t>(kMaxTextLength))
        ThrowError("Size of Wining string(%d) must be no longer, that %d", static_cast<int>(mText.size()),
                   kMaxTextLength);
    LOG_INFO("final screen shown");
}

TFinalScreen::~TFinalScreen() = default;

TScreenResult TFinalScreen::Update(TFrameInput& input) {
    TGlobalResources& resources = Resources();
    TScreenFade& fade = resources.Fade();
    resources.Music().SetMusic(TMusicManager::FINISH_GAME_SCREEN);
    // A press counts only while no fade runs, so a press during the fade-in is ignored and leaving
    // starts only once.
    if (mRunning && !fade.IsRunning() && input.AnyPressed()) {
        mRunning = false;
        fade.FadeToBlack();
        fade.Advance(input.mDt);
        LOG_INFO("final screen: leaving");
    }
    for (TTimeRamp* ramp : {&mCornerA, &mCornerB}) {
        // Each ramp wraps back to 0 at its end, so corner A goes round every 4 seconds and corner
        // B every 5.
        if (ramp->IsAtEnd())
            ramp->mValue = 0.0f;
        ramp->Advance(input.mDt);
    }
    // Without a main loop there is no frame to draw into; the ramps and the exit logic still run.
    if (input.mMainLoop) {
        d3d::TGeometryKeeper& context = DrawContext(input);
        const d3d::TSprite& picture = mPackage->Region(regions::the_end::kFinalPicture);
        const float a = mCornerA.Fraction() * kTwoPi, b = mCornerB.Fraction() * kTwoPi;
        // Corner A circles with radius 10 around (-10, -10), and corner B around (width + 20,
        // height + 20). For example, at a = 0 the left edge is 0 and the top is -10.
        const float left = -10.0f + 10.0f * std::cos(a), top = -10.0f + 10.0f * std::sin(a);
        const float right = static_cast<float>(picture.mWidth) + 20.0f + 10.0f * std::cos(b);
        const float bottom = static_cast<float>(picture.mHeight) + 20.0f + 10.0f * std::sin(b);
        d3d::TDrawParams params;
        // The scales stretch the picture to span both corners: a 1024-wide picture with its left
        // at 0 and its right at 1054 scales by about 1.03.
        params.mScaleX = (right - left) / static_cast<float>(picture.mWidth);
        params.mScaleY = (bottom - top) / static_cast<float>(picture.mHeight);
        context.DrawSprite(picture, left, top, kPictureDepth, params);
        for (int layer = 0; layer < 4; ++layer)
            DrawText(mText.c_str(), resources.Font(kTextFonts[layer]), context, TTextAlign{1, 1},
                     kScreenCenterX, kScreenCenterY, kTextDepths[layer], 0xFFFFFFFFu, 1.0f, TSlant{});
    }
    // The screen is done only when the player has left it and the fade has stopped, that is, once
    // it is black.
    return mRunning || fade.IsRunning() ? TScreenResult::Running() : TScreenResult::GoTo(TScreenExit::Map);
}

} // namespace zel
