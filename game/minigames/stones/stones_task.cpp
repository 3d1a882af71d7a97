/*
 * Runs the stones minigame as a task: the constructor loads the package, takes the stone picture
 * sizes as the board's hit boxes, and keeps its own copy of the level element so Restart can
 * rebuild the board from scratch. UpdateOwn forwards to the board; Draw, when active, layers the
 * light and fireflies, links, stones with glow and shadow, crystals and crossing markers, with
 * smaller depths nearer. The light's pulse ramp is the only state the task advances itself, and it
 * moves during drawing.
 */
#include "stones_task.h"

#include <tinyxml.h>

#include <cmath>

#include "game/core/draw_context.h"
#include "game/packages/regions/minigames.h"

namespace zel {

namespace {

namespace minigame_stones = regions::minigame_stones;

constexpr float kPi = 3.14159265f;
// Colours keep alpha in the top byte, as the light's alpha shift in DrawLight relies on.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kShadow = 0xAA000000u;

// Draw depths, back to front (smaller is nearer). Movable stones count down from kFirstStoneDepth, three
// apart (stone shadow, stone, glow), and the crystals stand in front of the last of them.
constexpr int kFloorDepth = 1010;
constexpr int kWideLightDepth = 1008;
constexpr int kNarrowLightDepth = 1007;
constexpr int kFireflyDepth = 1006;
constexpr int kLinkDepth = 1005;
constexpr int kFixedStoneDepth = kLinkDepth - 2; // just in front of the links that end in its middle
constexpr int kFirstGlowDepth = 999;
// The first movable stone sits at 997 with its shadow at 998 and its glow at 996; each further one
// is three nearer.
constexpr int kFirstStoneDepth = 997;
constexpr int kFirstCrystalDepth = 995;

d3d::TDrawParams Centred() {
    d3d::TDrawParams p;
    p.mHAlign = p.mVAlign = 1;
    return p;
}

// Source scaled by its alpha is added onto the destination, so overlapping fireflies and sparks
// brighten.
d3d::TDrawParams Additive() {
    d3d::TDrawParams p = Centred();
    p.mSrcBlend = d3d::BLEND_SRCALPHA;
    p.mDestBlend = d3d::BLEND_ONE;
    return p;
}

} // namespace

TStonesTask::TStonesTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)), mLevel(std::make_unique<TiXmlElement>(root)) {
    mPackage = std::make_unique<TResourcePackage>(PKG_MINIGAME_STONES, mServices.Textures());
    const d3d::TSprite& fixed = mPackage->Region(minigame_stones::kFixedStone);
    mSizes.mFixedWidth = fixed.mWidth;
    mSizes.mFixedHeight = fixed.mHeight;
    for (int k = 0; k < minigame_stones::kMovableStoneCount; ++k) {
        const d3d::TSprite& movable = mPackage->Region(minigame_stones::kMovableStone0 + k);
        mSizes.mMovableWidth[static_cast<size_t>(k)] = movable.mWidth;
        mSizes.mMovableHeight[static_cast<size_t>(k)] = movable.mHeight;
    }
    // mSizes must be filled before this, as the board takes its hit boxes from them.
    Restart();
}

TStonesTask::~TStonesTask() = default;

void TStonesTask::Restart() {
    // A fresh board also drops any drag, hover, markers and end countdown.
    mBoard = std::make_unique<TStonesBoard>(stones::ReadGraph(*mLevel), mSizes);
    LOG_DEBUG("stones '%s' laid out: %d stones, %d links, %d crystals", mName.c_str(),
              static_cast<int>(mBoard->Stones().size()), mBoard->NumLinks(),
              static_cast<int>(mBoard->Crystals().size()));
}

bool TStonesTask::UpdateOwn(TFrameInput& input) {
    return mBoard->Update(input);
}

