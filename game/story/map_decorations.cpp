#include "map_decorations.h"

#include <cmath>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/frontend/ui_resources.h"
#include "game/packages/regions/global.h"

namespace zel {

namespace {

namespace global = regions::global;

// Back to front: the larger the depth, the further back.
constexpr int kBackgroundDepth = 7102;
constexpr int kCloudsDepth = 7050;
constexpr int kDeadHouseLightDepth = 7040;
constexpr int kDeadHouseDepth = 7030;
constexpr int kDeadHouseFogDepth = 7020;
constexpr int kSmokeDepth = 7010;
constexpr int kCityLightsDepth = 7000;
constexpr int kSeaDepth = 6990;
constexpr int kSeaWaterDepth = 6980;
constexpr int kDetailsDepth = 6970;
constexpr int kBarDepth = 5940;

constexpr int kSeaTop = 466;
constexpr int kBarTop = 586;

// Chimneys of the city picture the smoke rises from.
constexpr int kChimneyX[TMapDecorations::kSmokeEmitters] = {150, 300, 470, 640, 824, 958};
constexpr int kChimneyY[TMapDecorations::kSmokeEmitters] = {226, 222, 206, 230, 254, 214};
constexpr float kPuffLife = 4.0f;

// Harbour lamps along the quay.
constexpr int kLampX[] = {120, 330, 610, 880};
constexpr int kQuayY = 446;

d3d::TDrawParams Centred(float alpha, bool additive = false) {
    d3d::TDrawParams p;
    p.mHAlign = 1;
    p.mVAlign = 1;
    p.SetAlpha(alpha);
    if (additive)
        p.mDestBlend = d3d::BLEND_ONE;
    return p;
}

} // namespace

TMapDecorations::TMapDecorations() {
    // The puffs of each chimney start spread over their life, so the smoke is there from the first frame.
    for (int e = 0; e < kSmokeEmitters; ++e)
        for (int k = 0; k < kPuffsPerEmitter; ++k)
            mPuffAge[e][k] =
                kPuffLife * (static_cast<float>(k) + 0.37f * static_cast<float>(e)) / kPuffsPerEmitter;
}

void TMapDecorations::Update(const TFrameInput& input, int openCount) {
    mTime += input.mDt;
    for (auto& emitter : mPuffAge)
        for (float& age : emitter) {
            age += input.mDt;
            if (age >= kPuffLife)
                age -= kPuffLife;
        }
    if (!input.mMainLoop)
        return;
    d3d::TGeometryKeeper& context = DrawContext(input);
    IUiResources& ui = Ui();
    const float t = mTime;

    const int background =
        openCount >= kLateBackgroundFrom ? global::kMapBackgroundLate : global::kMapBackground;
    context.DrawSpriteSimple(0xFFFFFFFFu, ui.Region(background), 0, 0, kBackgroundDepth);

    // Clouds drift slowly to the right and wrap around.
    const d3d::TSprite& clouds = ui.Region(global::kMapClouds);
    const float cloudShift = std::fmod(t * 6.0f, static_cast<float>(clouds.mWidth));
    for (int k = -1; k <= 0; ++k) {
        d3d::TDrawParams p;
        p.SetAlpha(0.8f);
        context.DrawSprite(clouds, cloudShift + static_cast<float>(k * clouds.mWidth), 20.0f, kCloudsDepth,
                           p);
    }

    // The haunted house on the hill: a green light breathing behind it, fog creeping in front.
    const d3d::TSprite& house = ui.Region(global::kMapDeadHouse);
    context.DrawSpriteSimple(0xFFFFFFFFu, house, -6, 50, kDeadHouseDepth);
    context.DrawSprite(ui.Region(global::kMapDeadHouseLight), 60.0f, 134.0f, kDeadHouseLightDepth,
                       Centred(0.45f + 0.35f * std::sin(t * 1.3f), true));
    const d3d::TSprite& fog = ui.Region(global::kMapDeadHouseFog);
    context.DrawSprite(fog, 40.0f + 30.0f * std::sin(t * 0.4f), 190.0f, kDeadHouseFogDepth, Centred(0.8f));

    // City lights flicker a little.
    context.DrawSprite(ui.Region(global::kMapCityLights), 0.0f, 160.0f, kCityLightsDepth, [&] {
        d3d::TDrawParams p;
        p.mDestBlend = d3d::BLEND_ONE;
        p.SetAlpha(0.75f + 0.2f * std::sin(t * 2.1f) * std::sin(t * 0.7f));
        return p;
    }());

    // Chimney smoke: puffs rise, grow and fade.
    const d3d::TSprite& smoke = ui.Region(global::kMapSmoke);
    for (int e = 0; e < kSmokeEmitters; ++e)
        for (float age : mPuffAge[e]) {
            const float f = age / kPuffLife;
            d3d::TDrawParams p = Centred(0.55f * std::sin(f * 3.14159f));
            p.mScale = 0.4f + 1.2f * f;
            context.DrawSprite(smoke,
                               static_cast<float>(kChimneyX[e]) + 18.0f * f + 4.0f * std::sin(age * 2.0f),
                               static_cast<float>(kChimneyY[e]) - 60.0f * f, kSmokeDepth, p);
        }

    // The sea and its ripples sliding past.
    context.DrawSpriteSimple(0xFFFFFFFFu, ui.Region(global::kMapSea), 0, kSeaTop, kSeaDepth);
    const d3d::TSprite& water = ui.Region(global::kMapSeaWater);
    const float waterShift = std::fmod(t * 12.0f, static_cast<float>(water.mWidth));
    for (float x = -waterShift; x < kScreenWidth; x += static_cast<float>(water.mWidth))
        context.DrawSprite(water, x, static_cast<float>(kSeaTop + 4), kSeaWaterDepth, d3d::TDrawParams{});

    // Harbour lamps, a ship's light crossing the bay and a gull circling over the quay.
    const d3d::TSprite& lamp = ui.Region(global::kMapLamp);
    for (int i = 0; i < 4; ++i)
        context.DrawSprite(lamp, static_cast<float>(kLampX[i]), static_cast<float>(kQuayY), kDetailsDepth,
                           Centred(0.7f + 0.25f * std::sin(t * 3.0f + static_cast<float>(i) * 1.7f), true));
    const float shipX = std::fmod(t * 14.0f, 1200.0f) - 90.0f;
    context.DrawSprite(ui.Region(global::kMapShip), shipX, 520.0f, kDetailsDepth,
                       Centred(0.6f + 0.4f * std::sin(t * 5.0f), true));
    context.DrawSprite(ui.Region(global::kMapGull), 700.0f + 120.0f * std::cos(t * 0.5f),
                       110.0f + 30.0f * std::sin(t * 1.0f), kDetailsDepth, Centred(1.0f));

    // The location bar's frame: two caps and the middle stretched between them.
    const d3d::TSprite& left = ui.Region(global::kMapLocationBarLeft);
    const d3d::TSprite& middle = ui.Region(global::kMapLocationBarMiddle);
    const d3d::TSprite& right = ui.Region(global::kMapLocationBarRight);
    context.DrawSpriteSimple(0xFFFFFFFFu, left, 0, kBarTop, kBarDepth);
    context.DrawSpriteSimple(0xFFFFFFFFu, right, kScreenWidth - right.mWidth, kBarTop, kBarDepth);
    d3d::TDrawParams stretch;
    stretch.mScaleX =
        static_cast<float>(kScreenWidth - left.mWidth - right.mWidth) / static_cast<float>(middle.mWidth);
    context.DrawSprite(middle, static_cast<float>(left.mWidth), static_cast<float>(kBarTop), kBarDepth + 1,
                       stretch);
}

} // namespace zel
