/*
 * Holds the play state of one hidden-object level and drives it frame by frame. The constructor
 * reads the options, loads the items data and textures, builds the object list, marks items
 * outside the play area as absent, shuffles and selects, and for sign types starts the first sign.
 * Each Update advances the timers, turns a left press into Click, runs flying items, the hint and,
 * for sign types, the tracing in UpdateSigns, and returns whether anything is left to play. Draw
 * then lays down trace lines, difference rings, the HUD, flying items and the items. Items are
 * indices shared by mStates and mDrawing; mList holds the list order.
 */
#include "level_state.h"
#include "tessel/main_loop/key_codes.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/localization/game_strings.h"
#include "game/scene/scene_hud.h"

namespace zel {

namespace {

// A polygon with the point it is scaled about when IsInPlayArea enlarges it.
struct TPolygon {
    TPointF mAnchor;
    std::vector<TPointF> mPoints;
};

// Screen areas, in screen pixels, where a point is never in the play area; IsInPlayArea scales
// each by 1.15 about its anchor when enlarged, moves the third up 310 pixels for types without a
// show limit, and moves all of them left half a screen for DH_LEFT.
const TPolygon kHudPolygons[3] = {
    {{kScreenWidth, kScreenHeight},
     {{1023, 616},
      {1020, 764},
      {879, 767},
      {862, 754},
      {859, 739},
      {870, 734},
      {853, 690},
      {856, 650},
      {876, 621},
      {902, 605},
      {931, 598},
      {961, 604},
      {994, 619},
      {1006, 607}}},
    {{kScreenWidth, 0},
     {{1022, -2},
      {1022, 105},
      {869, 104},
      {867, 90},
      {855, 76},
      {858, 61},
      {855, 50},
      {858, 36},
      {866, 29},
      {866, 16},
      {874, 0}}},
    {{kScreenWidth, 474},
     {{867, 416},
      {867, 507},
      {880, 510},
      {901, 530},
      {911, 522},
      {921, 537},
      {930, 554},
      {931, 566},
      {941, 570},
      {960, 583},
      {986, 583},
      {1007, 575},
      {1027, 582},
      {1028, 582},
      {1027, 418}}},
};

// Even-odd ray test: each edge that straddles the horizontal line through y and crosses it right
// of x flips the result. j starts at the last point so the closing edge is tested, and the
// division is reached only when the edge's ends differ in y. Example: square
// (0,0),(10,0),(10,10),(0,10) and point (5,5): only the edges at x=0 and x=10 straddle y=5, and
// only x=10 lies right of 5, so one flip gives inside.
bool InsidePolygon(const std::vector<TPointF>& poly, float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TPointF& a = poly[i];
        const TPointF& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

using tessel::keys::kF11;

} // namespace

// Builds a level's services from the global resources, and fails when there are none. The lambdas
// keep the resource pointer and read cheat mode on each call. mLang is set only when game strings
// exist, and mPenalty is not set here.
TSceneServices GameSceneServices() {
    TSceneServices s;
    TGlobalResources* res = GetResources();
    if (!res)
        ThrowError("no global resources for a hidden-object scene");
    // The set outlives every level: the game object drops it after its stages.
    s.mFetch = [res](const char* name) { return res->GetLevelTexture(name, true); };
    s.mNameFont = &res->Font(FONT_OBJECT_NAME);
    s.mOptions = res->GameOptions();
    s.mCheatMode = [res] { return res->mCheatMode; };
    if (const loc::TGameLocStrings* strings = loc::GameStrings())
        s.mLang = WideToUtf8(loc::Text(strings->lang, "lang").mText);
    s.mPlaySound = [res](int event) { res->PlaySound(static_cast<TGlobalSoundEvent>(event)); };
    s.mArt = GameSceneArt();
    return s;
}

// mMisses calls the penalty callback only when one is set. The states are sized to the item count
// before BuildObjectList fills them, and items outside the screen are marked absent before
// ShuffleAndSelect sees the list.
TLevelState::TLevelState(const TiXmlElement& root, TSceneServices services)
    : mServices(std::move(services)), mMisses(mServices.mOptions, [this] {
          if (mServices.mPenalty)
              mServices.mPenalty();
      }) {
    mOptions = ReadLevelOptions(root);
    mIsSign = IsByPlayBySomeView(mOptions.mPlayType);
    // The items data, the outside-screen warning and error texts all use this path.
    const std::string path = "levels/data/" + mOptions.mFile;
    mDrawing = std::make_unique<TItemsDrawing>(LoadItemsData(path), path);
    // Fatal before any texture is loaded, naming the level.
    if (!mServices.mFetch)
        ThrowError("the level '%s' has no way to load its pictures", path.c_str());
    mDrawing->LoadTextures(mServices.mFetch);
    mStates.resize(static_cast<size_t>(mDrawing->Count()));
    TObjectList objects =
        BuildObjectList(root, mOptions, mDrawing->Data(), mStates, mServices.mLang, mServices.mNameFont);
    mList = std::move(objects.mList);
    mSignCounts = std::move(objects.mSignCounts);
    mSignNames = std::move(objects.mSignNames);
    CheckGameplayItemsInsideScreen();
    ShuffleAndSelect(mOptions, mList, mStates);
    // Sign types clear every listed flag so that StartNextSign lists only the points of the
    // current sign.
    if (mIsSign) {
        for (TItemPlayState& s : mStates)
            s.mListed = false;
        StartNextSign();
    }
    // The hint is built last because it is given the whole state.
    mHint = std::make_unique<THintObject>(*this);
    // Fifty sparkles with a phase from 0 to 99, an angle offset in radians and a speed of
    // (0..359/360 + 0.5) * 0.3, that is from 0.15 to just under 0.45.
    mSparkles.resize(50);
    for (TAmbientSparkle& s : mSparkles) {
        s.mPhase = std::rand() % 100;
        s.mAngleOffset = static_cast<float>(std::rand() % 360) * 3.14159265f / 180.0f;
        s.mSpeed = (static_cast<float>(std::rand() % 360) / 360.0f + 0.5f) * 0.3f;
    }
}

TLevelState::~TLevelState() = default;

// With no cheat query set, cheat mode is off.
bool TLevelState::CheatMode() const {
    return mServices.mCheatMode && mServices.mCheatMode();
}

// A missing sound callback is fatal, naming the level path and the event.
void TLevelState::PlaySound(int event) const {
    if (!mServices.mPlaySound)
        ThrowError("the level '%s' has no way to play sound event %d", mDrawing->Path().c_str(), event);
    mServices.mPlaySound(event);
}

// A point is first kept to the half in play for diff halves and to the screen, with the edges
// counted inside. Show-limit types then lose a strip from x 868 (843 when enlarged) to the right
// edge, y 100 to 436, and last the three HUD polygons are tested. Example: with DH_LEFT any x past
// kScreenCenterX returns false at once.
bool TLevelState::IsInPlayArea(float x, float y, bool enlarged) const {
    float left = 0.0f, right = static_cast<float>(kScreenWidth);
    if (mOptions.mDiffHalf == DH_LEFT)
        right = static_cast<float>(kScreenCenterX);
    else if (mOptions.mDiffHalf == DH_RIGHT)
        left = static_cast<float>(kScreenCenterX);
    if (x < left || x > right || y < 0.0f || y > static_cast<float>(kScreenHeight))
        return false;
    const bool limit = HasShowLimit(mOptions.mPlayType);
    if (limit && x >= (enlarged ? 843.0f : 868.0f) && x <= static_cast<float>(kScreenWidth) && y >= 100.0f &&
        y <= 436.0f)
        return false;
    for (int k = 0; k < 3; ++k) {
        // Copied, since the points are scaled and shifted on each call.
        std::vector<TPointF> poly = kHudPolygons[k].mPoints;
        const TPointF anchor = kHudPolygons[k].mAnchor;
        for (TPointF& p : poly) {
            if (enlarged) {
                p.x = anchor.x + 1.15f * (p.x - anchor.x);
                p.y = anchor.y + 1.15f * (p.y - anchor.y);
            }
            if (!limit && k == 2)
                p.y -= 310.0f;
            if (mOptions.mDiffHalf == DH_LEFT)
                p.x -= static_cast<float>(kScreenCenterX);
        }
        if (InsidePolygon(poly, x, y))
            return false;
    }
    return true;
}

// An item stays present when at least one of its four screen corners lies in the enlarged play
// area. Otherwise it becomes absent, gets a debug mark in cheat mode so DrawItem still outlines
// it, and its name is collected once. The warning is logged unless the game_screen_out_check
// switch is given.
void TLevelState::CheckGameplayItemsInsideScreen() {
    mOutside.clear();
    for (int item : mList) {
        TPointF corners[4];
        mDrawing->ScreenCorners(item, corners);
        const bool inside = std::any_of(std::begin(corners), std::end(corners),
                                        [&](const TPointF& c) { return IsInPlayArea(c.x, c.y, true); });
        if (inside)
            continue;
        TItemPlayState& s = mStates[static_cast<size_t>(item)];
        if (std::find(mOutside.begin(), mOutside.end(), mDrawing->Item(item).Name()) == mOutside.end())
            mOutside.push_back(mDrawing->Item(item).Name());
        s.mPresent = false;
        if (CheatMode())
            s.mDebugMark = true;
    }
    if (mOutside.empty() || cmdline::HasSwitch("game_screen_out_check"))
        return;
    std::string text = mDrawing->Path() + "\nthe following items are outside game screen:\n";
    for (const std::string& name : mOutside)
        text += name + "\n";
    TS_LOG_AT(log::LL_WARNING, "void __thiscall zel::TPlayLevelTask::CheckGameplayItemsInsideScreen(void)",
              "%s", text.c_str());
}

// Active means listed and still present.
bool TLevelState::IsActive(int item) const {
    const TItemPlayState& s = mStates[static_cast<size_t>(item)];
    return s.mListed && s.mPresent;
}

int TLevelState::ActiveCount() const {
    int n = 0;
    for (int item : mList)
        n += IsActive(item) ? 1 : 0;
    return n;
}

// The position is the item's rank among active items in list order, counting its first entry when
// it is listed twice. Items at or past the show limit are not searchable, nor are the last
// mLastIsSpecial active ones while more than that many remain. Example: 5 active with special 1
// and no limit makes positions 0 to 3 searchable; when 1 active remains, active > special fails
// and it becomes searchable.
bool TLevelState::IsSearchable(int item) const {
    if (!IsActive(item))
        return false;
    int position = -1, active = 0;
    for (int i : mList) {
        if (!IsActive(i))
            continue;
        if (i == item && position < 0)
            position = active;
        ++active;
    }
    if (position < 0)
        return false;
    if (mOptions.mShowLimit.IsPresent() && position >= mOptions.mShowLimit.Get())
        return false;
    const int special = mOptions.mLastIsSpecial;
    if (special > 0 && active > special && position >= active - special)
        return false;
    return true;
}

// An item listed twice appears once.
std::vector<int> TLevelState::SearchableItems() const {
    std::vector<int> r;
    for (int item : mList)
        if (IsSearchable(item) && std::find(r.begin(), r.end(), item) == r.end())
            r.push_back(item);
    return r;
}

// Chosen by name alone: present, containing "cheese" and not "knife".
bool TLevelState::IsBonusHint(int item) const {
    const std::string& name = mDrawing->Item(item).Name();
    return mStates[static_cast<size_t>(item)].mPresent && name.find("cheese") != std::string::npos &&
           name.find("knife") == std::string::npos;
}

// Scans every state, not only mList, so a listed item left out of mList still keeps the level
// going.
bool TLevelState::HasRemainingItems() const {
    for (size_t i = 0; i < mStates.size(); ++i)
        if (IsActive(static_cast<int>(i)))
            return true;
    return false;
}

// For by_diff with a half chosen, a click on either half maps to the half holding the items.
// Example with centre C and DH_RIGHT: x = C+40 becomes 40, then C+40; x = 40 stays 40, then
// becomes C+40. With DH_LEFT, C+40 becomes 40. x = C itself is left as it is.
int TLevelState::FoldX(int x) const {
    if (mOptions.mPlayType != PT_BY_DIFF || mOptions.mDiffHalf == DH_NONE)
        return x;
    if (x > kScreenCenterX)
        x -= kScreenCenterX;
    if (mOptions.mDiffHalf == DH_RIGHT)
        x += kScreenCenterX;
    return x;
}

// The first item in file order wins. Searchable items are hit with a margin of 6 pixels;
// click-absorbing items and bonus hints need an exact hit and are returned even when not
// searchable, so they take the click without a miss.
int TLevelState::ItemAt(int x, int y) const {
    for (int i = 0; i < mDrawing->Count(); ++i) {
        if (IsSearchable(i) && mDrawing->Hit(i, x, y, 6))
            return i;
        const bool exactOnly = mDrawing->Item(i).mClickAbsorbing || IsBonusHint(i);
        if (exactOnly && mDrawing->Hit(i, x, y, 0))
            return i;
    }
    return -1;
}

// Clicks are ignored while a finished sign waits to be traced. Outside the play area nothing
// happens, and a click on no item counts as a miss. In sign types only items of the current sign
// count, and they raise mFoundInSign. Any other hit item resets the idle time, even one that turns
// out not to be searchable.
void TLevelState::Click(int cursorX, int cursorY) {
    if (mIsSign && mSign >= 0 && mSign < SignCount() &&
        mFoundInSign >= mSignCounts[static_cast<size_t>(mSign)])
        return;
    const int x = FoldX(cursorX), y = cursorY;
    if (!IsInPlayArea(static_cast<float>(x), static_cast<float>(y), false))
        return;
    const int item = ItemAt(x, y);
    if (item < 0) {
        mMisses.RegisterMiss(x, y);
        journal::Miss();
        return;
    }
    TItemPlayState& s = mStates[static_cast<size_t>(item)];
    if (IsBonusHint(item)) {
        s.mPresent = false;
        mHint->AddPickup(item);
        PlaySound(GSE_HINT_FOUND);
        journal::BonusHintFound();
        return;
    }
    if (mIsSign) {
        if (s.mSign != mSign)
            return;
        s.mConnected = true;
        s.mSignDone = false;
        ++mFoundInSign;
    }
    mIdleTime = 0.0f;
    if (!IsSearchable(item))
        return;
    // The found item leaves play, is kept for difference rings on by_diff, and flies off.
    s.mPresent = false;
    if (mOptions.mPlayType == PT_BY_DIFF)
        mFoundDiffs.push_back(item);
    mFlying.push_back(std::make_unique<TFlyingItem>(*this, item));
    PlaySound(GSE_ITEM_FOUND);
}

// Two rings per found difference: one at the item and one half a screen over. The radius is half
// the larger side plus 6; a 40 by 20 item gets 26.
std::vector<TDiffRing> TLevelState::DiffRings() const {
    std::vector<TDiffRing> rings;
    if (mOptions.mDiffHalf == DH_NONE)
        return rings;
    // The item's picture lies in the half that holds the items; its twin is half a screen away.
    const float twin = mOptions.mDiffHalf == DH_LEFT ? static_cast<float>(kScreenCenterX)
                                                     : -static_cast<float>(kScreenCenterX);
    for (int item : mFoundDiffs) {
        const TPointF size = mDrawing->ScreenSize(item);
        TDiffRing ring;
        ring.mCentre = mDrawing->ScreenCentre(item);
        ring.mRadius = 0.5f * std::max(size.x, size.y) + 6.0f;
        rings.push_back(ring);
        ring.mCentre.x += twin;
        rings.push_back(ring);
    }
    return rings;
}

// Each ring is 28 straight segments at depth 10000.
void TLevelState::DrawDiffRings(d3d::TGeometryKeeper& context) const {
    const std::vector<TDiffRing> rings = DiffRings();
    if (rings.empty())
        return;
    const d3d::TSprite& line = Art().Region(kRegionTraceLine);
    constexpr int kSegments = 28;
    constexpr float kTurn = 6.28318530718f;
    for (const TDiffRing& r : rings)
        for (int k = 0; k < kSegments; ++k) {
            const float a0 = kTurn * static_cast<float>(k) / kSegments;
            const float a1 = kTurn * static_cast<float>(k + 1) / kSegments;
            DrawLine(context, line,
                     TPointF{r.mCentre.x + r.mRadius * std::cos(a0), r.mCentre.y + r.mRadius * std::sin(a0)},
                     TPointF{r.mCentre.x + r.mRadius * std::cos(a1), r.mCentre.y + r.mRadius * std::sin(a1)},
                     10000, 1.0f);
        }
}

// Shifts the effect of a by_diff item into the half where it is seen: right by half a screen for
// other-half items with DH_LEFT, left by half a screen for own-half items with DH_RIGHT.
float TLevelState::ViewOffsetX(int item) const {
    if (mOptions.mPlayType != PT_BY_DIFF)
        return 0.0f;
    const bool other = mStates[static_cast<size_t>(item)].mOtherHalf;
    if (mOptions.mDiffHalf == DH_LEFT && other)
        return static_cast<float>(kScreenCenterX);
    if (mOptions.mDiffHalf == DH_RIGHT && !other)
        return -static_cast<float>(kScreenCenterX);
    return 0.0f;
}

TPointF TLevelState::EffectCentre(int item) const {
    TPointF c = mDrawing->ScreenCentre(item);
    c.x += ViewOffsetX(item);
    return c;
}

// The k-th point in tracing order; a negative direction walks the sorted points from the end.
// Example: 4 points and direction -1 give index 3 for k = 0.
int TLevelState::TracePoint(int k) const {
    const int n = static_cast<int>(mSignPoints.size());
    return mSignPoints[static_cast<size_t>(mTraceDirection < 0 ? n - 1 - k : k)];
}

// Points still to find in the current sign plus every point of the later signs; 0 once all signs
// are passed.
int TLevelState::SignPointsLeft() const {
    if (mSign < 0 || mSign >= SignCount())
        return 0;
    int left = std::max(0, mSignCounts[static_cast<size_t>(mSign)] - mFoundInSign);
    for (int sign = mSign + 1; sign < SignCount(); ++sign)
        left += mSignCounts[static_cast<size_t>(sign)];
    return left;
}

// Leaves mSign at SignCount or past it when no sign is left, which the range checks elsewhere
// treat as done.
void TLevelState::StartNextSign() {
    mFoundInSign = 0;
    mTraced = 0;
    mTraceDirection = 0;
    mSignDoneCount = 0;
    mSignPoints.clear();
    mSignPreview.clear();
    // A point that lies under the HUD can never be found: it is left out of its sign (the build has
    // logged it), and a sign left with no point at all is passed over.
    while (mSignPoints.empty()) {
        ++mSign;
        if (mSign >= SignCount())
            return;
        for (size_t i = 0; i < mStates.size(); ++i) {
            mStates[i].mListed = mStates[i].mSign == mSign && mStates[i].mPresent;
            if (mStates[i].mListed)
                mSignPoints.push_back(static_cast<int>(i));
        }
    }
    // Points are traced in the order given by mOrder.
    std::sort(mSignPoints.begin(), mSignPoints.end(), [this](int a, int b) {
        return mStates[static_cast<size_t>(a)].mOrder < mStates[static_cast<size_t>(b)].mOrder;
    });
    // An item named twice moves to its later sign; the count follows the points this sign has.
    mSignCounts[static_cast<size_t>(mSign)] = static_cast<int>(mSignPoints.size());
    mWobble.Init(static_cast<int>(mSignPoints.size()));
    LOG_DEBUG("signs: sign %d of %d listed, %d points", mSign + 1, SignCount(),
              static_cast<int>(mSignPoints.size()));

    // The preview: the sign shrunk by a whole factor to roughly 85 by 64 pixels.
    int minX = kScreenWidth - 1, minY = kScreenHeight - 1, maxX = 1, maxY = 1;
    std::vector<std::pair<int, int>> points;
    for (int item : mSignPoints) {
        const TPointF c = mDrawing->ScreenCentre(item);
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        points.emplace_back(x, y);
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x),
        maxY = std::max(maxY, y);
    }
    const float width = static_cast<float>(maxX - minX), height = static_cast<float>(maxY - minY);
    const float kx = width > 0.0f ? static_cast<float>(kScreenWidth) / width : 1e9f;
    const float ky = height > 0.0f ? static_cast<float>(kScreenHeight) / height : 1e9f;
    // Signs smaller than 86 by 64 pixels would give a divisor of 0: they are shown unshrunk.
    const int m = std::max(1, static_cast<int>(12.0f / std::min(kx, ky)));
    for (const auto& p : points)
        mSignPreview.push_back(
            TPointF{static_cast<float>((p.first - minX) / m), static_cast<float>((p.second - minY) / m)});
}

// The pulse bounces between zero and its end. Tracing starts only after every point of the sign is
// found, and it follows the cursor without a click. The first hit decides the direction: forward
// from the first point, backward from the last, or nothing from a middle point; a one-point sign
// goes forward. Each later hit must be the next point in that direction.
void TLevelState::UpdateSigns(const TFrameInput& input) {
    mSignPulse.Advance(input.mDt);
    if (mSignPulse.IsAtEnd() && mSignPulse.mSpeed > 0.0f)
        mSignPulse.mSpeed = -1.0f;
    else if (mSignPulse.IsAtZero() && mSignPulse.mSpeed < 0.0f)
        mSignPulse.mSpeed = 1.0f;
    mWobble.Update(input.mDt);
    if (mSign < 0 || mSign >= SignCount())
        return;
    const int n = static_cast<int>(mSignPoints.size());
    if (mFoundInSign >= mSignCounts[static_cast<size_t>(mSign)] && mTraced < n) {
        // Walk in file order: the first item of the sign under the cursor.
        int hit = -1;
        for (int i = 0; i < mDrawing->Count() && hit < 0; ++i)
            if (mStates[static_cast<size_t>(i)].mSign == mSign &&
                mDrawing->Hit(i, input.mCursorX, input.mCursorY, 6))
                hit = i;
        if (hit >= 0) {
            if (mTraceDirection == 0)
                mTraceDirection = hit == mSignPoints.front() ? 1 : (hit == mSignPoints.back() ? -1 : 0);
            if (mTraceDirection != 0 && hit == TracePoint(mTraced)) {
                ++mTraced;
                mStates[static_cast<size_t>(hit)].mConnected = true;
            }
        }
    }
    // Once all points are traced, each run of mSignStep marks one more point done in tracing
    // order. The next sign starts only after all are done and no item is still flying.
    if (n > 0 && mTraced == n) {
        if (mSignDoneCount < n) {
            mSignStep.Advance(input.mDt);
            if (mSignStep.IsAtEnd()) {
                TItemPlayState& s = mStates[static_cast<size_t>(TracePoint(mSignDoneCount))];
                s.mSignDone = true;
                s.mConnected = false;
                ++mSignDoneCount;
                mSignStep.mValue = 0.0f;
            }
        }
        if (mSignDoneCount == n && mFlying.empty())
            StartNextSign();
    }
}

// Returns false once no item is active and nothing is flying.
bool TLevelState::Update(const TFrameInput& input) {
    for (TAmbientSparkle& s : mSparkles) {
        s.mPhase += static_cast<double>(input.mDt) * s.mSpeed;
        s.mRadius = static_cast<int>(62.0 * std::sin(s.mPhase + 100.0));
    }
    mMisses.Advance(input.mDt);
    mIdleTime += input.mDt;
    if (input.LeftPressed())
        Click(input.mCursorX, input.mCursorY);
    mHudSlide.Advance(input.mDt);
    // In cheat mode F11 toggles the debug outlines.
    if (CheatMode() && input.KeyPressed(kF11))
        mDebugHighlight = !mDebugHighlight;
    // i advances only when a flying item is kept, so erasing never skips the next one.
    for (size_t i = 0; i < mFlying.size();) {
        if (mFlying[i]->Update(input))
            ++i;
        else
            mFlying.erase(mFlying.begin() + static_cast<std::ptrdiff_t>(i));
    }
    mBasketGlow.Advance(input.mDt);
    mHint->Update(input);
    if (input.mInactive)
        DrawPauseOverlay(Art(), input);
    if (mIsSign)
        UpdateSigns(input);
    return HasRemainingItems() || !mFlying.empty();
}

// Depth 10000 + 2 * item leaves depth + 1 free for the item's own outline. The outline is eight
// red copies shifted by 2 pixels in each direction; debug-marked items put it at a depth far from
// every item.
void TLevelState::DrawItem(d3d::TGeometryKeeper& context, int item, float offsetX) {
    const TItemPlayState& s = mStates[static_cast<size_t>(item)];
    if (!s.mPresent && !s.mDebugMark)
        return;
    const int depth = 10000 + 2 * item;
    mDrawing->Draw(context, item, depth, TItemDrawStyle{}, offsetX);
    const bool highlighted =
        mDebugHighlight && (IsSearchable(item) || IsBonusHint(item)) && (!mIsSign || s.mSign == mSign);
    if (!s.mDebugMark && !highlighted)
        return;
    TItemDrawStyle outline;
    outline.mSolid = true;
    outline.mSolidColour = 0xFFFF0000u;
    const int outlineDepth = s.mDebugMark ? depth - 999999 : depth + 1;
    for (int dx = -2; dx <= 2; dx += 2)
        for (int dy = -2; dy <= 2; dy += 2)
            if (dx || dy) {
                outline.mShiftX = static_cast<float>(dx);
                outline.mShiftY = static_cast<float>(dy);
                mDrawing->Draw(context, item, outlineDepth, outline, offsetX);
            }
}

// In one view, listed other-half items are not drawn. With two views, pass 0 clips to the left
// half and pass 1 to the right; unlisted items are drawn in both, listed ones only in the pass
// that matches their half.
void TLevelState::DrawItems(d3d::TGeometryKeeper& context, bool active) {
    const bool twoViews = active && mOptions.mPlayType == PT_BY_DIFF && mOptions.mDiffHalf != DH_NONE;
    if (!twoViews) {
        for (int i = 0; i < mDrawing->Count(); ++i) {
            const TItemPlayState& s = mStates[static_cast<size_t>(i)];
            if (!s.mListed || !s.mOtherHalf)
                DrawItem(context, i, 0.0f);
        }
        return;
    }
    const float shift = mOptions.mDiffHalf == DH_RIGHT ? -static_cast<float>(kScreenCenterX) : 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        d3d::TViewportRect clip;
        clip.x = static_cast<int16_t>(kScreenCenterX * pass);
        clip.width = kScreenCenterX;
        clip.height = kScreenHeight;
        clip.wholeTarget = false;
        // Setting an empty viewport returns the current one, which is then put back before
        // clipping.
        const d3d::TViewportRect old = context.SetDrawViewport(d3d::TViewportRect{});
        context.SetDrawViewport(old);
        context.ClipDrawViewport(clip);
        // Positions inside the clipped viewport count from its corner, which puts pass 1 on the right.
        const float offset = shift;
        for (int i = 0; i < mDrawing->Count(); ++i) {
            const TItemPlayState& s = mStates[static_cast<size_t>(i)];
            if (!s.mListed || s.mOtherHalf == (pass == 1))
                DrawItem(context, i, offset);
        }
        context.SetDrawViewport(old);
    }
}

