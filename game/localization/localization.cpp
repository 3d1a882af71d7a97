/*
 * Loads the strings XML into TLocString objects that the holder owns. Reload clears the old texts
 * and nulls the bound slots, then reads each child of the root element. A bound id fills its slot.
 * An unbound id starting with '_' is kept in the named list. Any other id is logged and skipped.
 * Bound ids the file lacks get a text equal to their id. The live holder is registered in gHolder
 * so that FindLocString and GetLocString can search its named texts. CheckFormat checks a format
 * text for exactly one conversion.
 */
#include "localization.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace zel {
namespace loc {

const char* const kStringsPath = "data/localization/strings.xml";

namespace {

// Passed as the location of every warning Reload logs.
const char* const kReloadSig = "void __thiscall loc::TLocalizationDataHolder::Reload(const char *,struct "
                               "loc::TLocBindingStringNameArray)";

constexpr double kMaxTextScale = 10.0;
constexpr double kMaxTextShift = 10000.0;

// The one holder of the game, set while it lives.
TLocalizationDataHolder* gHolder = nullptr;

// The "t" attribute is required. "scale" must end up above 0 and at most 10: "0" or "12" throw,
// "2.5" passes. A NaN scale also fails the check, since both comparisons are false. "dx" and "dy"
// must each stay within ±10000.
std::unique_ptr<TLocString> ReadString(const TiXmlElement* element) {
    auto text = std::make_unique<TLocString>();
    text->mText = Utf8ToWide(std::string(xml::RequireAttribute(element, "t")));
    // A translation nudges and resizes a text a little; the screens turn these into pixel positions.
    if (const char* scale = element->Attribute("scale"))
        text->mScale = ParseFloat(scale);
    if (!(text->mScale > 0.0 && text->mScale <= kMaxTextScale))
        ThrowError("scale %g of '%s' must be above 0 and at most %g", text->mScale, element->Value(),
                   kMaxTextScale);
    for (const auto& [name, value] : {std::make_pair("dx", &text->mDx), std::make_pair("dy", &text->mDy)}) {
        if (const char* shift = element->Attribute(name))
            *value = ParseFloat(shift);
        if (std::fabs(*value) > kMaxTextShift)
            ThrowError("%s %g of '%s' must be %g to %g", name, *value, element->Value(), -kMaxTextShift,
                       kMaxTextShift);
    }
    return text;
}

// Linear scan by exact name. If the binding lists an id twice, the first entry wins.
const TLocBindingStringName* FindBinding(const TLocBindingStringNameArray& binding, const char* id) {
    for (int i = 0; i < binding.mCount; ++i) {
        if (std::strcmp(binding.mEntries[i].mId, id) == 0)
            return &binding.mEntries[i];
    }
    return nullptr;
}

} // namespace

TLocalizationDataHolder::TLocalizationDataHolder(const TLocBindingStringName* entries, int count) {
    // The holder is registered before loading, so lookups made during the load already reach it.
    gHolder = this;
    Reload(kStringsPath, TLocBindingStringNameArray{entries, count});
}

TLocalizationDataHolder::~TLocalizationDataHolder() {
    // Only the registered holder clears the pointer, so destroying an older holder does not
    // unregister a newer one.
    if (gHolder == this)
        gHolder = nullptr;
}

void TLocalizationDataHolder::Reload(const char* path, TLocBindingStringNameArray binding) {
    // Clearing mStrings frees the texts the slots point at, so the slots are nulled at once. The
    // nulls also let the final loop tell which ids the file lacked.
    mNamed.clear();
    mStrings.clear();
    for (int i = 0; i < binding.mCount; ++i)
        *binding.mEntries[i].mSlot = nullptr;

    TiXmlDocument doc;
    xml::LoadFile(path, RD_GAME_ROOT, doc);
    const TiXmlElement* root = doc.RootElement();
    for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        const char* id = e->Value();
        const TLocBindingStringName* bound = FindBinding(binding, id);
        // An id starting with '_' is kept as a named text even though no slot binds it.
        if (!bound && id[0] != '_') {
            TS_LOG_AT(log::LL_WARNING, kReloadSig, "unknown string-id '%s' in '%s'", id, path);
            continue;
        }
        // Each text lives in its own heap object. Growing the vector moves only the pointers,
        // never the texts that slots and mNamed point at.
        mStrings.push_back(ReadString(e));
        // If the file repeats a bound id, the later element overwrites the slot, and the earlier
        // text stays owned but unreferenced.
        if (bound)
            *bound->mSlot = mStrings.back().get();
        else
            mNamed.emplace_back(TId(id), mStrings.back().get());
    }

    // A text the file lacks shows its id, so a screen still has something to draw.
    for (int i = 0; i < binding.mCount; ++i) {
        const TLocBindingStringName& entry = binding.mEntries[i];
        if (*entry.mSlot)
            continue;
        TS_LOG_AT(log::LL_WARNING, kReloadSig, "string for string-id='%s' not found in '%s'", entry.mId,
                  path);
        auto text = std::make_unique<TLocString>();
        text->mText = Utf8ToWide(std::string(entry.mId));
        mStrings.push_back(std::move(text));
        *entry.mSlot = mStrings.back().get();
    }
}

TLocString* TLocalizationDataHolder::FindNamed(const char* id) const {
    // The length is compared before the bytes, so an id that is only a prefix of a stored name
    // does not match. The first name that matches wins.
    const size_t length = std::strlen(id);
    for (const auto& named : mNamed) {
        if (static_cast<size_t>(named.first.Length()) == length &&
            std::memcmp(named.first.c_str(), id, length) == 0)
            return named.second;
    }
    return nullptr;
}

const TLocString* FindLocString(const char* id) {
    return gHolder ? gHolder->FindNamed(id) : nullptr;
}

// Unlike FindLocString, which returns null, a missing holder or an unknown id throws here.
TLocString* GetLocString(const char* id) {
    TLocString* text = gHolder ? gHolder->FindNamed(id) : nullptr;
    if (!text)
        ThrowError("Localization string for %s not found", id);
    return text;
}

TLocString* GetLocString(const std::string& id) {
    return GetLocString(id.c_str());
}

void CheckFormat(const std::wstring& text, const char* id, wchar_t conversion) {
    const size_t first = text.find(L'%');
    // The text needs exactly one '%', and it must be followed by the given conversion. With 'd',
    // "Score %d" passes, while "%d of %d", "100%" and "%%" throw.
    const bool wellFormed = first != std::wstring::npos && text.find(L'%', first + 1) == std::wstring::npos &&
                            first + 1 < text.size() && text[first + 1] == conversion;
    if (!wellFormed)
        ThrowError("illformed format format string '%s'", id);
}

void CheckIntFormat(const std::wstring& text, const char* id) {
    CheckFormat(text, id, L'd');
}

} // namespace loc
} // namespace zel
