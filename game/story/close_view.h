#pragma once
// The close view of the desk: the room out of focus, a photograph on the desk, and a lens that
// follows the cursor and shows both sharp.
#include "game/story/office_screen.h"

namespace zel {

class TResourcePackage;

class TCloseView : public TOfficeScreen {
public:
    static constexpr float kLensRadius = 80.0f;
    static constexpr int kLensTriangles = 60;

    explicit TCloseView(const TResourcePackage& room) : mRoom(room) {}
    [[nodiscard]] bool Update(TFrameInput& input) override;
    void Draw(const TFrameInput& input) override;

private:
    const TResourcePackage& mRoom;
};

namespace office {
// A disc of triangles at (x, y) showing a picture region 1:1, the picture's texel (u, v) under the
// disc's centre. Positions are of the current draw viewport.
void DrawLens(d3d::TGeometryKeeper& keeper, const d3d::TSprite& picture, float x, float y, float radius,
              float texelX, float texelY, int depth);
} // namespace office

} // namespace zel
