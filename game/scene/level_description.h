#pragma once
// The level file of a hidden-object scene: its play type, options and objects list, and the steps
// that turn them with the items data into the level's ordered list of items to find.
#include <string>
#include <vector>

#include "game/common/zel_base.h"
#include "game/scene/items_data.h"

class TiXmlElement;

namespace zel {

class TFont;

enum TPlayType {
    PT_BY_CLASS = 0,
    PT_BY_NAME = 1,
    PT_BY_ICON = 2,
    PT_BY_DIFF = 3,
    PT_BY_SIGN_NAME = 4,
    PT_BY_SIGN_TYPE = 5
};
enum TDisappearType { DT_TO_BASKET = 0, DT_TO_ASTRAL = 1 };
enum TDiffHalf { DH_NONE = 0, DH_RIGHT = 1, DH_LEFT = 2 };

TPlayType ParsePlayType(const char* text);
TDisappearType ParseDisappearType(const char* text);
// The sign types (by_sign_name, by_sign_type).
bool IsByPlayBySomeView(int playType);
// The types that list at most objects_show_limit items at a time.
bool HasShowLimit(int playType);

// False when the text is not a percentage ("12.5%"); fatal for malformed percentages.
bool PercentStrToFloat(const char* text, float& fraction);

struct TLevelOptions {
    TPlayType mPlayType = PT_BY_CLASS;
    TDisappearType mDisappearType = DT_TO_BASKET;
    std::string mFile;
    TMayBe<int> mShowLimit;
    bool mShuffle = false;
    int mLastIsSpecial = 0;
    TDiffHalf mDiffHalf = DH_NONE;
    bool mDiffHalfOneRef = false;
    TMayBe<std::string> mSelectRandom;
};

// Reads the root's "game_type" and its "options" element with every check.
TLevelOptions ReadLevelOptions(const TiXmlElement& root);

// What the level knows about each item while it is played.
struct TItemPlayState {
    bool mListed = false;
    bool mPresent = true;
    bool mDebugMark = false;
    std::wstring mName; // the displayed name, '\' at line breaks
    bool mConnected = false;
    int mSign = -1;
    int mOrder = 0;
    bool mSignDone = false;
    bool mOtherHalf = false;
};

struct TObjectList {
    std::vector<int> mList; // item indices in list order
    std::vector<int> mSignCounts;
    std::vector<std::wstring> mSignNames;
};

// The key an item is found by: its group name in a group, else its layer-1 file name without folder
// and extension.
std::string ItemKey(const TItemRecord& item);
// An "obj" name without its extension.
std::string ObjectKey(const char* name);
// Replaces spaces by line breaks so that no line grows wider than 'width' pixels.
std::wstring WrapName(const std::wstring& name, const TFont* font, float width);

// Walks the "objects" element: the list, its signs and the displayed names ('lang' is the language
// code of the displayed names; 'nameFont' wraps them, none leaves them as they are).
TObjectList BuildObjectList(const TiXmlElement& root, const TLevelOptions& options, const TItemsData& data,
                            std::vector<TItemPlayState>& states, const std::string& lang,
                            const TFont* nameFont);

// Shuffling with the last special entries kept, the random selection and the by_diff halves.
void ShuffleAndSelect(const TLevelOptions& options, std::vector<int>& list,
                      std::vector<TItemPlayState>& states);

} // namespace zel
