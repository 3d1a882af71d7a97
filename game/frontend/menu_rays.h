#pragma once
// The main menu's light rays turning behind the floating title, kept off the button panel by
// clipping, and the title itself drawn once into a texture that sways gently.
#include "game/common/zel_base.h"
#include "tessel/d3d/sprite.h"
#include "tessel/d3d/texture_cacher.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TMenuLogo {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 128;
    static constexpr int kBaseX = 780;
    static constexpr int kBaseY = 200;
    static constexpr int kDepth = 12;

    TMenuLogo();
    // Redraws the title into its texture when that was lost, moves it on by dt and draws it.
    void UpdateAndDraw(const TFrameInput& input, float dt);

private:
    void Render(const TFrameInput& input);

    d3d::TTextureRef mTarget;
    float mTime = 0.0f;
    float mBaseY;
};

class TMenuRays {
public:
    static constexpr int kTopBandEdge = 206;
    static constexpr int kBottomBandEdge = 620;
    static constexpr int kCentreX = 778;
    static constexpr int kStripCount = 5;

    TMenuRays();
    // dt is the menu's: zero while a dialog holds the input, so the rays stand still.
    void UpdateAndDraw(const TFrameInput& input, float dt);
    float Angle() const { return mAngle; }

private:
    void DrawPair(const TFrameInput& input, float x, float y, float scale, int depth);

    float mAngle = 0.0f;
    TMenuLogo mLogo;
    d3d::TSprite mLowerStrips[kStripCount];
    d3d::TSprite mUpperStrips[kStripCount];
};

} // namespace zel
