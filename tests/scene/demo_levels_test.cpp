// The demo game's scenes, read from the generated game folder with their pictures from the level
// texture pack: how full they are, that every searchable item is in sight, off the HUD and found by
// the real hit test, and that each is played to its end by clicking.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "tests/scene/demo_scene.h"
#include "tests/scene/demo_scenes.h"

using namespace zel;

namespace {

class DemoLevels : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::ifstream(mGame + "levels/stages/stage01_harbour.rata2lev"))
            << "no demo data in " << mGame;
        fs::SetPathsForTesting(mGame.c_str(), mUser.Path().c_str());
        SetCurrentPlayer(&mPlayer);
    }
    void TearDown() override { SetCurrentPlayer(nullptr); }

    const std::string mGame = VELTRANE_GAME_DIR "/";
    testing_support::TTempDir mUser;
    TPlayer mPlayer;
};

// The share of an item's opaque pixels that no item drawn in front of it covers.
double VisibleShare(const TLevelState& level, int item) {
    const TItemsDrawing& d = level.Drawing();
    auto box = [&](int i, float& x0, float& y0, float& x1, float& y1) {
        TPointF c[4];
        d.ScreenCorners(i, c);
        x0 = x1 = c[0].x, y0 = y1 = c[0].y;
        for (const TPointF& p : c)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    float x0, y0, x1, y1;
    box(item, x0, y0, x1, y1);
    std::vector<int> front; // earlier in the file is nearer; the background is never in front
    for (int i = 0; i < item; ++i) {
        float a0, b0, a1, b1;
        box(i, a0, b0, a1, b1);
        if (!d.Item(i).mBackground && a0 < x1 && x0 < a1 && b0 < y1 && y0 < b1)
            front.push_back(i);
    }
    int opaque = 0, seen = 0;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (!d.HitsPixel(item, fx, fy))
                continue;
            ++opaque;
            seen += std::none_of(front.begin(), front.end(), [&](int i) { return d.HitsPixel(i, fx, fy); })
                        ? 1
                        : 0;
        }
    return opaque > 0 ? static_cast<double>(seen) / opaque : 0.0;
}

TEST_F(DemoLevels, EveryPlayTypeHasTwoFullScenes) {
    std::map<int, int> types;
    for (const char* name : scene_test::kDemoScenes) {
        SCOPED_TRACE(name);
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        ++types[level->Options().mPlayType];
        const std::set<int> listed(level->List().begin(), level->List().end());
        int decoys = 0;
        for (int i = 0; i < level->Drawing().Count(); ++i) {
            const TItemRecord& r = level->Drawing().Item(i);
            decoys +=
                !listed.count(i) && !r.mBackground && !r.mClickAbsorbing && !level->IsBonusHint(i) ? 1 : 0;
        }
        EXPECT_GE(listed.size(), 15u);
        EXPECT_LE(listed.size(), 40u);
        EXPECT_GE(decoys, 80);
        EXPECT_LE(decoys, 150);
    }
    EXPECT_EQ(types.size(), 6u);
    for (const auto& t : types)
        EXPECT_GE(t.second, 2) << "play type " << t.first;
}

TEST_F(DemoLevels, SearchableItemsAreInSightOffTheHudAndClickable) {
    for (const char* name : scene_test::kDemoScenes) {
        SCOPED_TRACE(name);
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        EXPECT_TRUE(level->OutsideItems().empty());
        for (int item : std::set<int>(level->List().begin(), level->List().end())) {
            SCOPED_TRACE(level->Drawing().Item(item).Name());
            TPointF corners[4];
            level->Drawing().ScreenCorners(item, corners);
            for (const TPointF& c : corners)
                EXPECT_TRUE(level->IsInPlayArea(c.x, c.y, false)) << c.x << ", " << c.y;
            EXPECT_GE(VisibleShare(*level, item), 0.4);
        }
    }
}

TEST_F(DemoLevels, EveryScenePlaysToItsEndByClickingItsItems) {
    for (const char* name : scene_test::kDemoScenes) {
        SCOPED_TRACE(name);
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        scene_test::PlayToTheEnd(*level);
    }
}

} // namespace
