/*
 * Runs one anagram level as a task. The constructor reads the level, looks up its localized phrase
 * and loads its pictures, and Restart splits, lays out and mixes the words. Each frame UpdateOwn
 * moves every word on and passes clicks to all of them; once all are solved it records the level's
 * id in the current player's profile and runs the reveal ramp, after which a click makes UpdateOwn
 * return false. Draw paints the background, each word's tiles, shadows and letters, and during the
 * reveal the number picture shrinking to full size as it fades in.
 */
#include "anagram_task.h"

#include <tinyxml.h>

#include <algorithm>
#include <sstream>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/frontend/ui_resources.h"
#include "game/localization/localization.h"
#include "game/minigames/anagram/anagram_level.h"
#include "game/packages/regions/minigames.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace minigame_anagram = regions::minigame_anagram;

// Layer depths: a letter is drawn 5 below its tile's depth, and highlighted and swapping letters
// take depths counted down from kFirstHighlightDepth and by steps starting at kFirstSwapStep.
constexpr int kBackgroundDepth = 1000;
constexpr int kNumberDepth = 900;
constexpr int kTileDepth = 950;
constexpr int kShadowDepth = 955;
constexpr int kFirstHighlightDepth = 945;
constexpr int kFirstSwapStep = 50;
constexpr float kTileScale = 0.9f;
constexpr uint32_t kInkColour = 0xFF000000u;

// Used only for the debug log: printable ASCII is kept and any other character becomes '?'.
std::string Narrow(const std::wstring& text) {
    std::string s;
    for (wchar_t c : text)
        s.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
    return s;
}

} // namespace

// ReadOptions must set the phrase and grid before Restart splits and lays them out.
TAnagramTask::TAnagramTask(const TiXmlElement& root, const char* name, TMinigameServices services)
    : TTask(root, name), mServices(std::move(services)) {
    mPackage = std::make_unique<TResourcePackage>(PKG_MINIGAME_ANAGRAM, mServices.Textures());
    ReadOptions(LevelOptions(root));
    Restart();
}

TAnagramTask::~TAnagramTask() = default;

void TAnagramTask::ReadOptions(const TiXmlElement& options) {
    const TAnagramLevel level = anagram::ReadLevel(options);
    d3d::TTextureCacher& textures = mServices.Textures();
    mBackground = minigame::LoadPicture(textures, kFolder + level.mBackground);
    mNumber = minigame::LoadPicture(textures, kFolder + level.mNumber);
    mId = level.mId;
    mGrid = level.mGrid;
    mLinesY = level.mLinesY;
    mNumberX = level.mNumberX;
    mNumberY = level.mNumberY;
    // GetLocString is fatal for a missing key, so a level naming an unknown phrase stops here, and
    // a phrase too long for the buffers fails at load rather than at the first Restart.
    mPhrase = loc::GetLocString("_anagram_" + level.mPhrase)->mText;
    if (mPhrase.size() > anagram::kMaxPhrase)
        ThrowError("append overflow");
}

void TAnagramTask::Restart() {
    // places[i] belongs to words[i], since LayOut returns one place per word in order.
    const std::vector<std::wstring> words = anagram::SplitWords(mPhrase);
    const std::vector<TWordPlace> places = anagram::LayOut(words, mGrid);
    mWords.clear();
    for (size_t i = 0; i < words.size(); ++i) {
        mWords.emplace_back(words[i], places[i].mX, places[i].mY, mGrid.mCellWidth, mGrid.mCellHeight);
        // A one-letter word is never mixed, and any word may come out of the shuffle in order, so
        // such words count as solved on their first update.
        mWords.back().Shuffle();
    }
    // Only the ramp's value is reset; UpdateOwn advances the reveal whenever mSolved is set.
    mEnd.mValue = 0.0f;
    mSolved = false;
    const TPlayer* player = GetCurrentPlayer();
    // A player who solved this id before gets every word in order and the reveal from its start.
    if (player &&
        std::count(player->mAnagramMinigameState.begin(), player->mAnagramMinigameState.end(), mId)) {
        mSolved = true;
        for (TAnagramWord& word : mWords)
            word.PutInOrder();
    }
    std::ostringstream s;
    for (const TAnagramWord& word : mWords)
        s << " [" << Narrow(word.mTarget) << '|' << Narrow(word.mCurrent) << '|' << word.mX << ',' << word.mY
          << ']';
    LOG_DEBUG("anagram '%s' (id %d%s) mixed [word|letters|first letter]:%s", mName.c_str(), mId,
              mSolved ? ", solved before" : "", s.str().c_str());
}

bool TAnagramTask::Update(TFrameInput& input) {
    const bool cheats = mServices.mCheatMode && mServices.mCheatMode();
    if (!cheats || !input.KeyPressed(tessel::keys::kF12))
        return TTask::Update(input);
    // The words become solved through their own Update in UpdateOwn, not here, and that path then
    // records the id.
    for (TAnagramWord& word : mWords)
        word.PutInOrder();
    LOG_INFO("anagram '%s' put in order by the cheat key", mName.c_str());
    // The key is used up here: the task's own cheat handling must not end the reveal unseen.
    input.ConsumeAll();
    return TTask::Update(input);
}

