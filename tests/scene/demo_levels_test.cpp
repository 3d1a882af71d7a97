// The demo game's scenes, read from the generated game folder with their pictures from the level
// texture pack, each played to its end by clicking the findable items through the real hit test.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/resources/level_texture_source.h"
#include "tests/scene/scene_fixture.h"

using namespace zel;

namespace {

void LoadPacked(void* pack, d3d::TImageRoundedToPow2& image, const d3d::TTextureKey& key) {
    TLevelTexturePack::LoadImage(pack, image, key.mPath.c_str());
}

TEST(DemoLevels, EachPlayTypePlaysToItsEnd) {
    const std::string game = VELTRANE_GAME_DIR "/";
    ASSERT_TRUE(std::ifstream(game + "levels/stages/stage01_harbour.rata2lev")) << "no demo data in " << game;
    testing_support::TTempDir user;
    fs::SetPathsForTesting(game.c_str(), user.Path().c_str());
    testing_support::TFakeRenderContext render;
    TLevelTexturePack pack("");
    ASSERT_TRUE(pack.HasPack());
    TPlayer player;
    SetCurrentPlayer(&player);
    const char* const levels[] = {"stage01_harbour", "stage02_study", "stage02_attic",
                                  "stage03_gallery", "stage04_signs", "stage04_constellations"};
    std::set<int> types;
    for (const char* name : levels) {
        SCOPED_TRACE(name);
        TiXmlDocument doc;
        xml::LoadFile((std::string("levels/stages/") + name + ".rata2lev").c_str(), RD_GAME_ROOT, doc);
        TSceneServices services;
        services.mFetch = [&](const char* picture) {
            const TLevelTextureRequest r = pack.Request(picture);
            d3d::TTextureRequest request;
            request.mRoot = r.mRoot;
            request.mPath = r.mPath.c_str();
            request.mLoader = LoadPacked;
            request.mLoaderUser = &pack;
            request.mKeepImage = true;
            return render.mCacher->GetTexture(request);
        };
        TLevelState level(*doc.RootElement(), services);
        types.insert(level.Options().mPlayType);
        const int items = level.Drawing().Count();
        EXPECT_GE(items, 15);
        EXPECT_LE(items, 41);
        EXPECT_TRUE(level.OutsideItems().empty());
        scene_test::PlayToTheEnd(level);
    }
    EXPECT_EQ(types.size(), 6u);
    SetCurrentPlayer(nullptr);
}

} // namespace
