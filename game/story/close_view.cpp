/*
 * Draws the desk close view: a doubled background, the object picture, and two lens discs at the
 * cursor. The first lens samples the room picture shifted by a fixed offset. The second samples
 * the sharp object picture, clipped to the object's rectangle and placed in coordinates relative
 * to it. DrawLens builds a triangle fan and submits it straight to the geometry keeper.
 */
#include "close_view.h"

#include <cmath>
#include <vector>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/packages/regions/room_office.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace room_office = regions::room_office;

constexpr int kBackDepth = 5500;
constexpr int kObjectDepth = 5498;
constexpr int kRoomLensDepth = 5496;
constexpr int kObjectLensDepth = 5495;
constexpr int kObjectX = 492, kObjectY = 210;
// The lens shows the room a little shifted, as a thick glass does.
constexpr float kShiftX = 16.0f, kShiftY = 32.0f;

} // namespace

namespace office {

void DrawLens(d3d::TGeometryKeeper& keeper, const d3d::TSprite& picture, float x, float y, float radius,
              float texelX, float texelY, int depth) {
    if (!picture.mTexture || picture.mWidth <= 0 || picture.mHeight <= 0)
        return;
    const int n = TCloseView::kLensTriangles;
    // Screen size turns pixels into clip space; du and dv turn pixels into the region's texture
    // coordinates, so a disc of radius r spans 2r texels.
    const float dw = keeper.DrawWidth(), dh = keeper.DrawHeight();
    const float du = picture.mUSpan / static_cast<float>(picture.mWidth);
    const float dv = picture.mVSpan / static_cast<float>(picture.mHeight);
    std::vector<d3d::TSpriteVertex> vertices;
    vertices.reserve(static_cast<size_t>(n) + 2);
    auto add = [&](float px, float py) {
        const float tu = picture.mLeftU + (texelX + px - x) * du;
        const float tv = picture.mTopV + (texelY + py - y) * dv;
        // Pixel to clip space with a half-pixel shift: x=0.5 maps to -1 and y=0.5 to +1, since y
        // points down on screen and up in clip space.
        vertices.push_back(d3d::TSpriteVertex{(px - 0.5f) * 2.0f / dw - 1.0f, 1.0f - (py - 0.5f) * 2.0f / dh,
                                              0.0f, 0xFFFFFFFFu, tu, tv});
    };
    add(x, y);
    // k runs to n inclusive, so the last rim vertex repeats the first and closes the fan: n+2
    // vertices in all.
    for (int k = 0; k <= n; ++k) {
        const float a = static_cast<float>(k) * 2.0f * static_cast<float>(M_PI) / static_cast<float>(n);
        add(x + radius * std::cos(a), y + radius * std::sin(a));
    }
    std::vector<uint16_t> indices;
    indices.reserve(3 * static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Each triangle joins the centre with two consecutive rim vertices.
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(k + 1));
        indices.push_back(static_cast<uint16_t>(k + 2));
    }
    keeper.SetBatchState(d3d::TexturedMeshState(picture.mTexture));
    keeper.AddGeometry(n, indices.data(), vertices.data(), static_cast<int>(vertices.size()), depth);
}

} // namespace office

bool TCloseView::Update(TFrameInput& input) {
    Draw(input);
    // Escape leaves the view, except while the office fade is running; the view is drawn in this
    // frame either way.
    return !(input.KeyPressed(tessel::keys::kEscape) && !office::Resources().Fade().IsRunning());
}

void TCloseView::Draw(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    d3d::TDrawParams back;
    back.mScale = 2.0f;
    // Scale 2 draws the background region at twice its size.
    keeper.DrawSprite(mRoom.Region(room_office::kCloseViewBack), 0.0f, 0.0f, kBackDepth, back);
    const d3d::TSprite& object = mRoom.Region(room_office::kCloseViewObject);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, object, kObjectX, kObjectY, kObjectDepth);

    const float x = static_cast<float>(input.mCursorX), y = static_cast<float>(input.mCursorY);
    office::DrawLens(keeper, mRoom.Region(room_office::kRoom), x, y, kLensRadius, x + kShiftX, y + kShiftY,
                     kRoomLensDepth);
    // The sharp object comes from a shared texture: only its own rectangle may show.
    const d3d::TSprite& sharp = mRoom.Region(room_office::kCloseViewSharp);
    // A local object, so the clip spans the following DrawLens call.
    const office::TScreenClip clip(keeper, kObjectX, kObjectY, sharp.mWidth, sharp.mHeight);
    // Positions are relative to the object's corner, matching the clipped viewport, and texel
    // equals position, so this lens shows the sharp picture unshifted.
    office::DrawLens(keeper, sharp, x - kObjectX, y - kObjectY, kLensRadius, x - kObjectX, y - kObjectY,
                     kObjectLensDepth);
}

} // namespace zel
