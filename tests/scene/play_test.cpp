/*
 * Plays levels built by TSceneFixture and checks hits, finds, misses, flights, hints, signs and
 * the tasks around a level. Tests act through Click for single clicks, or through Update with a
 * TTestFrame carrying the pointer, a button flag and a step time. The fixture records played
 * sounds in mSounds and keeps hints and flags in mPlayer. Items get a transparent border, so a 40
 * px item at x 100 is opaque only from 104 to 135. Drawing tests swap in art callbacks and a
 * recording device to count what a frame draws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/audio/sounds_global.h"
#include "game/core/level_clock.h"
#include "game/localization/game_strings.h"
#include "game/scene/play_level_task.h"
#include "game/scene/scene_hud.h"
#include "tessel/main_loop/main_loop.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/error_text.h"
#include "tests/support/recording_batch_device.h"

using namespace zel;
using scene_test::Item;
using scene_test::LevelXml;
using scene_test::Objects;
using scene_test::TSceneFixture;
using scene_test::TTestFrame;
using scene_test::TTestItem;
using testing_support::ErrorOf;

namespace {

// The centre in whole pixels; an item at x 260 that is 40 wide gives 280.
int Centre(const TTestItem& t, bool y) {
    return y ? t.mY + t.mH / 2 : t.mX + t.mW / 2;
}

// Frames until the level reports it has been played (bounded).
int RunUntilDone(TLevelState& level, int x = 0, int y = 0, int maxFrames = 6000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        TTestFrame f(x, y, false);
        if (!level.Update(f.mInput))
            return frame;
    }
    return -1;
}

// Image rows count from the bottom, so the opaque y range 205..236 is one below the picture's
// 204..235. The last argument is the tolerance: a point is a hit if opaque pixels lie within it
// along the point's row or column. A point 4 and 4 away diagonally misses, though about 5.7 from
// the corner, because diagonals are not searched.
TEST(Play, ToleranceAlongRowsAndColumnsOnly) {
    TSceneFixture f;
    TTestItem cup = Item("cup.png", 100, 200, 40, 40); // opaque from (104, 204) to (135, 235)
    f.WriteItems("lvl", {cup});
    const auto level = f.Level(LevelXml("by_class", "", Objects({"cup"})));
    const TItemsDrawing& d = level->Drawing();
    // Opaque screen pixels: x 104..135 and, image rows counting from the bottom, y 205..236.
    EXPECT_TRUE(d.Hit(1, 104, 205, 0));
    EXPECT_FALSE(d.Hit(1, 103, 205, 0));
    EXPECT_FALSE(d.Hit(1, 104, 204, 0));
    EXPECT_TRUE(d.Hit(1, 99, 220, 6));   // 5 to the left of the opaque edge
    EXPECT_TRUE(d.Hit(1, 120, 200, 6));  // 5 above
    EXPECT_TRUE(d.Hit(1, 141, 236, 6));  // 6 to the right, on the bottom row
    EXPECT_FALSE(d.Hit(1, 97, 220, 6));  // 7 away
    EXPECT_FALSE(d.Hit(1, 100, 201, 6)); // 4 and 4 away diagonally
    EXPECT_FALSE(d.Hit(1, 99, 220, 0));
}

// The border alpha is set to 64 and texel (1, 1) raised to 65; a pixel needs alpha above 64 to
// count as a hit. Points are pixel centres of the item placed at (100, 200).
TEST(Play, AlphaSixtyFourIsTransparentSixtyFiveOpaque) {
    TSceneFixture f;
    TTestItem cup = Item("cup.png", 100, 200, 40, 40);
    cup.mBorderAlpha = 64;
    f.WriteItems("lvl", {cup});
    f.SetAlpha("cup.png", 1, 1, 65);
    const auto level = f.Level(LevelXml("by_class", "", Objects({"cup"})));
    EXPECT_FALSE(level->Drawing().HitsPixel(1, 102.5f, 202.5f)); // texel (2, 2): alpha 64
    EXPECT_TRUE(level->Drawing().HitsPixel(1, 101.5f, 201.5f));  // texel (1, 1): alpha 65
}

// Only three of the seven are searchable at once. Clicking the fourth item is a miss and leaves it
// present. Finding the first removes it and makes the fourth (state 4) searchable, with the
// item-found sound played once.
TEST(Play, ShowLimitThreeOfSeven) {
    TSceneFixture f;
    std::vector<TTestItem> items;
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) {
        items.push_back(Item("i" + std::to_string(i) + ".png", 50 + 70 * i, 600));
        names.push_back("i" + std::to_string(i));
    }
    f.WriteItems("lvl", items);
    const auto level = f.Level(LevelXml("by_name", "objects_show_limit='3'", Objects(names)));
    EXPECT_EQ(level->SearchableItems(), (std::vector<int>{1, 2, 3}));
    // The fourth cannot be found yet: its click is a miss.
    level->Click(Centre(items[3], false), Centre(items[3], true));
    EXPECT_TRUE(level->States()[4].mPresent);
    EXPECT_EQ(level->Misses().Records(), 1u);
    level->Click(Centre(items[1], false), Centre(items[1], true));
    EXPECT_FALSE(level->States()[2].mPresent);
    EXPECT_EQ(level->SearchableItems(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(f.mSounds, (std::vector<int>{GSE_ITEM_FOUND}));
}

// With one special last entry, c is not searchable while a or b remain: clicking it leaves it
// present. Once both are found it is the only searchable item, and the same click finds it.
TEST(Play, LastIsSpecialWaitsUntilItIsTheOnlyOne) {
    TSceneFixture f;
    const std::vector<TTestItem> items = {Item("a.png", 100, 300), Item("b.png", 200, 300),
                                          Item("c.png", 300, 300)};
    f.WriteItems("lvl", items);
    const auto level = f.Level(LevelXml("by_class", "last_is_special='1'", Objects({"a", "b", "c"})));
    EXPECT_EQ(level->SearchableItems(), (std::vector<int>{1, 2}));
    level->Click(320, 320);
    EXPECT_TRUE(level->States()[3].mPresent);
    level->Click(120, 320);
    level->Click(220, 320);
    EXPECT_EQ(level->SearchableItems(), (std::vector<int>{3}));
    level->Click(320, 320);
    EXPECT_FALSE(level->States()[3].mPresent);
}

// The screen is two 512 px pictures. With the left half chosen, an x on the right folds back by
// 512, 700 giving 188, so a click on the right picture finds the left spot. The right half maps
// the other way. The right picture is not counted as play area here.
TEST(Play, ByDiffLeftFoldsClicksOntoTheLeftHalf) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("spot.png", 168, 300)}); // covers x 172..203 opaque
    const auto level = f.Level(LevelXml("by_diff", "diff_half='left'", Objects({"spot"})));
    EXPECT_EQ(level->FoldX(700), 188);
    EXPECT_EQ(level->FoldX(188), 188);
    level->Click(700, 320);
    EXPECT_FALSE(level->States()[1].mPresent);
    EXPECT_FALSE(level->IsInPlayArea(700.0f, 320.0f, false));

    const auto right = f.Level(LevelXml("by_diff", "diff_half='right'", Objects({"spot"})));
    EXPECT_EQ(right->FoldX(188), 700);
    EXPECT_EQ(right->FoldX(700), 700);
}

// An item under the bonus folder is a bonus hint; cheese_knife.png is not. The bonus takes no
// tolerance: a click on its border at 400 does not take it. The hit at 420 removes it without a
// miss and makes a hint pickup rather than a flying item. About 3.3 s of frames later the pickup
// has landed and added one hint.
TEST(Play, BonusHintNeedsAnExactClickAndIsNeverAMiss) {
    TSceneFixture f;
    const std::vector<TTestItem> items = {Item("cup.png", 100, 300), Item("bonus/cheese_01.png", 400, 300),
                                          Item("cheese_knife.png", 500, 300)};
    f.WriteItems("lvl", items);
    const auto level = f.Level(LevelXml("by_class", "", Objects({"cup"})));
    EXPECT_TRUE(level->IsBonusHint(2));
    EXPECT_FALSE(level->IsBonusHint(3));
    level->Click(400, 320); // its transparent border: the bonus needs an exact hit, so this is a plain miss
    EXPECT_TRUE(level->States()[2].mPresent);
    const size_t misses = level->Misses().Records();
    level->Click(420, 320);
    EXPECT_FALSE(level->States()[2].mPresent);
    EXPECT_EQ(level->Misses().Records(), misses);
    EXPECT_EQ(level->Hint().Pickups().size(), 1u);
    EXPECT_EQ(f.mSounds.back(), GSE_HINT_FOUND);
    EXPECT_TRUE(level->Flying().empty());
    // The pickup lands after 3 s and adds a hint.
    const int before = f.mPlayer.mNumHints;
    for (int i = 0; i < 200; ++i) {
        TTestFrame frame(0, 0, false);
        level->Update(frame.mInput);
    }
    EXPECT_EQ(f.mPlayer.mNumHints, before + 1);
    EXPECT_TRUE(level->Hint().Pickups().empty());
}

// A frame record with a batcher behind it, to see what a frame draws.
struct TDrawnFrame {
    // mRender and mDevice are declared before mLoop and mKeeper, so they are built first; the loop
    // takes the render's manager and the keeper the device.
    TDrawnFrame() : mLoop(*mRender.mManager), mKeeper(mDevice) {
        mKeeper.SetScreenSize(1024, 768);
        mLoop.SetGeometryKeeper(&mKeeper);
        mInput.mMainLoop = &mLoop;
        mInput.mDt = 1.0f / 60.0f;
    }
    // The sprites drawn since the last call (two triangles each).
    int FlushSprites() {
        mDevice.mDraws.clear();
        mKeeper.Flush();
        mKeeper.ResetFrame();
        int triangles = 0;
        for (const auto& d : mDevice.mDraws)
            triangles += d.mPrimitiveCount;
        return triangles / 2;
    }
    testing_support::TFakeRenderContext mRender;
    tessel::TMainLoop mLoop;
    testing_support::TRecordingDevice mDevice;
    tessel::d3d::TGeometryKeeper mKeeper;
    TFrameInput mInput;
};

// Update must draw nothing and ask for no art, and only DrawPickups draws the pickup's ten
// sparkles. A scene whose art is empty throws, naming the region it could not draw, only when it
// draws, so Click and Update still run.
TEST(Play, HintPickupIsDrawnByTheDrawPathOnly) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("cup.png", 100, 300), Item("bonus/cheese_01.png", 400, 300)});
    const auto doc = f.Parse(LevelXml("by_class", "", Objects({"cup"})));
    TSceneServices services = f.Services();
    std::vector<int> regions;
    d3d::TSprite sparkle;
    sparkle.mWidth = sparkle.mHeight = 24;
    services.mArt.mRegion = [&](int region) -> const d3d::TSprite& {
        regions.push_back(region);
        return sparkle;
    };
    TLevelState level(*doc->RootElement(), services);
    level.Click(420, 320);
    ASSERT_EQ(level.Hint().Pickups().size(), 1u);

    TDrawnFrame frame;
    level.Update(frame.mInput);
    EXPECT_EQ(frame.FlushSprites(), 0);
    EXPECT_TRUE(regions.empty());
    level.Hint().DrawPickups(frame.mInput);
    EXPECT_EQ(frame.FlushSprites(), 10); // the pickup's ten sparkles
    EXPECT_EQ(regions, std::vector<int>{kRegionSparkle});

    // Without the pictures the scene cannot draw it, and says so; its play goes on.
    services.mArt = TSceneArt{};
    TLevelState bare(*doc->RootElement(), services);
    bare.Click(420, 320);
    bare.Update(frame.mInput);
    EXPECT_EQ(ErrorOf([&] { bare.Hint().DrawPickups(frame.mInput); }),
              "the scene has no pictures to draw region 17 with");
}

// A found difference is ringed on both pictures, so the player sees where it was once it is gone, and
// the rings stay to the level's end; other play types draw none.
TEST(Play, ByDiffRingsEachFoundDifferenceOnBothPictures) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("spot.png", 168, 300), Item("dot.png", 300, 500)});
    const auto doc = f.Parse(LevelXml("by_diff", "diff_half='left'", Objects({"spot", "dot"})));
    TSceneServices services = f.Services();
    std::vector<int> regions;
    d3d::TSprite line;
    line.mWidth = line.mHeight = 4;
    services.mArt.mRegion = [&](int region) -> const d3d::TSprite& {
        regions.push_back(region);
        return line;
    };
    TLevelState level(*doc->RootElement(), services);
    TDrawnFrame frame;
    int hudX = 0, hudY = 0;
    level.Draw(frame.mInput, false, hudX, hudY);
    EXPECT_TRUE(level.DiffRings().empty());
    EXPECT_EQ(std::count(regions.begin(), regions.end(), kRegionTraceLine), 0);

    level.Click(700, 320); // the spot, clicked on the right picture
    EXPECT_FALSE(level.States()[1].mPresent);
    std::vector<TDiffRing> rings = level.DiffRings();
    ASSERT_EQ(rings.size(), 2u);
    const TPointF centre = level.Drawing().ScreenCentre(1);
    const TPointF size = level.Drawing().ScreenSize(1);
    EXPECT_FLOAT_EQ(rings[0].mCentre.x, centre.x);
    EXPECT_FLOAT_EQ(rings[1].mCentre.x, centre.x + 512.0f);
    EXPECT_FLOAT_EQ(rings[0].mCentre.y, centre.y);
    EXPECT_FLOAT_EQ(rings[1].mCentre.y, centre.y);
    for (const TDiffRing& r : rings)
        EXPECT_GT(r.mRadius, 0.5f * std::max(size.x, size.y)); // around the whole thing

    // After its flight and the other difference's, both stay ringed on both pictures.
    level.Click(320, 520);
    RunUntilDone(level);
    rings = level.DiffRings();
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_LT(rings[2].mCentre.x, 512.0f);
    EXPECT_GT(rings[3].mCentre.x, 512.0f);
    regions.clear();
    frame.FlushSprites();
    level.Draw(frame.mInput, false, hudX, hudY);
    EXPECT_GT(std::count(regions.begin(), regions.end(), kRegionTraceLine), 0);
    EXPECT_GE(frame.FlushSprites(), 4 * 20); // every ring a closed line of short pieces

    const auto byClass = f.Level(LevelXml("by_class", "", Objects({"spot", "dot"})));
    byClass->Click(188, 320);
    EXPECT_FALSE(byClass->States()[1].mPresent);
    EXPECT_TRUE(byClass->DiffRings().empty());
}

// A level without a fetch callback fails as it is built. A level without a sound callback builds
// fine and fails at its first sound, the find on the click, naming the event.
TEST(Play, MissingSceneServicesFailByName) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("cup.png", 100, 300)});
    const auto doc = f.Parse(LevelXml("by_class", "", Objects({"cup"})));
    TSceneServices noPictures = f.Services();
    noPictures.mFetch = nullptr;
    EXPECT_EQ(ErrorOf([&] { TLevelState level(*doc->RootElement(), noPictures); }),
              "the level 'levels/data/lvl' has no way to load its pictures");
    TSceneServices noSound = f.Services();
    noSound.mPlaySound = nullptr;
    TLevelState level(*doc->RootElement(), noSound);
    EXPECT_EQ(ErrorOf([&] { level.Click(120, 320); }),
              "the level 'levels/data/lvl' has no way to play sound event " + std::to_string(GSE_ITEM_FOUND));
}

// An exact click on an absorbing item is swallowed: no miss, and the cup behind the point is not
// found. Its transparent border gives no such cover, so a click there is a miss.
TEST(Play, ClickAbsorbingItemsSwallowExactClicks) {
    TSceneFixture f;
    TTestItem vase = Item("vase.png", 100, 300);
    vase.mAbsorbing = true;
    f.WriteItems("lvl", {vase, Item("cup.png", 300, 300)});
    const auto level = f.Level(LevelXml("by_class", "", Objects({"cup"})));
    level->Click(120, 320);
    EXPECT_EQ(level->Misses().Records(), 0u);
    EXPECT_TRUE(level->States()[1].mPresent);
    level->Click(102, 320); // its transparent border: a miss
    EXPECT_EQ(level->Misses().Records(), 1u);
}

// An item under the top-right panel is reported by file name, removed and never searchable. For
// listed types the list panel also takes the right edge: (900, 300) is out of play for by_name but
// in play for the by_class level.
TEST(Play, ItemUnderTheTopRightPanelIsReportedAndUnfindable) {
    TSceneFixture f;
    const std::vector<TTestItem> items = {Item("hidden.png", 930, 20, 40, 40), Item("cup.png", 100, 300)};
    f.WriteItems("lvl", items);
    const auto level = f.Level(LevelXml("by_class", "", Objects({"hidden", "cup"})));
    EXPECT_EQ(level->OutsideItems(), (std::vector<std::string>{"hidden.png"}));
    EXPECT_FALSE(level->States()[1].mPresent);
    EXPECT_FALSE(level->IsSearchable(1));
    EXPECT_FALSE(level->IsInPlayArea(950.0f, 40.0f, false));
    EXPECT_TRUE(level->IsInPlayArea(500.0f, 400.0f, false));
    // Under the list panel for listed types, in the open for the others.
    EXPECT_FALSE(f.Level(LevelXml("by_name", "objects_show_limit='2'", Objects({"cup"})))
                     ->IsInPlayArea(900, 300, false));
    EXPECT_TRUE(level->IsInPlayArea(900.0f, 300.0f, false));
}

// After the last find no items remain, but Update keeps the level running until the flight ends.
// At 60 frames a second, astral ends near frame 90 (1.5 s). Basket runs past frame 123 (2.05 s)
// because its trail fades after landing. The flight sound plays once per level.
TEST(Play, LevelDoesNotEndWhileTheLastItemFlies) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("cup.png", 100, 300)});
    for (const char* type : {"to_basket", "to_astral"}) {
        const auto level = f.Level(LevelXml("by_class", "", Objects({"cup"}), type));
        level->Click(120, 320);
        EXPECT_FALSE(level->HasRemainingItems());
        ASSERT_EQ(level->Flying().size(), 1u);
        // 1/60 s frames: astral ends with the glow (1.5 s), basket trails land at 2.05 s and fade after.
        const int frames = RunUntilDone(*level);
        if (std::string(type) == "to_astral")
            EXPECT_NEAR(frames, 90, 2);
        else
            EXPECT_GT(frames, 123);
        EXPECT_EQ(std::count(f.mSounds.begin(), f.mSounds.end(), GSE_ITEM_START_FLIGHT), 1);
        f.mSounds.clear();
    }
}

// The clock needs these localized strings, so they are installed here and removed at the end,
// before the locals they point to go away. The limit is 1 s, and the loop runs past it while the
// last item flies. A time-out while the task is finishing must not count as failed.
TEST(Play, ClockDoesNotFailATaskWhoseLastItemFlies) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("cup.png", 100, 300)});
    loc::TLocString penalty, left, time;
    penalty.mText = L"-%d", left.mText = L"%d", time.mText = L"T";
    loc::TGameLocStrings slots;
    slots.game_clicks_penalty = &penalty, slots.game_gui_items_left = &left, slots.tootip_level_time = &time;
    loc::SetGameStrings(&slots);
    f.mPlayer.mTimeLimited = 1;
    const auto doc = f.Parse(LevelXml("by_class", "level_timeout='1'", Objects({"cup"})));
    TPlayLevelTask task(*doc->RootElement(), "t1", f.Services());
    int failed = 0, finished = 0;
    task.mFailed = TTaskCallback{&failed, [](void* c, TTask&) { ++*static_cast<int*>(c); }};
    task.mFinished = TTaskCallback{&finished, [](void* c, TTask&) { ++*static_cast<int*>(c); }};
    ASSERT_TRUE(task.mClock);
    task.Level().Click(120, 320);
    EXPECT_TRUE(task.IsFinishing());
    // The clock's draw needs a frame; the level's own update and the clock run here as Update would.
    TTestFrame frame(0, 0, false);
    for (int i = 0; i < 200 && task.UpdateOwn(frame.mInput); ++i) {
        task.mClock->Update(1.0f / 60.0f);
        if (task.mClock->TimedOut() && !task.IsFinishing())
            ++failed;
    }
    EXPECT_TRUE(task.mClock->TimedOut());
    EXPECT_EQ(failed, 0);
    loc::SetGameStrings(nullptr);
}

TEST(Play, MissClicksCostTimeOnlyWhenQuickAndFarApart) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("cup.png", 100, 300)});
    int penalties = 0;
    TGameOptions o = f.Services().mOptions; // 2 tolerated in 3 s, 30 px apart, one record forgotten
    TMissClickTracker tracker(o, [&] { ++penalties; });
    tracker.RegisterMiss(10, 10);
    tracker.RegisterMiss(200, 10);
    EXPECT_EQ(penalties, 0);
    tracker.RegisterMiss(400, 10);
    EXPECT_EQ(penalties, 1);
    TMissClickTracker close(o, [&] { ++penalties; });
    close.RegisterMiss(10, 10);
    close.RegisterMiss(200, 10);
    close.RegisterMiss(210, 10); // within 30 px of the previous miss
    EXPECT_EQ(penalties, 1);
    TMissClickTracker slow(o, [&] { ++penalties; });
    slow.RegisterMiss(10, 10);
    slow.Advance(2.0f);
    slow.RegisterMiss(200, 10);
    slow.Advance(1.5f);
    slow.RegisterMiss(400, 10); // the oldest is 3.5 s old
    EXPECT_EQ(penalties, 1);
}

// With a show limit of 2 only states 1 and 2 can be hinted. Six hints must alternate between them,
// never the same twice running, and use up all six. A hint with none left changes only the
// hint-about-hint flag, not the last hinted item.
TEST(Play, HintsPickSearchableItemsNotTwiceInARow) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("a.png", 100, 300), Item("b.png", 200, 300), Item("c.png", 300, 300)});
    const auto level = f.Level(LevelXml("by_name", "objects_show_limit='2'", Objects({"a", "b", "c"})));
    f.mPlayer.mNumHints = 6;
    int last = -1;
    for (int i = 0; i < 6; ++i) {
        level->Hint().UseHint();
        const int hinted = level->Hint().LastHinted();
        EXPECT_TRUE(hinted == 1 || hinted == 2);
        EXPECT_NE(hinted, last);
        last = hinted;
    }
    EXPECT_EQ(f.mPlayer.mNumHints, 0);
    EXPECT_EQ(f.mPlayer.mIsHintAboutHintUsed, 1);
    level->Hint().UseHint(); // none left: nothing changes but the flag
    EXPECT_EQ(level->Hint().LastHinted(), last);
}

// Every play type must finish through PlayToTheEnd on the same items: a group pair, an absorbing
// curtain over part of the scene, and an unlisted cheese. Sign types end with CurrentSign 2, one
// past the second and last sign.
TEST(Play, EveryPlayTypePlaysToItsEnd) {
    TSceneFixture f;
    std::vector<TTestItem> items;
    for (int i = 0; i < 8; ++i)
        items.push_back(Item("it" + std::to_string(i) + ".png", 40 + 55 * i, 150 + 40 * (i % 3)));
    items[6].mGroup = items[7].mGroup = "pair";
    items[6].mGroupSize = items[7].mGroupSize = 2;
    TTestItem absorbing = Item("curtain.png", 40, 500, 200, 100);
    absorbing.mAbsorbing = true;
    items.push_back(absorbing);
    items.push_back(Item("cheese.png", 300, 520));
    f.WriteItems("lvl", items);
    const std::string plain = Objects({"it0", "it1", "it2", "it3", "it4", "it5", "pair"});
    const std::string signs =
        "<objects><obj name='-'><en val='Star'/></obj>"
        "<obj name='it0'><en val='A'/></obj><obj name='it1'><en val='B'/></obj>"
        "<obj name='it2'><en val='C'/></obj><obj name='-'><en val='Line'/></obj>"
        "<obj name='it3'><en val='D'/></obj><obj name='it4'><en val='E'/></obj></objects>";
    const struct {
        const char* type;
        std::string options, objects;
    } cases[] = {
        {"by_class", "objects_shuffle=''", plain},
        {"by_name", "objects_show_limit='3' objects_shuffle='' last_is_special='1'", plain},
        {"by_icon", "objects_show_limit='2'", plain},
        {"by_diff", "diff_half='left'", plain},
        {"by_sign_name", "objects_show_limit='5'", signs},
        {"by_sign_type", "objects_show_limit='5'", signs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto level = f.Level(LevelXml(c.type, c.options, c.objects));
        scene_test::PlayToTheEnd(*level);
        if (level->IsSignType()) {
            EXPECT_EQ(level->CurrentSign(), 2);
        }
    }
}

// Frames with the button flag set find the points as clicks (a, c, then b). Tracing then starts
// only from an end of the sign's order. Pointer moves are enough to trace: starting at c gives
// direction -1, and a is refused until b has been traced. A click on empty ground while tracing is
// not a miss. After 30 frames the found items' glow reads 0, and the level then runs to its end.
TEST(Play, SignTracingFollowsTheOrderFromEitherEnd) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("a.png", 100, 300), Item("b.png", 200, 300), Item("c.png", 300, 300)});
    const std::string signs = "<objects><obj name='-'><en val='S'/></obj><obj name='a'/><obj name='b'/>"
                              "<obj name='c'/></objects>";
    const auto level = f.Level(LevelXml("by_sign_type", "objects_show_limit='3'", signs));
    for (int x : {120, 320, 220})
        level->Update(TTestFrame(x, 320, true).mInput);
    EXPECT_EQ(level->FoundInSign(), 3);
    // The middle point does not start a trace; a click now is no miss.
    level->Update(TTestFrame(220, 320, false).mInput);
    level->Update(TTestFrame(500, 600, true).mInput);
    EXPECT_EQ(level->Misses().Records(), 0u);
    EXPECT_EQ(level->TraceDirection(), 0);
    level->Update(TTestFrame(320, 320, false).mInput);
    EXPECT_EQ(level->TraceDirection(), -1);
    level->Update(TTestFrame(120, 320, false).mInput); // not next
    EXPECT_EQ(level->TracedCount(), 1);
    level->Update(TTestFrame(220, 320, false).mInput);
    level->Update(TTestFrame(120, 320, false).mInput);
    EXPECT_EQ(level->TracedCount(), 3);
    // The found items keep glowing in place until their point is done (one a second).
    for (int i = 0; i < 30; ++i)
        level->Update(TTestFrame(0, 0, false).mInput);
    for (const auto& fl : level->Flying())
        EXPECT_EQ(fl->Glow().mValue, 0.0f);
    EXPECT_GT(RunUntilDone(*level), 0);
}

// The first sign keeps a and b, leaving hidden out, so it counts two points, states 1 and 3. The
// second sign's only point is under the HUD, so play skips it. The level ends with CurrentSign 3,
// past all three signs.
TEST(Play, SignPointsUnderTheHudAreLeftOutAndTheLevelFinishes) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("a.png", 100, 300), Item("hidden.png", 930, 20), Item("b.png", 300, 300),
                         Item("c.png", 500, 300), Item("gone.png", 940, 640)});
    // The second sign has only a point under the HUD: it is passed over.
    const auto level =
        f.Level(LevelXml("by_sign_name", "objects_show_limit='4'",
                         "<objects><obj name='-'><en val='S'/></obj>"
                         "<obj name='a'><en val='A'/></obj><obj name='hidden'><en val='H'/></obj>"
                         "<obj name='b'><en val='B'/></obj><obj name='-'><en val='T'/></obj>"
                         "<obj name='gone'><en val='G'/></obj><obj name='-'><en val='U'/></obj>"
                         "<obj name='c'><en val='C'/></obj></objects>"));
    EXPECT_EQ(level->OutsideItems(), (std::vector<std::string>{"hidden.png", "gone.png"}));
    EXPECT_EQ(level->SignItemCount(0), 2);
    EXPECT_EQ(level->CurrentSignPoints(), (std::vector<int>{1, 3}));
    scene_test::PlayToTheEnd(*level);
    EXPECT_EQ(level->CurrentSign(), 3);
}

// Points a at (100, 300) and b at (110, 310) span 10 by 10, and the preview keeps b's offset of
// (10, 10) unscaled. The single-point second sign spans nothing and must not divide by that span.
TEST(Play, SignPreviewOfATinySignUsesNoDivisor) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("a.png", 100, 300), Item("b.png", 110, 310), Item("c.png", 600, 300)});
    // The first sign spans 10 by 10 pixels, the second is a single point: both keep their offsets.
    const auto level =
        f.Level(LevelXml("by_sign_type", "objects_show_limit='3'",
                         "<objects><obj name='-'><en val='x'/></obj><obj name='a'/><obj name='b'/>"
                         "<obj name='-'><en val='y'/></obj><obj name='c'/></objects>"));
    ASSERT_EQ(level->SignPreview().size(), 2u);
    EXPECT_EQ(level->SignPreview()[1].x, 10.0f);
    EXPECT_EQ(level->SignPreview()[1].y, 10.0f);
}

// Hints spent in the task are returned when it restarts or is abandoned: 4, then 3 after a hint,
// then 4 again. Restart also rebuilds the level so item 1 is present again.
TEST(Play, TaskRestartAndAbandonReturnSpentHints) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("a.png", 100, 300), Item("b.png", 200, 300)});
    f.mPlayer.mTimeLimited = 0;
    const auto doc = f.Parse(LevelXml("by_class", "", Objects({"a", "b"})));
    TPlayLevelTask task(*doc->RootElement(), "t", f.Services());
    f.mPlayer.mNumHints = 4;
    task.OnStart();
    task.Level().Hint().UseHint();
    task.Level().Click(120, 320);
    EXPECT_EQ(f.mPlayer.mNumHints, 3);
    task.Restart();
    EXPECT_EQ(f.mPlayer.mNumHints, 4);
    EXPECT_TRUE(task.Level().States()[1].mPresent);
    task.Level().Hint().UseHint();
    task.OnAbandon();
    EXPECT_EQ(f.mPlayer.mNumHints, 4);
    std::string place;
    task.GetPlaceName(place);
    EXPECT_EQ(place, "rooms/back.png");
    EXPECT_FALSE(task.HasOwnView());
}

} // namespace

namespace {

// At 0.01 s a frame the basket glow has finished after 2 s while the trail is still flying. About
// 0.1 s later the trail has landed and the glow has started over, reading below 0.1.
TEST(Play, BasketTrailLandsAfterTwoSecondsAndRestartsTheBasketGlow) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("cup.png", 100, 300)});
    const auto level = f.Level(LevelXml("by_class", "", Objects({"cup"})));
    level->Click(120, 320);
    const TFlyingItem& flying = *level->Flying().front();
    // Frames of 1/100 s: the glow passes 0.7 at 1.05 s, the flight takes 1 s more.
    for (int i = 0; i < 200; ++i)
        level->Update(TTestFrame(0, 0, false, 0.01f).mInput);
    EXPECT_FALSE(flying.Landed());
    EXPECT_TRUE(level->mBasketGlow.IsAtEnd());
    for (int i = 0; i < 10; ++i)
        level->Update(TTestFrame(0, 0, false, 0.01f).mInput);
    EXPECT_TRUE(flying.Landed());
    EXPECT_LT(level->mBasketGlow.mValue, 0.1f);
    EXPECT_EQ(std::count(f.mSounds.begin(), f.mSounds.end(), GSE_ITEM_START_FLIGHT), 1);
}

// Cheat mode marks the item left out under the panel, not the findable cup. The key event flagged
// true with code 87 turns on the debug highlight during Update.
TEST(Play, CheatModeMarksHiddenItemsAndF11Highlights) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("hidden.png", 930, 20), Item("cup.png", 100, 300)});
    const auto doc = f.Parse(LevelXml("by_class", "", Objects({"hidden", "cup"})));
    TSceneServices services = f.Services();
    services.mCheatMode = [] { return true; };
    TLevelState level(*doc->RootElement(), services);
    EXPECT_TRUE(level.States()[1].mDebugMark);
    EXPECT_FALSE(level.States()[2].mDebugMark);
    TTestFrame frame(0, 0, false);
    const TKeyEvent f11{true, 87};
    frame.mInput.mKeyEvents = &f11;
    frame.mInput.mKeyEventCount = 1;
    level.Update(frame.mInput);
    EXPECT_TRUE(level.mDebugHighlight);
}

// Unless diff_half_one_ref is given, four of the eight differences go to the other picture; with
// it, every one stays on the chosen half.
TEST(Play, ByDiffSpreadsTheDifferencesOverBothPicturesUnlessOneRef) {
    TSceneFixture f;
    std::vector<TTestItem> items;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        items.push_back(Item("d" + std::to_string(i) + ".png", 30 + 40 * (i % 4), 150 + 100 * (i / 4)));
        names.push_back("d" + std::to_string(i));
    }
    f.WriteItems("lvl", items);
    const auto spread = f.Level(LevelXml("by_diff", "diff_half='left'", Objects(names)));
    int other = 0;
    for (const TItemPlayState& s : spread->States())
        other += s.mOtherHalf ? 1 : 0;
    EXPECT_EQ(other, 4); // the odd values of a permutation of 0..7
    const auto one = f.Level(LevelXml("by_diff", "diff_half='left' diff_half_one_ref=''", Objects(names)));
    for (const TItemPlayState& s : one->States())
        EXPECT_FALSE(s.mOtherHalf);
}

} // namespace

// While one sign is traced the counter still counts the signs that follow, so it reads 0 only at the end.
TEST(Play, SignPointsLeftCountTheSignsStillToCome) {
    TSceneFixture f;
    f.WriteItems("lvl", {Item("a.png", 100, 300), Item("b.png", 300, 300), Item("c.png", 600, 300)});
    const auto level =
        f.Level(LevelXml("by_sign_type", "objects_show_limit='3'",
                         "<objects><obj name='-'><en val='x'/></obj><obj name='a'/><obj name='b'/>"
                         "<obj name='-'><en val='y'/></obj><obj name='c'/></objects>"));
    EXPECT_EQ(level->SignPointsLeft(), 3);
    for (int x : {120, 320})
        level->Update(TTestFrame(x, 320, true).mInput);
    EXPECT_EQ(level->FoundInSign(), 2);
    EXPECT_EQ(level->SignPointsLeft(), 1);
    scene_test::PlayToTheEnd(*level);
    EXPECT_EQ(level->SignPointsLeft(), 0);
}
