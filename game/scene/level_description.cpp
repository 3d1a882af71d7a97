/*
 * Reads a level's XML description and combines it with the parsed items. ReadLevelOptions checks
 * the options element and the root's game type. BuildObjectList matches each listed object name to
 * every item sharing that key, fills each item's play state (sign, order, displayed name) and
 * returns the list. ShuffleAndSelect then reorders and trims the list and marks the items that
 * remain listed. All random choices use std::rand, so they follow whatever seed the C generator
 * has.
 */
#include "level_description.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "game/resources/font.h"

namespace zel {

namespace {

// The index of each name is the TPlayType value ParsePlayType returns.
const char* const kPlayTypeNames[] = {"by_class", "by_name",      "by_icon",
                                      "by_diff",  "by_sign_name", "by_sign_type"};
// Every attribute the options element may carry; ReadLevelOptions rejects any other name.
const char* const kOptionAttributes[] = {
    "disappear_type",  "file",      "objects_show_limit", "objects_shuffle",
    "last_is_special", "diff_half", "diff_half_one_ref",  "select_random",
    "level_timeout"};

// An empty range fails, so '12.%' is rejected because it has no digits after the point.
bool AllDigits(const char* begin, const char* end) {
    if (begin == end)
        return false;
    for (const char* p = begin; p != end; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

// A uniform random index below n from the C generator.
int RandomBelow(int n) {
    // Scales rand() into [0, n) with 64-bit multiplication; with RAND_MAX at 32767 and n = 10, a
    // result of 32767 gives 327670 / 32768 = 9.
    return static_cast<int>(static_cast<long long>(std::rand()) * n / (static_cast<long long>(RAND_MAX) + 1));
}

// Fisher-Yates over the first 'count' entries only; later entries keep their places.
void Shuffle(std::vector<int>& v, size_t count) {
    for (size_t i = count; i > 1; --i)
        std::swap(v[i - 1], v[static_cast<size_t>(RandomBelow(static_cast<int>(i)))]);
}

const char* LanguageValue(const TiXmlElement& obj, const std::string& lang) {
    // The object's child named after the language must be unique and carry 'val'.
    return xml::RequireAttribute(&xml::RequireUniqueChild(&obj, lang.c_str()), "val");
}

} // namespace

TPlayType ParsePlayType(const char* text) {
    for (int i = 0; i < 6; ++i)
        if (std::strcmp(text, kPlayTypeNames[i]) == 0)
            return static_cast<TPlayType>(i);
    ThrowError("can't convert '%s' to play type (expected by_class/by_name/by_icon/by_diff)", text);
}

TDisappearType ParseDisappearType(const char* text) {
    // to_microwave is accepted as another name for the basket.
    if (std::strcmp(text, "to_basket") == 0 || std::strcmp(text, "to_microwave") == 0)
        return DT_TO_BASKET;
    if (std::strcmp(text, "to_astral") == 0)
        return DT_TO_ASTRAL;
    ThrowError("can't convert '%s' to disappear type (expected to_basket/to_microwave/to_astral)", text);
}

bool IsByPlayBySomeView(int playType) {
    if (playType < 0 || playType > 5)
        ThrowError("IsByPlayBySomeView");
    return playType == PT_BY_SIGN_NAME || playType == PT_BY_SIGN_TYPE;
}

bool HasShowLimit(int playType) {
    if (playType < 0 || playType > 5)
        ThrowError("IsByPlayBySomeView");
    // by_name, by_icon and both sign types need objects_show_limit.
    return playType == PT_BY_NAME || playType == PT_BY_ICON || IsByPlayBySomeView(playType);
}

// Only digits, a point, digits and a trailing '%' return true, e.g. '12.5%' gives 0.125. '12%'
// throws instead of returning false. Other text returns false so the caller can try it as an
// integer. Values outside 0 to 100 throw.
bool PercentStrToFloat(const char* text, float& fraction) {
    const size_t n = std::strlen(text);
    char* end = nullptr;
    const long whole = std::strtol(text, &end, 10);
    if (end != text && end[0] == '%' && end[1] == 0)
        ThrowError("can't parse '%s', may be it should be '%d.0%%'?", text, static_cast<int>(whole));
    const char* dot = std::strchr(text, '.');
    if (n < 4 || text[n - 1] != '%' || !dot || !AllDigits(text, dot) || !AllDigits(dot + 1, text + n - 1))
        return false;
    // The number without its trailing '%'.
    const std::string number(text, n - 1);
    char* numberEnd = nullptr;
    const float value = std::strtof(number.c_str(), &numberEnd);
    if (numberEnd == number.c_str() || *numberEnd != 0)
        ThrowError("PercentStrToFloat: can't parse '%s'", text);
    if (value < 0.0f || value > 100.0f)
        ThrowError("value should be between 0 and 100, got '%s'", text);
    fraction = value * 0.01f;
    return true;
}

TLevelOptions ReadLevelOptions(const TiXmlElement& root) {
    const TiXmlElement& o = xml::RequireUniqueChild(&root, "options");
    // Unknown attributes are checked first, so a misspelt option fails instead of being ignored.
    for (const TiXmlAttribute* a = o.FirstAttribute(); a; a = a->Next()) {
        const bool known = std::any_of(std::begin(kOptionAttributes), std::end(kOptionAttributes),
                                       [&](const char* name) { return std::strcmp(name, a->Name()) == 0; });
        if (!known)
            ThrowError("unknown attribute '%s' in options", a->Name());
    }
    TLevelOptions r;
    // The game type is read from the root element, not from options.
    r.mPlayType = ParsePlayType(xml::RequireAttribute(&root, "game_type"));
    r.mDisappearType = ParseDisappearType(xml::RequireAttribute(&o, "disappear_type"));
    r.mFile = xml::RequireAttribute(&o, "file");
    if (HasShowLimit(r.mPlayType)) {
        const int limit = ParseInt(xml::RequireAttribute(&o, "objects_show_limit"));
        if (limit < 1)
            ThrowError("invalid 'object_show_limit val='%d''", limit);
        r.mShowLimit.Set(limit);
    }
    // The attribute's presence alone turns shuffling on, whatever its value.
    r.mShuffle = o.Attribute("objects_shuffle") != nullptr;
    if (const char* last = o.Attribute("last_is_special"))
        r.mLastIsSpecial = (!*last || std::strcmp(last, ".") == 0) ? 1 : ParseInt(last);
    if (r.mPlayType == PT_BY_DIFF) {
        const char* half = xml::RequireAttribute(&o, "diff_half");
        if (std::strcmp(half, "left") == 0)
            r.mDiffHalf = DH_LEFT;
        else if (std::strcmp(half, "right") == 0)
            r.mDiffHalf = DH_RIGHT;
        else
            ThrowError("expected 'left' or 'right' as value for 'diff_half' attribute, got '%s'", half);
        r.mDiffHalfOneRef = o.Attribute("diff_half_one_ref") != nullptr;
    }
    // Kept as text; ShuffleAndSelect parses it.
    if (const char* select = o.Attribute("select_random"))
        r.mSelectRandom.Set(select);
    return r;
}

// Grouped items take their group name as key. A single item's key is its layer-1 image file name
// without folder or extension, e.g. 'pics/cup.png' gives 'cup'; a name without a dot stays whole.
std::string ItemKey(const TItemRecord& item) {
    if (item.mGroupSize > 1)
        return item.mGroupName;
    const std::string& name = item.Name();
    const size_t slash = name.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file.substr(0, file.rfind('.'));
}

// Strips only an extension after the last slash and keeps the folders: 'pics/cup.png' gives
// 'pics/cup', and 'a.b/cup' stays whole.
std::string ObjectKey(const char* name) {
    std::string s(name);
    const size_t slash = s.find_last_of("/\\");
    const size_t dot = s.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return s.substr(0, dot);
    return s;
}

// A backslash marks a line break. Once the current line grows wider than 'width', its last space
// becomes a break. Without a font the name is returned unchanged.
std::wstring WrapName(const std::wstring& name, const TFont* font, float width) {
    std::wstring r = name;
    if (!font)
        return r;
    size_t lineStart = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i] == L'\\') {
            lineStart = i + 1;
            continue;
        }
        if (TextWidth(*font, r.c_str() + lineStart, r.c_str() + i + 1, 1.0f, 0.0f) <= width)
            continue;
        const size_t space = r.rfind(L' ', i);
        if (space == std::wstring::npos || space < lineStart)
            continue; // one word wider than the line stays whole
        r[space] = L'\\';
        lineStart = space + 1;
    }
    return r;
}

