#pragma once
// Every text the player sees, read from one UTF-8 XML file. Texts the game's code needs are bound to
// named slots; texts of the content (letters, articles, anagrams...) are looked up by id.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/common/zel_base.h"

namespace zel {
namespace loc {

// A localized text with the layout adjustments a translation may need to fit the screen.
struct TLocString {
    std::wstring mText; // a backslash starts a new line when drawn
    double mScale = 1.0;
    double mDx = 0.0;
    double mDy = 0.0;
};

// One bound text: its id and the slot that will point at it.
struct TLocBindingStringName {
    const char* mId;
    TLocString** mSlot;
};

struct TLocBindingStringNameArray {
    const TLocBindingStringName* mEntries = nullptr;
    int mCount = 0;
};

extern const char* const kStringsPath; // "data/localization/strings.xml"

class TLocalizationDataHolder {
public:
    // Publishes itself as the holder GetLocString uses and loads the strings file.
    TLocalizationDataHolder(const TLocBindingStringName* entries, int count);
    ~TLocalizationDataHolder();
    TLocalizationDataHolder(const TLocalizationDataHolder&) = delete;
    TLocalizationDataHolder& operator=(const TLocalizationDataHolder&) = delete;

    // Reads the file of the game folder again; every slot of the table is pointed at a text (the id
    // itself for texts the file lacks). Errors in the file are fatal.
    void Reload(const char* path, TLocBindingStringNameArray binding);

    // The first text of the file whose id (beginning with '_') is that id, or null.
    TLocString* FindNamed(const char* id) const;

private:
    using TId = TFixedString<char, 256>;

    std::vector<std::unique_ptr<TLocString>> mStrings;
    std::vector<std::pair<TId, TLocString*>> mNamed;
};

// The text of an id beginning with '_' from the game's holder; a missing id is fatal.
TLocString* GetLocString(const char* id);
TLocString* GetLocString(const std::string& id);
// The same without the fatal error: null when there is no holder or the file lacks the id.
const TLocString* FindLocString(const char* id);

// A text used as a format must hold exactly one '%', followed by the given conversion letter;
// otherwise "illformed format format string '<id>'" is raised.
void CheckFormat(const std::wstring& text, const char* id, wchar_t conversion);
// The same for number formats ("%d").
void CheckIntFormat(const std::wstring& text, const char* id);

} // namespace loc
} // namespace zel