void TStonesTask::DrawLight(d3d::TGeometryKeeper& keeper, float dt) {
    keeper.DrawSpriteSimple(kWhite, mPackage->Region(minigame_stones::kFloor), 0, 0, kFloorDepth);
    // Ping-pong: the ramp turns back at either end, so the light pulses without stopping.
    if (mLight.IsAtEnd())
        mLight.mSpeed = -1.0f;
    else if (mLight.IsAtZero())
        mLight.mSpeed = 1.0f;
    const float q = mLight.Fraction();
    d3d::TDrawParams light;
    // Alpha runs from 127 at fraction 0 to 255 at 1 over the square; fraction 0.5 gives 159.
    light.mColour = 0x00FFFFFFu | static_cast<uint32_t>(static_cast<int>(q * q * 128.0f + 127.0f)) << 24;
    light.mScale = 2.0f;
    keeper.DrawSprite(mPackage->Region(minigame_stones::kLight1), 0.0f, 0.0f, kWideLightDepth, light);
    light.mScale = 1.0f;
    keeper.DrawSprite(mPackage->Region(minigame_stones::kLight2), 0.0f, 0.0f, kNarrowLightDepth, light);
    // Advanced after drawing, so each frame shows the previous frame's fraction.
    mLight.Advance(dt);

    d3d::TDrawParams firefly = Additive();
    firefly.mScale = 0.75f;
    for (const TStonesBoard::TFirefly& f : mBoard->Fireflies()) {
        // The sine term wobbles an otherwise steady orbit round the light at the firefly's radius.
        const float a = std::sin(f.mTime * 0.7692308f) + f.mTime + f.mPhase;
        firefly.mAngle = -a * kPi;
        const float r = static_cast<float>(f.mRadius);
        keeper.DrawSprite(mPackage->Region(minigame_stones::kFirefly), stones::kZoneX + r * std::sin(a),
                          stones::kZoneY + r * std::cos(a), kFireflyDepth, firefly);
    }
}

void TStonesTask::DrawLinks(d3d::TGeometryKeeper& keeper) {
    const auto& stones = mBoard->Stones();
    d3d::TDrawParams line;
    // Only the vertical alignment is centred, so each line starts at stone a and is rotated by
    // atan2 towards b.
    line.mVAlign = 1;
    for (const TStonesBoard::TLink& link : mBoard->Links()) {
        const TStonesBoard::TStone& a = stones[static_cast<size_t>(link.mFirst)];
        const TStonesBoard::TStone& b = stones[static_cast<size_t>(link.mSecond)];
        const float dx = static_cast<float>(b.mX - a.mX), dy = static_cast<float>(b.mY - a.mY);
        d3d::TSprite sprite = mPackage->Region(minigame_stones::kLinkLine);
        // Width is the truncated length: dx 30 and dy 40 give 50.
        sprite.mWidth = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        sprite.mHeight = 3;
        line.mAngle = std::atan2(dy, dx);
        line.mColour = link.mBad ? kRed : kWhite;
        keeper.DrawSprite(sprite, static_cast<float>(a.mX), static_cast<float>(a.mY), kLinkDepth, line);
    }
}

