#include "cards_task.h"

#include <tinyxml.h>

#include <algorithm>
#include <sstream>

#include "game/common/screen.h"
#include "game/core/draw_context.h"
#include "game/minigames/cards/cards_level.h"

namespace zel {

namespace {

constexpr uint32_t kMatColour = 0xFF1A120Au;

// The board's depths, from the back: the mat, the table, the card bodies, their faces, the frame's border.
constexpr int kMatDepth = 1001;
constexpr int kTableDepth = 1000;
constexpr int kCardBodyDepth = 997;
constexpr int kCardSideDepth = 994;
constexpr int kFrameDepth = 990;
// The gap kept between the frame's sparks and the screen's edges.
constexpr int kScreenClearance = 10;

} // namespace

TCardsTask::TCardsTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    mResults.mCountsMisses = true;
    ReadOptions(LevelOptions(root));
    Restart();
}

TCardsTask::~TCardsTask() = default;

void TCardsTask::ReadOptions(const TiXmlElement& options) {
    const TCardsLevel level = cards::ReadLevel(options);
    mBackX = level.mBackX;
    mBackY = level.mBackY;
    mLayout = level.mLayout;
    mPairs = level.mPairs;
    d3d::TTextureCacher& textures = mServices.Textures();
    mCardBack = minigame::LoadPicture(textures, kFolder + level.mCardBack);
    mBackground = minigame::LoadPicture(textures, kFolder + level.mBackground);
    mCardBody = minigame::LoadPicture(textures, kFolder + level.mCardBody);
    mFaces.push_back(mCardBack);
    for (const std::string& face : level.mFaces)
        mFaces.push_back(minigame::LoadPicture(textures, kFolder + face));
}

void TCardsTask::Restart() {
    for (const TMinigamePicture& face : mFaces)
        if (face.Width() != mCardBody.Width() || face.Height() != mCardBody.Height())
            ThrowError("Different size of the different cards textures (must be identical)");
    mBoard = std::make_unique<TCardsBoard>(mLayout, mPairs, mCardBack.Width(), mCardBack.Height());
    std::ostringstream cells;
    for (const TCardsBoard::TCard& card : mBoard->Cards())
        cells << ' ' << card.mFace << '@' << mBoard->CellLeft(card) << ',' << mBoard->CellTop(card);
    LOG_DEBUG("cards '%s' dealt (face@cell corner):%s", mName.c_str(), cells.str().c_str());
}

bool TCardsTask::UpdateOwn(TFrameInput& input) {
    const bool running = mBoard->Update(input);
    mResults.mMisses = mBoard->Mismatches();
    return running;
}

void TCardsTask::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    // The frame's own fill and ornaments would lie over the cards; only its border and sparks show.
    mFrame.mDrawBackground = false;
    mFrame.mDrawOrnaments = false;
    // Round the table, but never so near the screen's edges that the border or its sparks are cut off:
    // a table that comes nearer has its outer rim under the border instead.
    const int clearance = mFrame.OuterReach() + kScreenClearance;
    const int frameX = std::max(mBackX - 13, clearance), frameY = std::max(mBackY - 15, clearance);
    const int frameW = std::min(mBackX + mBackground.Width() + 13, kScreenWidth - clearance) - frameX;
    const int frameH = std::min(mBackY + mBackground.Height() + 15, kScreenHeight - clearance) - frameY;
    mFrame.Draw(UiContext(input), frameX, frameY, frameW, frameH, kFrameDepth, input.mDt);
    // A dark mat between the border and the table.
    DrawBox(keeper, kMatColour, frameX, frameY, frameW, frameH, kMatDepth);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mBackground.mSprite, mBackX, mBackY, kTableDepth);
    const int w = mBoard->CardWidth();
    for (TCardsBoard::TCard& card : mBoard->Cards()) {
        if (card.mRemoved)
            continue;
        const float t = card.mTurn.Fraction();
        const int x = mBoard->CellLeft(card) + static_cast<int>(t * static_cast<float>(w) / 2.0f);
        const int y = mBoard->CellTop(card);
        d3d::TDrawParams params;
        params.mScaleX = 1.0f - t;
        keeper.DrawSprite(mCardBody.mSprite, static_cast<float>(x), static_cast<float>(y), kCardBodyDepth,
                          params);
        const TMinigamePicture& side = mFaces[static_cast<size_t>(card.mFaceUp ? card.mFace : 0)];
        keeper.DrawSprite(side.mSprite, static_cast<float>(x), static_cast<float>(y), kCardSideDepth, params);
        mBoard->AdvanceTurn(card, input.mDt);
    }
}

std::unique_ptr<TTask> CreateCardsTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TCardsTask>(root, name, GameMinigameServices());
}

} // namespace zel