TObjectList BuildObjectList(const TiXmlElement& root, const TLevelOptions& options, const TItemsData& data,
                            std::vector<TItemPlayState>& states, const std::string& lang,
                            const TFont* nameFont) {
    // Items are grouped by key, so one listed name pulls in every item with that key.
    std::map<std::string, std::vector<int>> groups;
    for (size_t i = 0; i < data.mItems.size(); ++i)
        groups[ItemKey(data.mItems[i])].push_back(static_cast<int>(i));

    const bool signs = IsByPlayBySomeView(options.mPlayType);
    const bool names = options.mPlayType == PT_BY_NAME || options.mPlayType == PT_BY_SIGN_NAME;
    TObjectList r;
    std::map<std::string, int> lines;
    int order = 0;
    const TiXmlElement& objects = xml::RequireUniqueChild(&root, "objects");
    for (const TiXmlElement* obj = objects.FirstChildElement(); obj; obj = obj->NextSiblingElement()) {
        if (std::strcmp(obj->Value(), "obj") != 0)
            ThrowError("unknown element '%s', should be 'obj'", obj->Value());
        const std::string key = ObjectKey(xml::RequireAttribute(obj, "name"));
        // In sign levels a '-' entry starts a new sign; by_sign_type gives the sign a localized
        // name.
        if (signs && key == "-") {
            r.mSignCounts.push_back(0);
            r.mSignNames.push_back(options.mPlayType == PT_BY_SIGN_TYPE
                                       ? Utf8ToWide(LanguageValue(*obj, lang))
                                       : std::wstring());
            continue;
        }
        // Items before the first separator would belong to no sign.
        if (signs && r.mSignCounts.empty())
            ThrowError("objects list of a sign level must start with '-', got '%s' at line %d", key.c_str(),
                       obj->Row());
        const auto seen = lines.find(key);
        // The same name may be listed more than once only in sign levels.
        if (seen != lines.end() && !signs)
            ThrowError("duplicating name '%s', in objects list at line '%d' and '%d'", key.c_str(),
                       seen->second, obj->Row());
        lines[key] = obj->Row();
        const auto group = groups.find(key);
        if (group == groups.end()) {
            std::string known;
            for (const auto& g : groups)
                known += g.first + " ";
            ThrowError("item with name '%s' not found, should be one of following:\n%s", key.c_str(),
                       known.c_str());
        }
        std::wstring displayed;
        if (names)
            displayed = WrapName(Utf8ToWide(LanguageValue(*obj, lang)), nameFont, 110.0f);
        for (int item : group->second) {
            r.mList.push_back(item);
            TItemPlayState& s = states[static_cast<size_t>(item)];
            if (signs) {
                s.mSign = static_cast<int>(r.mSignCounts.size()) - 1;
                ++r.mSignCounts.back();
                // 'order' counts items across all signs in list order.
                s.mOrder = order++;
            }
            if (names)
                s.mName = displayed;
        }
    }
    return r;
}