// Returns false only when the reveal has reached its end and the player clicks; every other frame
// returns true.
bool TAnagramTask::UpdateOwn(TFrameInput& input) {
    const bool click = input.LeftPressed();
    const int x = input.mCursorX, y = input.mCursorY;
    if (mSolved) {
        mEnd.Advance(input.mDt);
        // Only the shadows read mAlpha, so during the reveal the shadows fade out while tiles and
        // letters stay.
        for (TAnagramWord& word : mWords)
            word.mAlpha = 1.0f - mEnd.Fraction();
        return !(click && mEnd.IsAtEnd());
    }
    bool allSolved = true;
    // Every word gets the click: a word that is not in order and that the point misses clears its
    // own selection and fades its highlights, so picking a letter in one word drops the selection
    // in the others.
    for (TAnagramWord& word : mWords) {
        word.Update(input.mDt);
        if (click)
            word.Click(x, y);
        allSolved = allSolved && word.mSolved;
    }
    if (!allSolved)
        return true;
    mSolved = true;
    LOG_INFO("anagram '%s' solved", mName.c_str());
    if (TPlayer* player = GetCurrentPlayer()) {
        std::vector<int>& ids = player->mAnagramMinigameState;
        // The id is added only if absent and the profiles are saved only then, so replaying a
        // solved level writes nothing.
        if (std::find(ids.begin(), ids.end(), mId) == ids.end()) {
            ids.push_back(mId);
            SaveProfiles();
        }
    } else {
        LOG_WARNING("anagram '%s' solved without a current player: id %d is not remembered", mName.c_str(),
                    mId);
    }
    return true;
}

void TAnagramTask::DrawWord(d3d::TGeometryKeeper& keeper, const TAnagramWord& word) const {
    const TFont& font = *Ui().Font(FONT_CANDRA_MAIN_MENU_2);
    int highlightDepth = kFirstHighlightDepth;
    int swapStep = kFirstSwapStep;
    for (size_t i = 0; i < word.mCurrent.size(); ++i) {
        const int letter = static_cast<int>(i);
        // A letter sits at mX plus its index times the cell width unless a swap carries it, in
        // which case the swap's animated position is used.
        float x = static_cast<float>(word.mX + letter * word.mCellWidth);
        float y = static_cast<float>(word.mY);
        const TLetterSwap* swap = word.SwapOf(letter);
        if (swap) {
            x = letter == swap->mLeft ? swap->mLeftX : swap->mRightX;
            y = letter == swap->mLeft ? swap->mLeftY : swap->mRightY;
        }
        float tileScale = kTileScale, shadowScale = kTileScale;
        int shadowOffset = 3;
        int depth = kTileDepth;
        const auto lit = word.mHighlights.find(letter);
        if (lit != word.mHighlights.end()) {
            // Example with the highlight half-way (p 0.5): tile scale 1.0, shadow scale 0.95,
            // shadow offset 6.
            const float p = lit->second.Fraction();
            tileScale = kTileScale + 0.2f * p;
            shadowScale = kTileScale + 0.1f * p;
            shadowOffset = static_cast<int>(3.0f + 6.0f * p);
            // Each lit letter takes a depth 2 below the previous lit one, in letter order, so lit
            // letters never share a depth.
            depth = highlightDepth;
            highlightDepth -= 2;
        }
        if (swap) {
            // Each swapping letter is moved a further step down, the steps shrinking by 5 (50, 45,
            // 40...), so the two letters of a swap differ in depth.
            depth -= swapStep;
            swapStep -= 5;
        }
        // The variant picks a matching tile and shadow region, and it moves with its letter when a
        // swap arrives.
        const int variant = word.mVariants[i];
        d3d::TDrawParams tile;
        tile.mHAlign = tile.mVAlign = 1;
        tile.mScale = tileScale;
        keeper.DrawSprite(mPackage->Region(minigame_anagram::kTile0 + variant), x, y, depth, tile);
        d3d::TDrawParams shadow;
        shadow.mHAlign = shadow.mVAlign = 1;
        shadow.mScale = shadowScale;
        shadow.SetAlpha(word.mAlpha);
        keeper.DrawSprite(mPackage->Region(minigame_anagram::kShadow0 + variant),
                          x + static_cast<float>(shadowOffset), y + static_cast<float>(shadowOffset),
                          kShadowDepth, shadow);
        // The letter copies the tile's centring and scale, so it grows with the highlight.
        d3d::TDrawParams glyph = tile;
        glyph.mColour = kInkColour;
        keeper.DrawSprite(font.GlyphFor(word.mCurrent[i]).mSprite, x, y, depth - 5, glyph);
    }
}

void TAnagramTask::Draw(const TFrameInput& input, bool active) {
    if (!active)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mBackground.mSprite, 0, 0, kBackgroundDepth);
    for (const TAnagramWord& word : mWords)
        DrawWord(keeper, word);
    if (mSolved) {
        // Example: at p 0.25 the number's scale is 1.75 and its alpha 0.25; at p 1 it is at its
        // own size and opaque.
        const float p = mEnd.Fraction();
        d3d::TDrawParams number;
        number.mScale = 2.0f - p;
        number.SetAlpha(p);
        keeper.DrawSprite(mNumber.mSprite, static_cast<float>(mNumberX), static_cast<float>(mNumberY),
                          kNumberDepth, number);
    }
}

std::unique_ptr<TTask> CreateAnagramTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TAnagramTask>(root, name, GameMinigameServices());
}

} // namespace zel
