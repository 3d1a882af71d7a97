// The level files of the minigames whose tasks load pictures: each level read as its task reads it,
// then the board the task would build from it, with pictures of a fixed size in place of the files.
#include <tinyxml.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "game/core/task.h"
#include "game/minigames/anagram/anagram_level.h"
#include "game/minigames/anagram/anagram_word.h"
#include "game/minigames/cards/cards_level.h"
#include "game/minigames/digital_lock/digital_lock_level.h"
#include "game/minigames/digital_lock/lock_wheel.h"
#include "game/minigames/mosaic/mosaic_level.h"
#include "game/minigames/mosaic/moving_board.h"
#include "game/minigames/mosaic/turning_board.h"
#include "game/minigames/table_items/table_items_level.h"
#include "tessel/common/tixml.h"

using namespace zel;

namespace {

// The level's "options" element, or null when the text is no level at all (the stage script
// refuses such a file before a task sees it).
const TiXmlElement* Options(TiXmlDocument& doc, const uint8_t* data, size_t size) {
    tessel::xml::ParseText(doc, reinterpret_cast<const char*>(data), size);
    const TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root)
        return nullptr;
    return &LevelOptions(*root);
}

} // namespace

VELTRANE_FUZZ_TARGET(cards_level) {
    TiXmlDocument doc;
    const TiXmlElement* options = Options(doc, data, size);
    if (!options)
        return;
    const TCardsLevel level = cards::ReadLevel(*options);
    const TCardsBoard board(level.mLayout, level.mPairs, 64, 96);
    for (const TCardsBoard::TCard& card : board.Cards())
        board.CardAt(board.CellLeft(card), board.CellTop(card));
}

VELTRANE_FUZZ_TARGET(mosaic_level) {
    TiXmlDocument doc;
    const TiXmlElement* options = Options(doc, data, size);
    if (!options)
        return;
    TMosaicOptions o = mosaic::ReadLevel(*options).mOptions;
    o.mBackground.mSprite.mWidth = 640;
    o.mBackground.mSprite.mHeight = 480;
    o.mCrop.mSprite.mWidth = 480;
    o.mCrop.mSprite.mHeight = 360;
    TMovingMosaicBoard moving;
    TTurningMosaicBoard turning;
    for (TMosaicBoard* board : {static_cast<TMosaicBoard*>(&moving), static_cast<TMosaicBoard*>(&turning)}) {
        board->SetOptions(o);
        board->Build();
        board->Describe();
    }
}

VELTRANE_FUZZ_TARGET(anagram_level) {
    TiXmlDocument doc;
    const TiXmlElement* options = Options(doc, data, size);
    if (!options)
        return;
    const TAnagramLevel level = anagram::ReadLevel(*options);
    // The phrase's key stands in for the localized phrase.
    const std::vector<std::wstring> words = anagram::SplitWords(tessel::Utf8ToWide(level.mPhrase));
    const std::vector<TWordPlace> places = anagram::LayOut(words, level.mGrid);
    for (size_t i = 0; i < words.size(); ++i) {
        TAnagramWord word(words[i], places[i].mX, places[i].mY, level.mGrid.mCellWidth,
                          level.mGrid.mCellHeight);
        word.Shuffle();
    }
}

VELTRANE_FUZZ_TARGET(digital_lock_level) {
    TiXmlDocument doc;
    const TiXmlElement* options = Options(doc, data, size);
    if (!options)
        return;
    const TDigitalLockLevel level = digital_lock::ReadLevel(*options);
    // Where the lock's wheels stand and what they show when set right.
    int sum = 0;
    for (const TDigitalLockLevel::TLock& lock : level.mLocks)
        for (size_t i = 0; i < lock.mCode.size(); ++i)
            sum +=
                lock.mX + TCodeLock::WheelOffset(static_cast<int>(i)) + TCodeLock::CodeDigit(lock.mCode[i]);
    (void)sum;
}

VELTRANE_FUZZ_TARGET(table_items_level) {
    TiXmlDocument doc;
    const TiXmlElement* options = Options(doc, data, size);
    if (!options)
        return;
    const TTableItemsLevel level = table_items::ReadLevel(*options);
    std::vector<TTableItem> items;
    for (const TTableItemsLevel::TItem& read : level.mItems) {
        TTableItem item;
        item.mGroup = read.mGroup;
        item.mHitSize = 48;
        items.push_back(item);
    }
    const TTableBoard board(level.mGrid, items);
    for (const TTableItem& item : board.Items())
        board.ItemAt(item.mX, item.mY);
}
