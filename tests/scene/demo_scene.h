#pragma once
// A demo scene of the generated game folder built as the game builds it, its pictures decoded from
// the level texture pack into a texture cache on a fake device (the hit test reads their pixels).
#include <tinyxml.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/resources/level_texture_source.h"
#include "tests/scene/scene_fixture.h"

namespace scene_test {

class TDemoScene {
public:
    // The game folder's paths must be set (fs::SetPathsForTesting).
    explicit TDemoScene(const std::string& name) : mPack(std::make_unique<TLevelTexturePack>("")) {
        TiXmlDocument doc;
        xml::LoadFile(("levels/stages/" + name + ".rata2lev").c_str(), RD_GAME_ROOT, doc);
        TSceneServices services;
        services.mFetch = [this](const char* picture) {
            const TLevelTextureRequest r = mPack->Request(picture);
            d3d::TTextureRequest request;
            request.mRoot = r.mRoot;
            request.mPath = r.mPath.c_str();
            request.mLoader = [](void* pack, d3d::TImageRoundedToPow2& image, const d3d::TTextureKey& key) {
                TLevelTexturePack::LoadImage(pack, image, key.mPath.c_str());
            };
            request.mLoaderUser = mPack.get();
            request.mKeepImage = true;
            return mRender.mCacher->GetTexture(request);
        };
        services.mPlaySound = [](int) {}; // the demo runs are silent
        mLevel = std::make_unique<TLevelState>(*doc.RootElement(), services);
    }

    TLevelState& Level() { return *mLevel; }
    bool HasPack() const { return mPack->HasPack(); }

private:
    testing_support::TFakeRenderContext mRender;
    std::unique_ptr<TLevelTexturePack> mPack;
    std::unique_ptr<TLevelState> mLevel;
};

// Where on the screen a click finds each listed item once it is searchable (a point of its picture
// that no click-absorbing piece or cheese in front takes), in list order; {-1, -1} when none.
inline std::vector<std::pair<int, int>> ListedClickPoints(const TLevelState& level) {
    const TItemsDrawing& d = level.Drawing();
    std::vector<std::pair<int, int>> points;
    for (int item : level.List()) {
        TPointF c[4];
        d.ScreenCorners(item, c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const TPointF& p : c)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        const TPointF centre = d.ScreenCentre(item);
        std::pair<int, int> found{-1, -1};
        const int reach = static_cast<int>(std::max(x1 - x0, y1 - y0)) + 1;
        for (int r = 0; r <= reach && found.first < 0; ++r)
            for (int dy = -r; dy <= r && found.first < 0; ++dy)
                for (int dx = -r; dx <= r && found.first < 0; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r)
                        continue;
                    const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
                    if (!level.IsInPlayArea(static_cast<float>(x), static_cast<float>(y), false) ||
                        !d.Hit(item, x, y, 0))
                        continue;
                    bool taken = false;
                    for (int i = 0; i < item && !taken; ++i)
                        taken = (d.Item(i).mClickAbsorbing || level.IsBonusHint(i)) && d.Hit(i, x, y, 0);
                    if (!taken)
                        found = {ClickX(level, item, x), y};
                }
        points.push_back(found);
    }
    return points;
}

} // namespace scene_test
