#pragma once
// One hidden-object level being played: its items, the list of things to find, the click rules,
// the sign tracing, the flying found items, hints and the HUD's state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_options.h"
#include "game/core/scene_art.h"
#include "game/scene/disappear_effects.h"
#include "game/scene/hint.h"
#include "game/scene/items_drawing.h"
#include "game/scene/level_description.h"
#include "tessel/main_loop/frame_input.h"

class TiXmlElement;

namespace zel {

class TFont;

// What a level takes from the game around it (the global resources in the game, stand-ins in tests).
// The level fails with a clear error when it needs one that is missing; only the cheat switch (off)
// and the penalty (a level without a clock has nothing to charge) may be left out.
struct TSceneServices {
    // The level's pictures, loaded when the level is built.
    TLevelTextureFetch mFetch;
    const TFont* mNameFont = nullptr;
    TGameOptions mOptions;
    // Whether the developer cheats are on now (the game object toggles them while a level runs).
    std::function<bool()> mCheatMode;
    std::string mLang = "en";
    std::function<void(int soundEvent)> mPlaySound;
    // Called for a penalty of the miss-click tracker.
    std::function<void()> mPenalty;
    // What the HUD, the hints and the effects draw with.
    TSceneArt mArt;
};

// The services of the running game (the global resource set and the current strings); fails
// without the set.
TSceneServices GameSceneServices();

// A ring drawn around a found difference on one of the two pictures; it stays to the level's end.
struct TDiffRing {
    TPointF mCentre;
    float mRadius = 0.0f;
};

struct TAmbientSparkle {
    double mPhase = 0.0;
    int mRadius = 0;
    float mAngleOffset = 0.0f;
    float mSpeed = 0.0f;
};

class TLevelState {
public:
    TLevelState(const TiXmlElement& root, TSceneServices services);
    ~TLevelState();

    // The play of one frame; false once every listed item is found and has landed.
    bool Update(const TFrameInput& input);
    // The scene: trace lines, HUD (when active), flying items and the items.
    void Draw(const TFrameInput& input, bool active, int& hudX, int& hudY);

    // Point test against the playable rectangle and the HUD regions.
    bool IsInPlayArea(float x, float y, bool enlarged) const;
    void CheckGameplayItemsInsideScreen();

    // The click rules for a left click at a cursor position (already within the window).
    void Click(int x, int y);
    // by_diff: a click on either picture folded onto the half that holds the items.
    int FoldX(int x) const;

    bool IsActive(int item) const;
    bool IsSearchable(int item) const;
    bool IsBonusHint(int item) const;
    bool HasRemainingItems() const;
    int ActiveCount() const;
    // The items that can be found now, in list order.
    std::vector<int> SearchableItems() const;
    // The item the walk of a click at this (folded) point would take, or -1.
    int ItemAt(int x, int y) const;

    const TLevelOptions& Options() const { return mOptions; }
    const TItemsDrawing& Drawing() const { return *mDrawing; }
    const std::vector<TItemPlayState>& States() const { return mStates; }
    std::vector<TItemPlayState>& States() { return mStates; }
    const std::vector<int>& List() const { return mList; }
    const std::vector<std::unique_ptr<TFlyingItem>>& Flying() const { return mFlying; }
    const std::vector<int>& CurrentSignPoints() const { return mSignPoints; }
    int CurrentSign() const { return mSign; }
    int SignCount() const { return static_cast<int>(mSignCounts.size()); }
    int SignItemCount(int sign) const { return mSignCounts[static_cast<size_t>(sign)]; }
    int FoundInSign() const { return mFoundInSign; }
    // The points still to find in this sign and the signs after it: while one sign is traced the
    // counter must not read 0 when more follow.
    int SignPointsLeft() const;
    int TracedCount() const { return mTraced; }
    int TraceDirection() const { return mTraceDirection; }
    const std::wstring& SignName(int sign) const { return mSignNames[static_cast<size_t>(sign)]; }
    const std::vector<TPointF>& SignPreview() const { return mSignPreview; }
    const std::vector<std::string>& OutsideItems() const { return mOutside; }
    THintObject& Hint() { return *mHint; }
    TMissClickTracker& Misses() { return mMisses; }
    TSceneServices& Services() { return mServices; }
    bool IsSignType() const { return mIsSign; }
    // The point of a traced sign point in tracing order.
    int TracePoint(int k) const;

    // Where an item is seen on screen: by_diff moves it to the picture that shows it.
    float ViewOffsetX(int item) const;
    TPointF EffectCentre(int item) const;
    // by_diff: the rings around the differences found so far, one on each picture.
    std::vector<TDiffRing> DiffRings() const;

    void PlaySound(int event) const;
    // Cheat mode as the game has it now (off when the services have no switch).
    bool CheatMode() const;
    const TSceneArt& Art() const { return mServices.mArt; }
    // The basket glow restarts when a trail lands.
    void RestartBasketGlow() { mBasketGlow.mValue = 0.0f; }

    float mIdleTime = 0.0f;
    bool mDebugHighlight = false;
    TTimeRamp mSignPulse{1.0f, 0.0f, 1.0f};
    TTimeRamp mSignStep{1.0f, 0.0f, 1.0f};
    TTimeRamp mBasketGlow{0.8f, 0.8f, 1.0f};
    TTimeRamp mHudSlide{1.0f, 0.0f, 1.0f};
    TPointRotation mWobble;
    std::vector<TAmbientSparkle> mSparkles;

private:
    void StartNextSign();
    void UpdateSigns(const TFrameInput& input);
    void DrawItems(d3d::TGeometryKeeper& context, bool active);
    void DrawItem(d3d::TGeometryKeeper& context, int item, float offsetX);
    void DrawTraceLines(const TFrameInput& input, d3d::TGeometryKeeper& context);
    void DrawDiffRings(d3d::TGeometryKeeper& context) const;

    TSceneServices mServices;
    TLevelOptions mOptions;
    bool mIsSign = false;
    std::unique_ptr<TItemsDrawing> mDrawing;
    std::vector<TItemPlayState> mStates;
    std::vector<int> mList;
    std::vector<std::unique_ptr<TFlyingItem>> mFlying;
    std::vector<int> mFoundDiffs; // by_diff: the found items in the order found
    std::vector<int> mSignCounts;
    std::vector<std::wstring> mSignNames;
    std::vector<int> mSignPoints; // current sign's items by order number
    std::vector<TPointF> mSignPreview;
    int mSign = -1;
    int mFoundInSign = 0;
    int mTraced = 0;
    int mTraceDirection = 0;
    int mSignDoneCount = 0;
    std::vector<std::string> mOutside;
    std::unique_ptr<THintObject> mHint;
    TMissClickTracker mMisses;
};

} // namespace zel
