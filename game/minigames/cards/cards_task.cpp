#include "cards_task.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "game/framework/draw_context.h"

namespace zel {

namespace {

constexpr uint32_t kMatColour = 0xFF1A120Au;

// Boards larger than this are not memory games but broken files.
constexpr int kMaxSide = 100;

int IntAttribute(const TiXmlElement& e, const char* name) {
    return ParseInt(xml::RequireAttribute(&e, name));
}

} // namespace

TCardsTask::TCardsTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    ReadOptions(LevelOptions(root));
    Restart();
}

TCardsTask::~TCardsTask() = default;

void TCardsTask::ReadOptions(const TiXmlElement& options) {
    mBackX = IntAttribute(options, "BackPosX");
    mBackY = IntAttribute(options, "BackPosY");
    mLayout.mTop = mBackY + IntAttribute(options, "TopMargin");
    mLayout.mLeft = mBackX + IntAttribute(options, "LeftMargin");
    mLayout.mBottom = mBackY + IntAttribute(options, "BottomMargin");
    mLayout.mRight = mBackX + IntAttribute(options, "RightMargin");
    mLayout.mRows = IntAttribute(options, "RowsSize");
    mLayout.mColumns = IntAttribute(options, "ColSize");
    if (mLayout.mRows < 1 || mLayout.mColumns < 1 || mLayout.mRows > kMaxSide || mLayout.mColumns > kMaxSide)
        ThrowError("RowsSize %d and ColSize %d must be 1 to %d", mLayout.mRows, mLayout.mColumns, kMaxSide);
    mLayout.mRotateTime = ParseFloat(xml::RequireAttribute(&options, "RotateTime"));
    if (!(mLayout.mRotateTime > 0.0f) || !std::isfinite(mLayout.mRotateTime))
        ThrowError("Time of rotation(RotateTime) must be > 0 ");
    mLayout.mPauseTime = ParseFloat(xml::RequireAttribute(&options, "PauseTime"));
    if (!(mLayout.mPauseTime > 0.0f) || !std::isfinite(mLayout.mPauseTime))
        ThrowError("Time of pause(PauseTime) must be > 0 ");

    d3d::TTextureCacher& textures = mServices.Textures();
    mCardBack = minigame::LoadChildPicture(textures, options, "CardBack", kFolder);
    mBackground = minigame::LoadChildPicture(textures, options, "Background", kFolder);
    mCardBody = minigame::LoadChildPicture(textures, options, "Card", kFolder);
    mFaces.push_back(mCardBack);
    long long total = 0;
    for (const TiXmlElement* face = options.FirstChildElement("CardFace"); face;
         face = face->NextSiblingElement("CardFace")) {
        mFaces.push_back(
            minigame::LoadPicture(textures, kFolder + std::string(xml::RequireAttribute(face, "file"))));
        const char* pairs = face->Attribute("pairs_num");
        const int n = pairs ? ParseInt(pairs) : 1;
        if (n < 0)
            ThrowError("pairs_num %d of a CardFace must not be negative", n);
        mPairs.push_back(n);
        total += n;
    }
    const int cells = mLayout.mRows * mLayout.mColumns;
    if (cells % 2 != 0 || 2 * total < cells)
        ThrowError("Incorrect number of cards %d for current number of Face Images %d", cells,
                   static_cast<int>(std::min<long long>(total, INT_MAX)));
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
    return mBoard->Update(input);
}

void TCardsTask::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    // The frame's own fill and ornaments would lie over the cards; only its border and sparks show.
    mFrame.mDrawBackground = false;
    mFrame.mDrawOrnaments = false;
    const int frameX = mBackX - 13, frameY = mBackY - 15;
    const int frameW = mBackground.Width() + 26, frameH = mBackground.Height() + 30;
    mFrame.Draw(UiContext(input), frameX, frameY, frameW, frameH, 990, input.mDt);
    // A dark mat between the border and the table.
    DrawBox(keeper, kMatColour, frameX, frameY, frameW, frameH, 1001);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mBackground.mSprite, mBackX, mBackY, 1000);
    const int w = mBoard->CardWidth();
    for (TCardsBoard::TCard& card : mBoard->Cards()) {
        if (card.mRemoved)
            continue;
        const float t = card.mTurn.Fraction();
        const int x = mBoard->CellLeft(card) + static_cast<int>(t * static_cast<float>(w) / 2.0f);
        const int y = mBoard->CellTop(card);
        d3d::TDrawParams params;
        params.mScaleX = 1.0f - t;
        keeper.DrawSprite(mCardBody.mSprite, static_cast<float>(x), static_cast<float>(y), 997, params);
        const TMinigamePicture& side = mFaces[static_cast<size_t>(card.mFaceUp ? card.mFace : 0)];
        keeper.DrawSprite(side.mSprite, static_cast<float>(x), static_cast<float>(y), 994, params);
        mBoard->AdvanceTurn(card, input.mDt);
    }
}

std::unique_ptr<TTask> CreateCardsTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TCardsTask>(root, name, GameMinigameServices());
}

} // namespace zel
