#pragma once
// Writers of the sound pack ("sound_pack.pinf" + "sound_pack.pdat") and of the sound description
// pair ("sound_info.snd_dat" + "sound_info.snd_fix"), and the small text format the description is
// written from. Errors are TError.
#include <string>
#include <vector>

#include "tools/soundwriter/sound_encode.h"

namespace soundwriter {

struct TPackInput {
    std::string mName; // 1..63 characters, no spaces
    TBytes mBytes;
};

// Sorts the entries by name (byte order) and lays their bytes one after another.
void WriteSoundPack(std::vector<TPackInput> entries, TBytes& index, TBytes& data);

struct TEventDescription {
    std::string mName;
    int mMode = 1;            // 1 single, 2 sequence, 3 random, 4 random without repeats
    std::vector<int> mSounds; // indices into the sound list
};

struct TSoundDescription {
    std::vector<std::string> mSounds;
    std::vector<TEventDescription> mEvents;
};

// The description text, one statement a line, '#' starts a comment:
//   sound <name>                                     adds a sound to the list
//   event <name> <mode> <sound> [<sound> ...]        mode: single|sequence|random|random_no_repeat
//                                                    or a number
// An event's sounds are added to the list on first mention.
TSoundDescription ParseSoundDescription(const std::string& text);

// The relocatable image and its table of pointer-field offsets.
void WriteSoundInfo(const TSoundDescription& description, TBytes& data, TBytes& fix);

// Writes bytes to a file of the file system (not a game-folder path); throws on failure.
void SaveFile(const std::string& path, const TBytes& bytes);
TBytes LoadFile(const std::string& path);

} // namespace soundwriter
