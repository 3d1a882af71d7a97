// The demo game's scenes, read from the generated game folder with their pictures from the level
// texture pack: how full they are, that every searchable item is in sight, off the HUD and found by
// the real hit test, and that each is played to its end by clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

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
        // A differences scene has fewer, subtler differences to compare for.
        const bool differences = level->Options().mPlayType == PT_BY_DIFF;
        EXPECT_GE(listed.size(), differences ? 7u : 15u);
        EXPECT_LE(listed.size(), differences ? 10u : 40u);
        EXPECT_GE(decoys, 80);
        EXPECT_LE(decoys, 150);
    }
    EXPECT_EQ(types.size(), 6u);
    for (const auto& t : types)
        EXPECT_GE(t.second, 2) << "play type " << t.first;
}

// The demo scenes and the story's scenes of the same places.
std::vector<std::string> AllScenes() {
    std::vector<std::string> levels(std::begin(scene_test::kDemoScenes), std::end(scene_test::kDemoScenes));
    levels.insert(levels.end(), std::begin(scene_test::kStoryScenes), std::end(scene_test::kStoryScenes));
    return levels;
}

TEST_F(DemoLevels, SearchableItemsAreInSightOffTheHudAndClickable) {
    for (const std::string& name : AllScenes()) {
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

// The words of a picture's key: "scenes/x/d17_pipe_wrench.mjp" is pipe, wrench; a decoy's number and
// a group member's ("apple_2") are no words.
std::set<std::string> KeyWords(const std::string& picture) {
    std::string key = picture.substr(picture.find_last_of('/') + 1);
    key = key.substr(0, key.rfind(".mjp"));
    std::set<std::string> words;
    std::string word;
    for (char c : key + "_") {
        if (c != '_') {
            word += c;
            continue;
        }
        const bool number = !word.empty() && std::all_of(word.begin() + (word[0] == 'd' ? 1 : 0), word.end(),
                                                         [](char d) { return d >= '0' && d <= '9'; });
        if (word.size() > 2 && !number)
            words.insert(word);
        word.clear();
    }
    return words;
}

// A decoy like a listed thing (four clocks in a scene that lists a clock) would charge a miss for the
// "wrong" one: no decoy's key shares a word with a listed thing's key, in the demo scenes and in the
// story's levels that list other things of them.
TEST_F(DemoLevels, NoDecoySharesAWordWithAListedThing) {
    for (const std::string& name : AllScenes()) {
        SCOPED_TRACE(name);
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        const std::set<int> listed(level->List().begin(), level->List().end());
        std::map<std::string, std::string> listedWords;
        for (int i : listed)
            for (const std::string& w : KeyWords(level->Drawing().Item(i).Name()))
                listedWords[w] = level->Drawing().Item(i).Name();
        ASSERT_FALSE(listedWords.empty());
        int decoys = 0;
        for (int i = 0; i < level->Drawing().Count(); ++i) {
            const TItemRecord& r = level->Drawing().Item(i);
            if (listed.count(i) || r.mBackground || r.mClickAbsorbing || level->IsBonusHint(i))
                continue;
            // In a differences scene the listed thing is a change, drawn in one picture over the thing it
            // changes: that thing is the difference's own, not a look-alike.
            if (r.Name().size() > 10 && r.Name().compare(r.Name().size() - 10, 10, "_under.mjp") == 0)
                continue;
            ++decoys;
            for (const std::string& w : KeyWords(r.Name())) {
                const auto same = listedWords.find(w);
                if (same != listedWords.end())
                    ADD_FAILURE() << r.Name() << " looks like " << same->second;
            }
        }
        EXPECT_GE(decoys, 80);
    }
}

// A differences scene asks to compare for several kinds of change: a thing there in one picture only
// (no "_under" picture), one changed in place (the listed picture over its "_under" in the same box: a
// colour, a part, the way it faces, a clock's number) and one moved aside (the listed picture reaches
// well beyond its "_under", whose place it paints over with the room).
TEST_F(DemoLevels, DifferencesAreOfSeveralKinds) {
    int scenes = 0;
    for (const char* name : scene_test::kDemoScenes) {
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        if (level->Options().mPlayType != PT_BY_DIFF)
            continue;
        SCOPED_TRACE(name);
        ++scenes;
        const TItemsDrawing& d = level->Drawing();
        std::map<std::string, int> byName;
        for (int i = 0; i < d.Count(); ++i)
            byName[d.Item(i).Name()] = i;
        auto width = [&](int i) {
            TPointF c[4];
            d.ScreenCorners(i, c);
            float x0 = c[0].x, x1 = c[0].x;
            for (const TPointF& p : c)
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            return x1 - x0;
        };
        int whole = 0, inPlace = 0, moved = 0;
        for (int item : std::set<int>(level->List().begin(), level->List().end())) {
            const std::string n = d.Item(item).Name();
            const auto under = byName.find(n.substr(0, n.size() - 4) + "_under.mjp");
            if (under == byName.end())
                ++whole;
            else if (width(item) >= width(under->second) + 20)
                ++moved;
            else
                ++inPlace;
        }
        EXPECT_GE(whole, 1);
        EXPECT_GE(moved, 1);
        EXPECT_GE(inPlace, 4);
    }
    EXPECT_EQ(scenes, 2);
}

// Clutter stands on shelves, tables and crates: a heap on the floor strip along the bottom of the
// picture reads as a prototype. At most a quarter of a scene's decoys end in the bottom 128 pixels.
TEST_F(DemoLevels, ClutterStandsOnTheFurnitureNotOnTheFloor) {
    for (const std::string& name : AllScenes()) {
        SCOPED_TRACE(name);
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        const std::set<int> listed(level->List().begin(), level->List().end());
        int decoys = 0, onTheFloor = 0;
        for (int i = 0; i < level->Drawing().Count(); ++i) {
            const TItemRecord& r = level->Drawing().Item(i);
            if (listed.count(i) || r.mBackground || r.mClickAbsorbing || level->IsBonusHint(i))
                continue;
            TPointF c[4];
            level->Drawing().ScreenCorners(i, c);
            const float bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            ++decoys;
            onTheFloor += bottom > 640.0f ? 1 : 0;
        }
        ASSERT_GT(decoys, 0);
        EXPECT_LE(onTheFloor * 4, decoys) << onTheFloor << " of " << decoys << " decoys on the floor";
    }
}

TEST_F(DemoLevels, EveryScenePlaysToItsEndByClickingItsItems) {
    for (const std::string& name : AllScenes()) {
        SCOPED_TRACE(name);
        scene_test::TDemoScene scene(name);
        TLevelState* level = &scene.Level();
        scene_test::PlayToTheEnd(*level);
    }
}

} // namespace
