/*
 * Parses the sound pack's text index and looks up blocks in it. TIndexParser walks the index byte
 * by byte, reading a count and then a name, offset and size for each entry. Any malformed field
 * fails with the entry number and byte position. LoadIfPresent reads both pack files and checks
 * every block against the data size. Find binary-searches the entries, which relies on the index
 * being sorted by name.
 */
#include "game/audio/sound_pack.h"

#include <algorithm>
#include <cstring>

#include "game/audio/sound_info_format.h"
#include "game/binary/binary_stream.h"

namespace zel {
namespace {

class TIndexParser {
public:
    TIndexParser(const uint8_t* text, size_t size, const char* file)
        : mText(text), mSize(size), mFile(file) {}

    // Spaces, newlines, carriage returns and tabs all separate fields.
    bool AtSpace() const { return mPos < mSize && (mText[mPos] == ' ' || IsBreak(mText[mPos])); }
    void SkipSpace() {
        while (AtSpace())
            ++mPos;
    }
    uint64_t Number(const char* what, size_t entry) {
        SkipSpace();
        uint64_t value = 0;
        const size_t start = mPos;
        while (mPos < mSize && mText[mPos] >= '0' && mText[mPos] <= '9') {
            value = value * 10 + (mText[mPos++] - '0');
            // Checked after each digit, so the value stays within 32 bits and the uint64 never
            // overflows.
            if (value > 0xFFFFFFFFull)
                Fail(what, entry);
        }
        // A number needs at least one digit and must end at whitespace or at the end of the text,
        // so "12x" fails.
        if (mPos == start || (mPos < mSize && !AtSpace()))
            Fail(what, entry);
        return value;
    }
    // The name runs up to the first space.
    void Name(TFixedString<char, 64>& name, size_t entry) {
        SkipSpace();
        // Only a space ends a name; a tab or newline inside it is a control byte and fails.
        while (mPos < mSize && mText[mPos] != ' ') {
            if (mText[mPos] < ' ')
                Fail("name", entry);
            name.Append(static_cast<char>(mText[mPos++]));
        }
        // A name that runs to the very end of the text has no fields after it, so it fails too.
        if (mPos >= mSize || name.Empty())
            Fail("name", entry);
    }
    [[noreturn]] void Fail(const char* what, size_t entry) const {
        ThrowError("damaged file '%s': bad %s of entry %zu at byte %zu", mFile, what, entry, mPos);
    }

private:
    static bool IsBreak(uint8_t c) { return c == '\n' || c == '\r' || c == '\t'; }
    const uint8_t* mText;
    size_t mSize;
    const char* mFile;
    size_t mPos = 0;
};

} // namespace

std::vector<TSoundPackEntry> ParseSoundPackIndex(const uint8_t* text, size_t size, uint64_t dataSize,
                                                 const char* file) {
    TIndexParser parser(text, size, file);
    const uint64_t count = parser.Number("count", 0);
    // Caps the count before allocating: a 100-byte index allows at most 25 entries.
    if (count > size / 4) // an entry takes at least a name, two digits and three spaces
        parser.Fail("count", 0);
    std::vector<TSoundPackEntry> entries(static_cast<size_t>(count));
    for (size_t i = 0; i < entries.size(); ++i) {
        TSoundPackEntry& entry = entries[i];
        parser.Name(entry.mName, i);
        const uint64_t offset = parser.Number("offset", i);
        const uint64_t length = parser.Number("size", i);
        // Offset is checked first and then length > dataSize - offset, so the check never computes
        // a sum that could overflow.
        if (offset > dataSize || length > dataSize - offset)
            ThrowError(
                "damaged file '%s': entry '%s' (offset %llu, size %llu) lies outside '%s' (%llu bytes)", file,
                entry.mName.c_str(), static_cast<unsigned long long>(offset),
                static_cast<unsigned long long>(length), sound_info::kPackDataFile,
                static_cast<unsigned long long>(dataSize));
        entry.mOffset = static_cast<uint32_t>(offset);
        entry.mSize = static_cast<uint32_t>(length);
    }
    return entries;
}

void TSoundPack::LoadIfPresent() {
    mEntries.clear();
    mData.clear();
    if (!fs::FileExists(RD_GAME_ROOT, sound_info::kPackIndexFile))
        return;
    TByteVector index;
    ReadWholeFile(sound_info::kPackIndexFile, index);
    ReadWholeFile(sound_info::kPackDataFile, mData);
    mEntries = ParseSoundPackIndex(index.data(), index.size(), mData.size(), sound_info::kPackIndexFile);
}

const TSoundPackEntry* TSoundPack::Find(const char* name) const {
    const auto less = [](const TSoundPackEntry& entry, const char* key) {
        return std::strcmp(entry.mName.c_str(), key) < 0;
    };
    const auto it = std::lower_bound(mEntries.begin(), mEntries.end(), name, less);
    // lower_bound gives the first entry not below the name; only an exact match is returned.
    return it != mEntries.end() && std::strcmp(it->mName.c_str(), name) == 0 ? &*it : nullptr;
}

} // namespace zel
