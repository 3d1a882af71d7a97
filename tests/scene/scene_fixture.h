#pragma once
// Hidden-object levels made in memory: items data pairs written with the blob writer, item pictures
// served to a texture cache on a fake device, and the level file text.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/player.h"
#include "game/scene/level_state.h"
#include "tests/support/fake_render_device.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/items_data_writer.h"

namespace scene_test {

using namespace zel;

// An item placed by its top-left corner on screen, with an opaque rectangle inside a transparent
// border (border pixels carry 'borderAlpha').
struct TTestItem {
    std::string mName; // layer-1 image name
    int mX = 0, mY = 0, mW = 40, mH = 40;
    std::string mGroup; // with mGroupSize > 1
    int mGroupSize = 0;
    bool mAbsorbing = false;
    bool mBackground = false;
    int mBorder = 4;
    uint8_t mBorderAlpha = 0;
};

// An objects list naming each key, its displayed name the key itself.
inline std::string Objects(const std::vector<std::string>& names) {
    std::string s = "<objects>";
    for (const std::string& n : names)
        s += "<obj name='" + n + "'><en val='" + n + "'/></obj>";
    return s + "</objects>";
}

// A level file on the items data "lvl".
inline std::string LevelXml(const std::string& type, const std::string& options, const std::string& objects,
                            const char* disappear = "to_basket") {
    return std::string("<level game_type='") + type + "'><options disappear_type='" + disappear +
           "' file='lvl' " + options + "/>" + objects + "</level>";
}

inline TTestItem Item(const std::string& name, int x, int y, int w = 40, int h = 40) {
    TTestItem t;
    t.mName = name;
    t.mX = x, t.mY = y, t.mW = w, t.mH = h;
    return t;
}

// The items data blob in the stored layout.
inline tools::TBlobBuilder BuildItemsBlob(const std::vector<TTestItem>& items, int backIndex) {
    std::vector<tools::TItemsDataItem> records;
    for (const TTestItem& t : items) {
        tools::TItemsDataItem r;
        r.mGroupSize = t.mGroupSize;
        r.mGroupName = t.mGroup;
        r.mLayers[0].mImageName = t.mName;
        r.mLayers[0].mWidth = t.mW;
        r.mLayers[0].mHeight = t.mH;
        r.PlaceAt(static_cast<float>(t.mX), static_cast<float>(t.mY));
        r.mClickAbsorbing = t.mAbsorbing;
        r.mBackground = t.mBackground;
        records.push_back(r);
    }
    return tools::BuildItemsData(records, backIndex);
}

class TSceneFixture {
public:
    TSceneFixture() {
        mPlayer.mNumHints = 3;
        SetCurrentPlayer(&mPlayer);
    }
    ~TSceneFixture() { SetCurrentPlayer(nullptr); }

    // Writes "levels/data/<file>" with a 1024x768 background first, then the items; pictures follow.
    void WriteItems(const std::string& file, const std::vector<TTestItem>& items, bool withBack = true) {
        std::vector<TTestItem> all;
        if (withBack) {
            TTestItem back;
            back.mName = "rooms/back.png";
            back.mW = 1024, back.mH = 768, back.mBackground = true, back.mBorder = 0;
            all.push_back(back);
        }
        all.insert(all.end(), items.begin(), items.end());
        const tools::TBlobBuilder b = BuildItemsBlob(all, withBack ? 0 : -1);
        TByteVector dat, fix;
        b.Build(dat, fix);
        WriteBytes("levels/data/" + file + ".dat_rata", dat);
        WriteBytes("levels/data/" + file + ".fix_rata", fix);
        for (const TTestItem& t : all)
            AddPicture(t);
    }

    void WriteBytes(const std::string& relative, const TByteVector& bytes) {
        mRoots.Dir().Write("game/" + relative, std::string(bytes.begin(), bytes.end()));
    }

    void AddPicture(const TTestItem& t) {
        d3d::TImageRoundedToPow2 image;
        image.Allocate(t.mW, t.mH, 4);
        for (int y = 0; y < t.mH; ++y)
            for (int x = 0; x < t.mW; ++x) {
                uint8_t* p = &image.mPixels[(static_cast<size_t>(y) * image.mWidth + x) * 4];
                const bool border =
                    x < t.mBorder || y < t.mBorder || x >= t.mW - t.mBorder || y >= t.mH - t.mBorder;
                p[0] = 200, p[1] = 100, p[2] = 50;
                p[3] = border ? t.mBorderAlpha : 255;
            }
        mPictures[t.mName] = image;
    }
    // Sets one texel's alpha (column, row from the top).
    void SetAlpha(const std::string& name, int column, int row, uint8_t alpha) {
        d3d::TImageRoundedToPow2& image = mPictures.at(name);
        image.mPixels[(static_cast<size_t>(row) * image.mWidth + column) * 4 + 3] = alpha;
    }

    TSceneServices Services() {
        TSceneServices s;
        s.mFetch = [this](const char* name) {
            d3d::TTextureRequest r;
            r.mPath = name;
            r.mLoader = &TSceneFixture::Load;
            r.mLoaderUser = this;
            r.mKeepImage = true;
            return mRender.mCacher->GetTexture(r);
        };
        s.mOptions.mMissClicksTolerateDuration = 3.0f;
        s.mOptions.mMissClicksTolerateNum = 2;
        s.mOptions.mMissClicksPenaltyTime = 10.0f;
        s.mOptions.mMissClicksBetweenDistanceSquared = 30.0f * 30.0f;
        s.mOptions.mMissClicksBeFreeAfterPenalty = 1;
        s.mPlaySound = [this](int event) { mSounds.push_back(event); };
        return s;
    }

