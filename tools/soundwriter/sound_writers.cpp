/*
 * Produces the sound tool's outputs: a text-indexed pack of named byte blobs, a parsed sound
 * description, and that description laid out as a relocatable image with a table of pointer-field
 * offsets. ParseSoundDescription builds the TSoundDescription that WriteSoundInfo lays out with
 * TImage, whose Pointer calls fill the fix table as fields are set. SaveFile and LoadFile move the
 * results to and from disk.
 */
#include "tools/soundwriter/sound_writers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "game/audio/sound_info_format.h"
#include "tessel/common/error.h"

namespace soundwriter {
namespace {

using tessel::ThrowError;
namespace sound_info = zel::sound_info;

void Patch32(TBytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Append32(TBytes& bytes, uint32_t value) {
    bytes.resize(bytes.size() + 4);
    Patch32(bytes, bytes.size() - 4, value);
}

// Builds the image: records first, then index arrays, then strings; every pointer field is listed.
class TImage {
public:
    // Appends zeroed space and returns its offset, so records can be filled in later with Int and
    // Pointer.
    size_t Reserve(size_t bytes) {
        const size_t at = mData.size();
        mData.resize(at + bytes, 0);
        return at;
    }
    void Align4() { mData.resize((mData.size() + 3) & ~size_t(3), 0); }
    void Int(size_t at, int32_t value) { Patch32(mData, at, static_cast<uint32_t>(value)); }
    // Stores target and appends the field's own offset to the fix table, in the order pointers are
    // set; the offset is recorded even when target is 0xFFFFFFFF.
    void Pointer(size_t at, uint32_t target) {
        Patch32(mData, at, target);
        Append32(mFix, static_cast<uint32_t>(at));
    }
    uint32_t Here() const { return static_cast<uint32_t>(mData.size()); }
    uint32_t String(const std::string& text) {
        const uint32_t at = Here();
        mData.insert(mData.end(), text.begin(), text.end());
        mData.push_back(0);
        return at;
    }
    TBytes mData;
    TBytes mFix;
};

// Known words map to 1 to 4; any other word must be a whole base-10 number in int32 range, so '7'
// and '-2' pass while '3x' or an empty word throw.
int ParseMode(const std::string& word, int line) {
    static const std::map<std::string, int> modes = {
        {"single", 1}, {"sequence", 2}, {"random", 3}, {"random_no_repeat", 4}};
    const auto it = modes.find(word);
    if (it != modes.end())
        return it->second;
    // Any number is taken as it is, so that descriptions of unknown modes can be written too.
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != 0 || value < INT32_MIN || value > INT32_MAX)
        ThrowError("sound description line %d: unknown mode '%s'", line, word.c_str());
    return static_cast<int>(value);
}

void CheckName(const std::string& name, const char* what) {
    if (name.empty() || name.size() > 63 || name.find_first_of(" \t\r\n") != std::string::npos)
        ThrowError("bad %s name '%s' (1 to 63 characters, no white space)", what, name.c_str());
}

} // namespace

// Sorting first makes the index order and the data offsets depend only on the names, and puts
// duplicates next to each other, where the loop catches them.
void WriteSoundPack(std::vector<TPackInput> entries, TBytes& index, TBytes& data) {
    std::sort(entries.begin(), entries.end(), [](const TPackInput& a, const TPackInput& b) {
        return std::strcmp(a.mName.c_str(), b.mName.c_str()) < 0;
    });
    data.clear();
    // The index is text: a count line, then 'name offset size ' for each entry, with offsets
    // counted from the start of data. Entries b (3 bytes) and a (5 bytes) give '2', 'a 0 5 ', 'b 5
    // 3 '.
    std::string text = std::to_string(entries.size()) + "\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        CheckName(entries[i].mName, "pack entry");
        if (i > 0 && entries[i].mName == entries[i - 1].mName)
            ThrowError("pack entry '%s' given twice", entries[i].mName.c_str());
        text += entries[i].mName + " " + std::to_string(data.size()) + " " +
                std::to_string(entries[i].mBytes.size()) + " \n";
        // Bytes are copied in sorted order right after the previous entry, so each offset is the
        // sum of the earlier sizes; a throw leaves data holding the entries copied so far.
        data.insert(data.end(), entries[i].mBytes.begin(), entries[i].mBytes.end());
    }
    index.assign(text.begin(), text.end());
}

