#pragma once
// The things the hidden-object scenes are filled with, each with a key (the picture's file name, which
// is the object key of the level files) and the name the list shows: photographs cut out with their
// alpha (the stamps of Debian's tuxpaint-stamps-default, GPL-2) with their real size, and colour-emoji
// glyphs for the few painted pieces nothing photographic fits.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

struct TObjectKind {
    const char* mKey;
    const char* mName;
    uint32_t mCode = 0;           // an emoji's code point; 0 for a photograph or a painted thing
    const char* mStamp = nullptr; // a photograph below the stamps folder
    double mCentimetres = 0.0;    // a photograph's longest side in life; 0 for things of the sky
    const char* mClass = nullptr; // what it is ("apple" of every apple): a listed thing's class is no decoy's
    bool IsPhoto() const { return mStamp != nullptr; }
    std::string Class() const { return mClass ? mClass : mKey; }
};

// The folder the photographs are read from (the Debian package's).
extern const char* const kStampFolder;

// The kind with this key; an unknown key stops the generator.
const TObjectKind& ObjectKind(const std::string& key);
// The kinds of a comma-separated list of keys ("anchor,rope,crab").
std::vector<const TObjectKind*> ObjectKinds(const std::string& keys);

} // namespace contentgen