// Traced segments are drawn whole while their start point is still connected. Once only the end
// point is, they fade with mSignStep, since completion clears connections in tracing order. The
// open segment to the next point stretches to the cursor's projection on it, clamped from 0.1 to
// 1; a cursor projecting halfway draws half of it.
void TLevelState::DrawTraceLines(const TFrameInput& input, d3d::TGeometryKeeper& context) {
    const d3d::TSprite& line = Art().Region(kRegionTraceLine);
    for (int k = 0; k + 1 < mTraced; ++k) {
        const int e = TracePoint(k), l = TracePoint(k + 1);
        const TPointF a = mDrawing->ScreenCentre(e), b = mDrawing->ScreenCentre(l);
        if (mStates[static_cast<size_t>(e)].mConnected)
            DrawLine(context, line, a, b, 10000, 1.0f);
        else if (mStates[static_cast<size_t>(l)].mConnected)
            DrawLine(context, line, a, b, 10000, 1.0f - mSignStep.Fraction());
    }
    const int n = static_cast<int>(mSignPoints.size());
    if (mTraced >= 1 && mTraced < n) {
        const TPointF t = mDrawing->ScreenCentre(TracePoint(mTraced - 1));
        const TPointF next = mDrawing->ScreenCentre(TracePoint(mTraced));
        const float dx = next.x - t.x, dy = next.y - t.y;
        const float len2 = dx * dx + dy * dy;
        float f = len2 > 0.0f ? (dx * (static_cast<float>(input.mCursorX) - t.x) +
                                 dy * (static_cast<float>(input.mCursorY) - t.y)) /
                                    len2
                              : 1.0f;
        f = std::min(1.0f, std::max(0.1f, f));
        DrawLine(context, line, t, TPointF{t.x + f * dx, t.y + f * dy}, 10000, 1.0f);
    }
}

// The HUD slides in while active and out otherwise; the HUD and hint pickups are drawn only while
// active, and the items are laid down last.
void TLevelState::Draw(const TFrameInput& input, bool active, int& hudX, int& hudY) {
    d3d::TGeometryKeeper& context = DrawContext(input);
    if (mIsSign && mTraced > 0)
        DrawTraceLines(input, context);
    DrawDiffRings(context);
    mHudSlide.mSpeed = active ? 1.0f : -1.0f;
    if (active) {
        DrawHud(*this, input, hudX, hudY);
        mHint->DrawPickups(input);
    }
    DrawBasketGlow(*this, input);
    for (const auto& f : mFlying)
        f->Draw(context);
    DrawItems(context, active);
}

} // namespace zel