void ShuffleAndSelect(const TLevelOptions& options, std::vector<int>& list,
                      std::vector<TItemPlayState>& states) {
    if (options.mShuffle && !list.empty()) {
        // The last mLastIsSpecial entries stay in place; e.g. 10 items with 1 special shuffle only
        // the first 9.
        if (options.mLastIsSpecial > static_cast<int>(list.size()) || options.mLastIsSpecial < 0)
            ThrowError("invalid value of 'is_last_special'");
        Shuffle(list, list.size() - static_cast<size_t>(options.mLastIsSpecial));
    }
    if (options.mSelectRandom.IsPresent()) {
        const char* text = options.mSelectRandom.Get().c_str();
        const int n = static_cast<int>(list.size());
        float fraction = 0.0f;
        int count = 0;
        if (PercentStrToFloat(text, fraction)) {
            // Rounds to the nearest count: 25% of 10 is 2.5, and 2.5 + 0.5 truncates to 3.
            count = static_cast<int>(fraction * static_cast<float>(n) + 0.5f);
        } else {
            char* end = nullptr;
            // Base 0, so hex and octal prefixes are accepted too.
            const long v = std::strtol(text, &end, 0);
            if (end == text || *end != 0)
                ThrowError("can't parse '%s': should be in '12.3%%' or '12' form", text);
            // Compared before it is narrowed: 2^32 + 1 would otherwise pass as 1.
            count = v < 1 || v >= n ? 0 : static_cast<int>(v);
        }
        // At least one item must be left out: 1 <= count < n.
        if (count < 1 || count >= n)
            ThrowError("invalid value for select_random, should be in 1-%d range", n);
        std::vector<int> positions(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            positions[static_cast<size_t>(i)] = i;
        // A random subset of positions, sorted back afterwards so the kept items stay in list
        // order.
        Shuffle(positions, positions.size());
        positions.resize(static_cast<size_t>(count));
        std::sort(positions.begin(), positions.end());
        std::vector<int> kept;
        for (int p : positions)
            kept.push_back(list[static_cast<size_t>(p)]);
        list.swap(kept);
    }
    // The shuffled permutation holds 0..n-1, so exactly n / 2 (rounded down) random items get odd
    // values and go to the other half; with diff_half_one_ref, none do.
    if (options.mPlayType == PT_BY_DIFF) {
        std::vector<int> perm(list.size());
        for (size_t i = 0; i < perm.size(); ++i)
            perm[i] = static_cast<int>(i);
        Shuffle(perm, perm.size());
        for (size_t i = 0; i < list.size(); ++i)
            states[static_cast<size_t>(list[i])].mOtherHalf = !options.mDiffHalfOneRef && perm[i] % 2 == 1;
    }
    // Only items still in the list after shuffling and selection are marked listed.
    for (int item : list)
        states[static_cast<size_t>(item)].mListed = true;
}

} // namespace zel