    static void Load(void* user, d3d::TImageRoundedToPow2& image, const d3d::TTextureKey& key) {
        auto* self = static_cast<TSceneFixture*>(user);
        for (const auto& p : self->mPictures)
            if (fs::NormalizePathKey(p.first.c_str()) == key.mPath) {
                image = p.second;
                return;
            }
        ThrowError("no test picture '%s'", key.mPath.c_str());
    }

    std::unique_ptr<TiXmlDocument> Parse(const std::string& xml) {
        auto doc = std::make_unique<TiXmlDocument>();
        xml::ParseString(*doc, xml.c_str());
        return doc;
    }

    std::unique_ptr<TLevelState> Level(const std::string& xml) {
        const auto doc = Parse(xml);
        return std::make_unique<TLevelState>(*doc->RootElement(), Services());
    }

    testing_support::TTestRoots mRoots;
    testing_support::TFakeRenderContext mRender;
    std::map<std::string, d3d::TImageRoundedToPow2> mPictures;
    std::vector<int> mSounds;
    TPlayer mPlayer;
};

// One frame of input: an optional left click at the cursor.
struct TTestFrame {
    TTestFrame(int x, int y, bool click, float dt = 1.0f / 60.0f) {
        mInput.mCursorX = x;
        mInput.mCursorY = y;
        mInput.mDt = dt;
        if (click) {
            mEvent = TMouseEvent::Button(BTN_LEFT, true, false, x, y);
            mInput.mMouseEvents = &mEvent;
            mInput.mMouseEventCount = 1;
        }
    }
    TMouseEvent mEvent;
    TFrameInput mInput;
};

// The first item of the current sign that the cursor at a point touches (the tracing walk), or -1.
inline int TracedAt(const TLevelState& level, int x, int y) {
    for (int i = 0; i < level.Drawing().Count(); ++i)
        if (level.States()[static_cast<size_t>(i)].mSign == level.CurrentSign() &&
            level.Drawing().Hit(i, x, y, 6))
            return i;
    return -1;
}

// A point (in the single view) where a click finds the item through the real walk of the items (or,
// tracing, where the cursor traces it): searched outwards from the item's centre over its picture,
// outside the HUD. False when nothing of the item can be reached.
inline bool ReachablePoint(const TLevelState& level, int item, int& x, int& y, bool tracing = false) {
    TPointF corners[4];
    level.Drawing().ScreenCorners(item, corners);
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const TPointF& c : corners)
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    const TPointF centre = level.Drawing().ScreenCentre(item);
    const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    const int reach = static_cast<int>(std::max(x1 - x0, y1 - y0)) + 1;
    for (int r = 0; r <= reach; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                const int px = cx + dx, py = cy + dy;
                if (level.IsInPlayArea(static_cast<float>(px), static_cast<float>(py), false) &&
                    (tracing ? TracedAt(level, px, py) : level.ItemAt(px, py)) == item) {
                    x = px, y = py;
                    return true;
                }
            }
    return false;
}

// Where a click on the screen reaches that point: by_diff shows some items on the right picture.
inline int ClickX(const TLevelState& level, int item, int x) {
    return x + static_cast<int>(level.ViewOffsetX(item));
}

// Plays a whole level: clicks each searchable item where the real hit test finds it, traces signs
// with the cursor, and waits for the effects until the level reports it has been played.
inline void PlayToTheEnd(TLevelState& level) {
    int frames = 0;
    while (frames < 20000) {
        ++frames;
        std::vector<int> searchable = level.SearchableItems();
        if (level.IsSignType() && level.CurrentSign() < level.SignCount() &&
            level.FoundInSign() == level.SignItemCount(level.CurrentSign()) &&
            level.TracedCount() < static_cast<int>(level.CurrentSignPoints().size())) {
            const int next = level.TracePoint(level.TracedCount());
            int x = 0, y = 0;
            if (!ReachablePoint(level, next, x, y, true)) {
                ADD_FAILURE() << "no point of '" << level.Drawing().Item(next).Name() << "' to trace";
                return;
            }
            if (!level.Update(TTestFrame(x, y, false).mInput))
                break;
            continue;
        }
        if (!searchable.empty()) {
            const int item = searchable.front();
            int x = 0, y = 0;
            if (!ReachablePoint(level, item, x, y)) {
                ADD_FAILURE() << "no point of '" << level.Drawing().Item(item).Name() << "' can be clicked";
                return;
            }
            if (!level.Update(TTestFrame(ClickX(level, item, x), y, true).mInput))
                break;
            continue;
        }
        if (!level.Update(TTestFrame(0, 0, false).mInput))
            break;
    }
    EXPECT_LT(frames, 20000);
    EXPECT_FALSE(level.HasRemainingItems());
    EXPECT_TRUE(level.Flying().empty());
    EXPECT_EQ(level.Misses().Records(), 0u);
}

} // namespace scene_test