TSoundDescription ParseSoundDescription(const std::string& text) {
    TSoundDescription description;
    std::map<std::string, int> soundIndex;
    // Returns the index of a known name, else checks the name and appends it; a sound mentioned
    // twice keeps its first index, and a repeated 'sound' line is accepted without error.
    auto addSound = [&](const std::string& name) {
        const auto it = soundIndex.find(name);
        if (it != soundIndex.end())
            return it->second;
        CheckName(name, "sound");
        description.mSounds.push_back(name);
        return soundIndex[name] = static_cast<int>(description.mSounds.size()) - 1;
    };
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Everything from the first '#' is dropped; with no '#', find returns npos and the whole
        // line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == "sound") {
            std::string name;
            if (!(words >> name))
                ThrowError("sound description line %d: a sound needs a name", number);
            addSound(name);
        } else if (keyword == "event") {
            TEventDescription event;
            std::string mode;
            if (!(words >> event.mName >> mode))
                ThrowError("sound description line %d: an event needs a name and a mode", number);
            event.mMode = ParseMode(mode, number);
            // The words after the mode are sound names; an event may name a sound more than once,
            // and each mention stores the same index.
            for (std::string sound; words >> sound;)
                event.mSounds.push_back(addSound(sound));
            if (event.mSounds.empty())
                ThrowError("sound description line %d: event '%s' has no sounds", number,
                           event.mName.c_str());
            for (const TEventDescription& other : description.mEvents)
                if (other.mName == event.mName)
                    ThrowError("sound description line %d: event '%s' given twice", number,
                               event.mName.c_str());
            description.mEvents.push_back(event);
        } else {
            ThrowError("sound description line %d: unknown statement '%s'", number, keyword.c_str());
        }
    }
    return description;
}

// Layout: header, then event records, then sound records, all reserved up front, then each event's
// index array, then event names, then sound names, padded to 4 at the end. Every pointer field
// goes through Pointer, so the fix table lists the header fields first, then the index-array
// fields, then the name fields.
void WriteSoundInfo(const TSoundDescription& description, TBytes& data, TBytes& fix) {
    TImage image;
    const size_t header = image.Reserve(sizeof(sound_info::THeader));
    const size_t events = image.Reserve(sizeof(sound_info::TEvent) * description.mEvents.size());
    const size_t sounds = image.Reserve(sizeof(sound_info::TSound) * description.mSounds.size());
    image.Int(header + offsetof(sound_info::THeader, mNumEvents),
              static_cast<int32_t>(description.mEvents.size()));
    // An empty list gets 0xFFFFFFFF instead of an offset, but the field is still entered in the
    // fix table.
    image.Pointer(header + offsetof(sound_info::THeader, mEvents),
                  description.mEvents.empty() ? 0xFFFFFFFFu : static_cast<uint32_t>(events));
    image.Int(header + offsetof(sound_info::THeader, mNumSounds),
              static_cast<int32_t>(description.mSounds.size()));
    image.Pointer(header + offsetof(sound_info::THeader, mSounds),
                  description.mSounds.empty() ? 0xFFFFFFFFu : static_cast<uint32_t>(sounds));
    for (size_t i = 0; i < description.mEvents.size(); ++i) {
        const TEventDescription& event = description.mEvents[i];
        const size_t record = events + i * sizeof(sound_info::TEvent);
        image.Int(record + offsetof(sound_info::TEvent, mMode), event.mMode);
        image.Int(record + offsetof(sound_info::TEvent, mNumSounds),
                  static_cast<int32_t>(event.mSounds.size()));
        // The indices are appended next, four bytes each with nothing in between, so this offset
        // is where the event's array starts.
        const uint32_t indices = image.Here();
        for (int index : event.mSounds) {
            if (index < 0 || index >= static_cast<int>(description.mSounds.size()))
                ThrowError("event '%s' names sound %d of %zu", event.mName.c_str(), index,
                           description.mSounds.size());
            image.Int(image.Reserve(4), index);
        }
        image.Pointer(record + offsetof(sound_info::TEvent, mSoundIndices),
                      event.mSounds.empty() ? 0xFFFFFFFFu : indices);
    }
    for (size_t i = 0; i < description.mEvents.size(); ++i)
        image.Pointer(events + i * sizeof(sound_info::TEvent) + offsetof(sound_info::TEvent, mName),
                      image.String(description.mEvents[i].mName));
    for (size_t i = 0; i < description.mSounds.size(); ++i)
        image.Pointer(sounds + i * sizeof(sound_info::TSound) + offsetof(sound_info::TSound, mName),
                      image.String(description.mSounds[i]));
    image.Align4();
    data = std::move(image.mData);
    fix = std::move(image.mFix);
}

void SaveFile(const std::string& path, const TBytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        ThrowError("can't write '%s'", path.c_str());
    // Both a short write and a failing fclose, which may flush buffered data, count as failure;
    // the file is closed before the throw either way.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok)
        ThrowError("can't write '%s'", path.c_str());
}

TBytes LoadFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        ThrowError("can't read '%s'", path.c_str());
    TBytes bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

} // namespace soundwriter