void TStonesTask::DrawStones(d3d::TGeometryKeeper& keeper) {
    const bool badDrag = mBoard->DragLooksBad();
    int movable = 0;
    int glowDepth = kFirstGlowDepth;
    for (const TStonesBoard::TStone& stone : mBoard->Stones()) {
        if (stone.mType == STONE_CRYSTAL)
            continue;
        int depth = 0;
        int region = 0;
        if (stone.mType == STONE_MOVABLE) {
            depth = kFirstStoneDepth - 3 * movable;
            // glowDepth follows the latest movable stone, so a highlighted fixed stone glows at
            // that depth, or at kFirstGlowDepth before any movable one.
            glowDepth = depth - 1;
            region = minigame_stones::kMovableStone0 + stone.mPicture;
            ++movable;
        } else {
            depth = kFixedStoneDepth;
            region = minigame_stones::kFixedStone;
        }
        const float x = static_cast<float>(stone.mX), y = static_cast<float>(stone.mY);
        if (stone.mHighlight) {
            d3d::TDrawParams glow = Centred();
            glow.mColour = badDrag ? kRed : kWhite;
            // The glow fades in and out with the hover ramp.
            glow.SetAlpha(mBoard->Hover().Fraction());
            keeper.DrawSprite(mPackage->Region(minigame_stones::kStoneGlow), x, y, glowDepth, glow);
        }
        const d3d::TSprite& picture = mPackage->Region(region);
        keeper.DrawSprite(picture, x, y, depth, Centred());
        d3d::TDrawParams shadow = Centred();
        shadow.mColour = kShadow;
        // Each shadow is pushed 2% away from the light and drawn one step behind its stone: a
        // stone at x 609 casts at 611.
        const int sx =
            stones::kZoneX + static_cast<int>(static_cast<float>(stone.mX - stones::kZoneX) * 1.02f);
        const int sy =
            stones::kZoneY + static_cast<int>(static_cast<float>(stone.mY - stones::kZoneY) * 1.02f);
        keeper.DrawSprite(picture, static_cast<float>(sx), static_cast<float>(sy), depth + 1, shadow);
    }
    // Kept in front of the last movable stone's glow: with 4 movable stones the last sits at 988,
    // its glow at 987 and the crystals at 983.
    const int crystalDepth = kFirstCrystalDepth - 3 * mBoard->MovableCount();
    const auto& crystals = mBoard->Crystals();
    for (size_t c = 0; c < crystals.size(); ++c) {
        const TStonesBoard::TStone& stone = mBoard->Stones()[static_cast<size_t>(crystals[c])];
        // Claimed is indexed by position in Crystals, not by stone index.
        keeper.DrawSprite(
            mPackage->Region(mBoard->Claimed(c) ? minigame_stones::kCrystalLit : minigame_stones::kCrystal),
            static_cast<float>(stone.mX), static_cast<float>(stone.mY), crystalDepth, Centred());
    }
}

void TStonesTask::DrawMarkers(d3d::TGeometryKeeper& keeper) {
    // Once every crystal is claimed, any crossing still lying elsewhere is drawn red.
    const bool full = mBoard->ClaimedCount() == static_cast<int>(mBoard->Crystals().size());
    d3d::TDrawParams marker = Centred();
    marker.mColour = full ? kRed : kWhite;
    d3d::TDrawParams spark = Additive();
    for (const auto& entry : mBoard->Markers()) {
        const TStonesBoard::TMarker& m = entry.second;
        // Crossings on crystals show through the lit crystal picture, not a marker.
        if (!m.mActive || m.mOnCrystal)
            continue;
        const float x = static_cast<float>(m.mX + 1), y = static_cast<float>(m.mY + 2);
        // The marker grows in with its ramp and shrinks as it fades out.
        marker.mScale = m.mRamp.Fraction();
        keeper.DrawSprite(mPackage->Region(minigame_stones::kCrossingMarker), x, y, 0, marker);
        for (const TStonesBoard::TSpark& s : m.mSparks) {
            spark.mScale = s.mRamp.Fraction() * 0.5f;
            // Spark angles are fractions of a turn; depths 0 and -5 put markers and sparks in
            // front of everything else.
            const float a = 2.0f * kPi * s.mAngle, r = static_cast<float>(s.mRadius);
            keeper.DrawSprite(mPackage->Region(minigame_stones::kSpark), x + r * std::sin(a),
                              y + r * std::cos(a), -5, spark);
        }
    }
}

void TStonesTask::Draw(const TFrameInput& input, bool active) {
    // When inactive nothing is drawn and the light pulse stays put.
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    DrawLight(keeper, input.mDt);
    DrawLinks(keeper);
    DrawStones(keeper);
    DrawMarkers(keeper);
}

std::unique_ptr<TTask> CreateStonesTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TStonesTask>(root, name, GameMinigameServices());
}

} // namespace zel
